/*
 * Checks the wait dialog's layout and painting helpers, then the dialog itself. LayOutWaitInfo
 * divides a text area into one part per line plus a rule position, and PaintWaitInfo draws a
 * vertical gradient, rules and centred coloured lines, checked pixel by pixel on an unantialiased
 * image. The fixture then drives CDlgWaitInfo through start, step and finish, checking modality,
 * the refused close, the wait cursor, the progress bar and repainting outside the event loop. The
 * fixture's TearDown calls finish, so no test leaves a modal dialog or an override cursor behind.
 */
#include "ui/instrument/dlg_wait_info.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProgressBar>

#include "ui/widgets/app_fonts.h"

namespace quor {
namespace {

// Black matches no gradient row, because the gradient's blue is always 255, so every painted pixel
// differs from this background.
constexpr QRgb kBackground = qRgb(0, 0, 0);
// The dialog's client area: 260 × 77 less a one-pixel border, with the bar starting right below at
// y = 57.
const QRect kTextArea(0, 0, 258, 56);

// The expected colour of gradient row y, each component masked to eight bits; y = 55 gives (145,
// 200, 255).
QRgb Gradient(int y) { return qRgb((255 - 2 * y) & 0xFF, (255 - y) & 0xFF, 255); }

// Without antialiasing every pixel of a glyph has the line's colour.
QImage Paint(int lines, const QString& text1, const QString& text2) {
  QImage image(kTextArea.size(), QImage::Format_RGB32);
  image.fill(kBackground);
  QFont font = SongFont(16);
  // With antialiasing off, glyph pixels match the line colour exactly, which PixelsOf relies on
  // because it only finds exact matches.
  font.setStyleStrategy(QFont::NoAntialias);
  QPainter painter(&image);
  PaintWaitInfo(painter, kTextArea, lines, text1, text2, font);
  return image;
}

// The bounding box of the pixels of one colour inside `area`.
QRect PixelsOf(const QImage& image, const QRect& area, QRgb colour) {
  // Starts empty and unites one-pixel rectangles, so the result stays empty when the colour never
  // occurs.
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixel(x, y) == colour) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

TEST(WaitInfoLayoutTest, PartsAndRules) {
  struct Case {
    QRect area;
    int lines;
    std::vector<QRect> parts;
    int ruleTop;
  };
  // With two lines in 56 pixels, the parts are 23 high at y = 4 and y = 33, and the rule at 29
  // lies between them (4 + 23 = 27, then 33 = 29 + 4). One line gets a single part, 46 high, with
  // the rule at 52. An offset area moves everything by its top, and zero lines give no parts and
  // rule 0.
  const Case cases[] = {
      {kTextArea, 2, {QRect(0, 4, 258, 23), QRect(0, 33, 258, 23)}, 29},
      {kTextArea, 1, {QRect(0, 4, 258, 46)}, 52},
      {QRect(5, 10, 100, 57), 2, {QRect(5, 14, 100, 23), QRect(5, 43, 100, 23)}, 39},
      {QRect(0, 0, 100, 42),
       3,
       {QRect(0, 5, 100, 10), QRect(0, 21, 100, 10), QRect(0, 31, 100, 10)},
       17},
      {kTextArea, 0, {}, 0},
  };
  for (const Case& c : cases) {
    const WaitInfoLayout layout = LayOutWaitInfo(c.area, c.lines);
    EXPECT_EQ(layout.parts, c.parts) << c.lines << " lines in " << c.area.height();
    EXPECT_EQ(layout.ruleTop, c.ruleTop) << c.lines << " lines in " << c.area.height();
  }
}

TEST(WaitInfoPaintTest, NoLinesDrawNothing) {
  const QImage image = Paint(0, "正在接收数据,请稍候...", "44%(20/45)");
  // With no lines, not even the gradient is painted: every pixel keeps the background.
  EXPECT_EQ(PixelsOf(image, image.rect(), kBackground), image.rect());
}

TEST(WaitInfoPaintTest, GradientRulesAndColouredLines) {
  const QImage image = Paint(2, "正在接收数据,请稍候...", "44%(20/45)");
  // The edges carry the gradient row by row, the rules under line 1 and nothing else:
  // the texts are centred.
  for (int x : {0, 257}) {
    for (int y = 0; y < 56; ++y) {
      const QRgb expected = y == 29   ? qRgb(110, 0, 255)
                            : y == 30 ? qRgb(155, 155, 255)
                                      : Gradient(y);
      ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(Gradient(55), qRgb(145, 200, 255));
  EXPECT_EQ(Gradient(130), qRgb(251, 125, 255));  // the red component wraps

  // Blue 220 matches neither the gradient, the rules nor the background, so these pixels can only
  // come from the texts.
  const QRgb line1 = qRgb(200, 0, 220), line2 = qRgb(0, 0, 220);
  const QRect part1(0, 4, 258, 23), part2(0, 33, 258, 23);
  const QRect text1 = PixelsOf(image, part1, line1);
  const QRect text2 = PixelsOf(image, part2, line2);
  ASSERT_FALSE(text1.isEmpty());
  ASSERT_FALSE(text2.isEmpty());
  // Each line's colour must appear only inside its own part.
  EXPECT_TRUE(PixelsOf(image, part2, line1).isEmpty());
  EXPECT_TRUE(PixelsOf(image, part1, line2).isEmpty());
  EXPECT_TRUE(PixelsOf(image, image.rect(), line1) == text1);  // nothing outside its part
  // Centred across the width (to a pixel of rounding) and inside the part's height.
  for (const QRect& text : {text1, text2}) {
    // The left and right margins of each text may differ by at most two pixels.
    EXPECT_LE(std::abs(text.left() - (257 - text.right())), 2)
        << text.left() << " " << text.right();
  }
  EXPECT_GT(text2.width(), 40);
  EXPECT_GT(text1.width(), text2.width());
  EXPECT_GE(text1.top(), part1.top());
  EXPECT_LE(text1.bottom(), part1.bottom());
}

// The dialog is constructed with the frame as its parent; members are destroyed in reverse order,
// so the dialog goes before the frame.
class DlgWaitInfoTest : public testing::Test {
 protected:
  // Counts the paint events the window receives.
  class PaintCounter : public QObject {
   public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      // Counts paint events and returns false, so the dialog still receives every event.
      paints += event->type() == QEvent::Paint;
      return false;
    }
  };

  // Also runs when an ASSERT ends a test early, so the next test does not start with a modal
  // dialog and a wait cursor.
  void TearDown() override { dialog.finish(); }

  QWidget frame;
  CDlgWaitInfo dialog{&frame};
};

TEST_F(DlgWaitInfoTest, RunsModallyAndCannotBeClosedUntilFinished) {
  frame.resize(600, 400);
  frame.show();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.size(), QSize(260, 77));
  // The bar spans the client width at x = 1, just below the 56-pixel text area.
  EXPECT_EQ(dialog.bar()->geometry(), QRect(1, 57, 258, 19));

  dialog.start(45, "正在接收数据,请稍候...");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.running());
  EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
  EXPECT_EQ(dialog.text(1), "正在接收数据,请稍候...");
  EXPECT_EQ(dialog.text(2), "");
  EXPECT_EQ(dialog.bar()->maximum(), 45);
  EXPECT_EQ(dialog.bar()->value(), 0);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

