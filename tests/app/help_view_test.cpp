/*
 * Tests the help view. It looks for the help document beside the executable, then in the shared
 * data folder; when shown again it returns to that document only from web addresses; and the
 * shipped document must mention each topic.
 */
#include "app/help_view.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quor {
namespace {

// Creates any missing parent directories first, so nested paths such as prefix/share/quor can be
// written, and fails the test if the file cannot be opened.
void WriteFile(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// The copy beside bin wins over the copy in share/quor under the same prefix, and with neither
// present the path beside bin is still returned.
TEST(HelpViewTest, FindsTheDocumentBesideTheExecutableThenInTheDataFolder) {
  QTemporaryDir dir;
  const QString bin = dir.filePath("prefix/bin");
  const QString beside = bin + "/帮助.html";
  const QString installed = dir.filePath("prefix/share/quor/帮助.html");
  EXPECT_EQ(FindHelpDocument(bin), beside);  // neither: the browser shows it missing
  WriteFile(installed, "<p>installed</p>");
  EXPECT_EQ(FindHelpDocument(bin), installed);
  WriteFile(beside, "<p>beside</p>");
  EXPECT_EQ(FindHelpDocument(bin), beside);
}

TEST(HelpViewTest, ShowingAgainLeavesWebAddressesButKeepsLocalFiles) {
  QTemporaryDir dir;
  const QString help = dir.filePath("帮助.html");
  WriteFile(help, "<h1>操作说明</h1>");
  WriteFile(dir.filePath("other.html"), "<p>other</p>");
  WriteFile(dir.filePath("HTTP-notes.html"), "<p>notes</p>");
  CHelpView view(help);
  EXPECT_EQ(view.source(), QUrl::fromLocalFile(help));
  EXPECT_TRUE(view.toPlainText().contains("操作说明"));
  // Each hide followed by show is what makes the view check its current source again.
  view.show();

  view.setSource(QUrl::fromLocalFile(dir.filePath("other.html")));
  view.hide();
  view.show();
  EXPECT_EQ(view.source(), QUrl::fromLocalFile(dir.filePath("other.html")));

  // Any address holding "http", in any case, returns to the help document.
  view.setSource(QUrl::fromLocalFile(dir.filePath("HTTP-notes.html")));
  view.hide();
  view.show();
  EXPECT_EQ(view.source(), QUrl::fromLocalFile(help));
}

TEST(HelpViewTest, ShippedDocumentCoversTheTopics) {
  // QUOR_HELP_DOCUMENT is a compile-time definition giving the shipped document's path.
  QFile file(QStringLiteral(QUOR_HELP_DOCUMENT));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // Each topic string must appear somewhere in the document's text, and a failure names the
  // missing topic.
  for (const char* topic : {"udev", "连接测试仪", "设置参数", "接收数据", "记录查询", "导出",
                            "打印", "模拟记录仪", "--simulate", "命令行"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
  }
}

}  // namespace
}  // namespace quor
