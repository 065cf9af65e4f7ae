#include "app/app_setup.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>

#include "gui/font_table.h"
#include "ui/widgets/app_fonts.h"

namespace quor {
namespace {

TEST(AppSetupTest, StandardButtonsReadChinese) {
  SetUpApplication();
  QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "确定");
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "取消");
}

TEST(AppSetupTest, WindowsFacesMapToInstalledFonts) {
  InstallFontSubstitutions();
  const QFont song = SongFont(14);
  EXPECT_EQ(song.pixelSize(), 14);
  EXPECT_TRUE(QFontMetrics(song).inFontUcs4(U'记'));
  QFont courier(QStringLiteral("Courier New"));
  EXPECT_TRUE(QFontInfo(courier).fixedPitch()) << QFontInfo(courier).family().toStdString();
}

}  // namespace
}  // namespace quor