  // Escape and the window system's close request are refused.
  dialog.reject();
  // close returns false, so the window system's request is refused just like reject.
  EXPECT_FALSE(dialog.close());
  EXPECT_TRUE(dialog.isVisible());

  dialog.step(40, "44%(20/45)");
  EXPECT_EQ(dialog.text(2), "44%(20/45)");
  EXPECT_EQ(dialog.bar()->value(), 40);
  dialog.step(60, "89%(40/45)");  // one block ahead, clipped to the range
  EXPECT_EQ(dialog.bar()->value(), 45);

  dialog.finish();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.running());
  // After finish there is no override cursor left, so finish undoes the one that start set.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_NE(QApplication::activeModalWidget(), &dialog);
}

TEST_F(DlgWaitInfoTest, StepRepaintsWithoutTheEventLoop) {
  dialog.start(1000, "正在接收数据,请稍候...");
  PaintCounter counter;
  dialog.installEventFilter(&counter);
  dialog.step(430, "40%(400/1000)");
  // The count is read without processing any events, so a paint arriving here means step painted
  // synchronously.
  const int painted = counter.paints;
  EXPECT_GE(painted, 1);
  dialog.step(460, "43%(430/1000)");
  EXPECT_GT(counter.paints, painted);
  dialog.removeEventFilter(&counter);
}

TEST_F(DlgWaitInfoTest, ScreenshotAtFortyPercent) {
  dialog.start(1000, "正在接收数据,请稍候...");
  dialog.step(430, "40%(400/1000)");
  const QImage image = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QDir().mkpath(SCREENSHOT_DIR);
  // SCREENSHOT_DIR is a string literal pasted into the path, and mkpath creates the directory
  // first if it is missing.
  EXPECT_TRUE(image.save(QStringLiteral(SCREENSHOT_DIR "/progress_window.png")));
  // The client area starts inside the border with the gradient's first row.
  EXPECT_EQ(image.pixel(0, 0), qRgb(100, 100, 100));
  EXPECT_EQ(image.pixel(1, 1), Gradient(0));
  // Client pixels sit one pixel inside the border, so text-area row 29 (the first rule) appears at
  // image row 30, and column 257 appears at 258.
  EXPECT_EQ(image.pixel(1, 1 + 29), qRgb(110, 0, 255));
  EXPECT_EQ(image.pixel(258, 1 + 55), Gradient(55));
}

}  // namespace
}  // namespace quor
