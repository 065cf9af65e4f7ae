#include "app/app_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <mutex>
#include <string>
#include <unordered_map>

#include "app/message_box.h"
#include "app/visual_style.h"
#include "gui/font_table.h"
#include "model/tr_text.h"
#include "ui/widgets/app_fonts.h"

namespace quor {
namespace {

// Tr's translator: Qt's catalogue, each text kept once as UTF-8 so that what Tr returns
// lives as long as the program.
const char* QtText(const char* context, const char* text) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::string> texts;
  const std::lock_guard<std::mutex> lock(mutex);
  const std::string key = std::string(context) + '\x04' + text;
  auto found = texts.find(key);
  if (found == texts.end())
    found = texts.emplace(key, QCoreApplication::translate(context, text).toStdString()).first;
  return found->second.c_str();
}

}  // namespace

void SetUpApplication() {
  QApplication::setOrganizationName(QStringLiteral("Pellam"));
  QApplication::setApplicationName(QStringLiteral("Quor_CHN"));
  QApplication::setApplicationVersion(QStringLiteral(QUOR_VERSION));
  // The desktop shows the windows under the installed launcher entry's name and icon.
  QApplication::setDesktopFileName(QStringLiteral("quor"));
  // Set before any window is made: a later change of style polishes every widget again.
  QApplication::setStyle(MakeAppStyle());
  InstallFontSubstitutions();
  QApplication::setFont(SongFont(12));
  // Bars and menus draw with "宋体" 14 pixels high.
  for (const char* bar : {"QMenuBar", "QMenu", "QToolBar", "QStatusBar", "QDockWidget"}) {
    QApplication::setFont(SongFont(14), bar);
  }
}

void InstallLanguage(Language language) {
  // Qt's standard buttons and dialogs are English of their own; in Chinese they read
  // "确定"/"取消" too.
  const bool english = language == Language::English;
  auto* translator = new QTranslator(qApp);
  if (english ? translator->load(QStringLiteral(":/i18n/quor_en.qm"))
              : translator->load(QStringLiteral("qtbase_zh_CN"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
  SetTranslator(english ? QtText : nullptr);
  QApplication::setApplicationDisplayName(AppTitle());
}

}  // namespace quor
