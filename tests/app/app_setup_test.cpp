#include "app/app_setup.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/visual_style.h"
#include "gui/font_table.h"
#include "ui/widgets/app_fonts.h"

namespace quor {
namespace {

TEST(AppSetupTest, StandardButtonsReadChinese) {
  SetUpApplication();
  InstallLanguage(Language::Chinese);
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

// The bars' extension buttons take their arrows from the program's style, drawn, not
// read from Fusion's image files; right to left they point the other way.
TEST(AppSetupTest, ExtensionArrowsAreDrawnAndFollowTheReadingDirection) {
  const std::unique_ptr<QStyle> style(MakeAppStyle());
  QWidget leftToRight, rightToLeft;
  rightToLeft.setLayoutDirection(Qt::RightToLeft);
  // Where the arrows are drawn: the pixels more opaque than not, row by row.
  auto drawn = [&](QStyle::StandardPixmap which, const QWidget& widget, bool mirror = false) {
    QImage image = style->standardIcon(which, nullptr, &widget).pixmap(16, 16).toImage();
    if (mirror) image = image.mirrored(true, false);
    std::vector<bool> mask;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) mask.push_back(qAlpha(image.pixel(x, y)) > 128);
    return mask;
  };
  const std::vector<bool> arrows = drawn(QStyle::SP_ToolBarHorizontalExtensionButton, leftToRight);
  ASSERT_EQ(arrows.size(), 256u);
  EXPECT_GT(std::count(arrows.begin(), arrows.end(), true), 10);
  EXPECT_EQ(drawn(QStyle::SP_ToolBarHorizontalExtensionButton, rightToLeft, true), arrows);
  EXPECT_NE(drawn(QStyle::SP_ToolBarVerticalExtensionButton, leftToRight), arrows);
  // Any other picture is Fusion's.
  EXPECT_FALSE(style->standardIcon(QStyle::SP_DialogOkButton).isNull());
}

}  // namespace
}  // namespace quor
