// The download's progress window: two centred lines over a colour gradient and a bar
// along the bottom edge. The download runs on the GUI thread, so each step repaints the
// window at once instead of waiting for the event loop.
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;
class QProgressBar;

namespace quor {

// Where the lines of the progress window go inside its text area.
struct WaitInfoLayout {
  std::vector<QRect> parts;  // one per line; each line is centred in its part
  int ruleTop = 0;           // the first of the two rules under line 1; the second lies below
};

// Splits the text area's height less 10 pixels into `lines` parts from half the
// remainder plus 4 pixels down; the part after line 1 moves down 6 pixels to make room
// for its rules.
WaitInfoLayout LayOutWaitInfo(const QRect& textArea, int lines);

// Draws the text area: the gradient, the lines (1 in violet, 2 in blue) and the rules
// under line 1. Nothing at all when `lines` is 0.
void PaintWaitInfo(QPainter& painter, const QRect& textArea, int lines, const QString& text1,
                   const QString& text2, const QFont& font);

class CDlgWaitInfo : public QDialog {
  Q_OBJECT
 public:
  // Client area 258 × 75 pixels (172 × 50 dialog units of "宋体" 9), the bar 19 pixels
  // high along its bottom, inside a one-pixel border.
  static constexpr QRect kClientArea{1, 1, 258, 75};
  static constexpr QRect kBarArea{1, 57, 258, 19};

  explicit CDlgWaitInfo(QWidget* parent);
  ~CDlgWaitInfo() override;

  // Shows the window modally, centred over the parent's window, with `text` as its
  // first line, an empty second line and the bar at 0 of `total`.
  void start(int total, const QString& text);
  // Moves the bar to `position` (clipped to the range) with `text` as the second line
  // and repaints at once.
  void step(int position, const QString& text);
  // Hides the window and gives the parent back its input.
  void finish();

  bool running() const { return running_; }
  QString text(int line) const { return line == 1 ? text1_ : text2_; }
  QProgressBar* bar() const { return bar_; }

  // No closing (Escape, the window system) while the download runs.
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void waitUntilExposed();

  QProgressBar* bar_;
  QFont font_;
  int lines_ = 0;
  QString text1_, text2_;
  bool running_ = false;
};

}  // namespace quor
