/*
 * Draws and drives the download's progress window: a frameless, application-modal dialog with a
 * painted text area above a progress bar. start shows the window and sets the wait cursor, step
 * updates the second line and the bar, and finish hides the window and restores the cursor. Each
 * of these repaints at once, because the caller keeps the event loop busy. While running, the
 * window refuses Escape and closing; the destructor calls finish, so a window destroyed while
 * running still restores the cursor.
 */
#include "ui/instrument/dlg_wait_info.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QPainter>
#include <QProgressBar>
#include <QWindow>
#include <algorithm>

#include "ui/widgets/app_fonts.h"

namespace quor {
namespace {

const QColor kLine1Colour(200, 0, 220);
const QColor kLine2Colour(0, 0, 220);
const QColor kRuleColours[2] = {QColor(110, 0, 255), QColor(155, 155, 255)};
const QColor kBarColour(192, 192, 210);
const QColor kBorderColour(100, 100, 100);

// How long start() waits at most for the window system to put the window on screen.
constexpr int kExposeWaitMs = 1000;

}  // namespace

WaitInfoLayout LayOutWaitInfo(const QRect& textArea, int lines) {
  WaitInfoLayout layout;
  if (lines <= 0) return layout;
  // Example with paintEvent's text area, 258 × 56 at y 1, and 2 lines: height 46, each part 23,
  // top 5. Part 1 covers 5..27, the rules sit at 30 and 31, and part 2 runs from 34 to 56.
  const int height = textArea.height() - 10;
  const int part = height / lines;
  int top = textArea.top() + height % lines / 2 + 4;
  for (int line = 1; line <= lines; ++line) {
    layout.parts.emplace_back(textArea.left(), top, textArea.width(), part);
    top += part;
    if (line == 1) {
      layout.ruleTop = top + 2;
      top += 6;
    }
  }
  return layout;
}

void PaintWaitInfo(QPainter& painter, const QRect& textArea, int lines, const QString& text1,
                   const QString& text2, const QFont& font) {
  if (lines <= 0) return;
  // Row y of the gradient, stretched across the width; the colour components wrap
  // as bytes.
  for (int y = 0; y < textArea.height(); ++y) {
    painter.fillRect(textArea.left(), textArea.top() + y, textArea.width(), 1,
                     QColor((255 - 2 * y) & 0xFF, (255 - y) & 0xFF, 255));
  }
  const WaitInfoLayout layout = LayOutWaitInfo(textArea, lines);
  painter.setFont(font);
  painter.setPen(kLine1Colour);
  // parts[0] exists whenever lines is positive, which the early return ensures.
  painter.drawText(layout.parts[0], Qt::AlignCenter, text1);
  for (int i = 0; i < 2; ++i) {
    painter.fillRect(textArea.left(), layout.ruleTop + i, textArea.width(), 1, kRuleColours[i]);
  }
  if (lines > 1) {
    painter.setPen(kLine2Colour);
    painter.drawText(layout.parts[1], Qt::AlignCenter, text2);
  }
}

CDlgWaitInfo::CDlgWaitInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      bar_(new QProgressBar(this)),
      font_(SongFont(16)) {
  setWindowModality(Qt::ApplicationModal);
  // The two extra pixels hold the one-pixel border around the client area.
  setFixedSize(kClientArea.width() + 2, kClientArea.height() + 2);
  bar_->setGeometry(kBarArea);
  bar_->setTextVisible(false);
  QPalette palette = bar_->palette();
  palette.setColor(QPalette::Highlight, kBarColour);
  bar_->setPalette(palette);
}

CDlgWaitInfo::~CDlgWaitInfo() { finish(); }

void CDlgWaitInfo::start(int total, const QString& text) {
  // The cursor is overridden only on the first start, matching the single restore in finish. A
  // second start while running only resets the texts and the bar.
  if (!running_) QApplication::setOverrideCursor(Qt::WaitCursor);
  running_ = true;
  lines_ = 2;
  text1_ = text;
  text2_.clear();
  // A negative total gives the range 0..0.
  bar_->setRange(0, std::max(total, 0));
  bar_->setValue(0);
  if (QWidget* parent = parentWidget()) {
    move(parent->window()->frameGeometry().center() - rect().center());
  }
  show();
  raise();
  activateWindow();
  setFocus();
  // Waiting for exposure before the repaint lets the first frame reach the screen, although the
  // caller gives the event loop no turn.
  waitUntilExposed();
  repaint();
}

void CDlgWaitInfo::step(int position, const QString& text) {
  text2_ = text;
  bar_->setValue(std::clamp(position, bar_->minimum(), bar_->maximum()));
  repaint();
}

void CDlgWaitInfo::finish() {
  // Repeated calls do nothing, including the destructor's call after a normal finish.
  if (!running_) return;
  running_ = false;
  hide();
  // With lines_ at 0, a later paint draws only the border.
  lines_ = 0;
  QApplication::restoreOverrideCursor();
  if (QWidget* parent = parentWidget()) parent->activateWindow();
}

void CDlgWaitInfo::reject() {
  if (!running_) QDialog::reject();
}

void CDlgWaitInfo::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
  } else {
    QDialog::closeEvent(event);
  }
}

void CDlgWaitInfo::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(kBorderColour);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  QRect textArea = kClientArea;
  // The text area ends just above the bar, so the gradient never covers it.
  textArea.setBottom(kBarArea.top() - 1);
  PaintWaitInfo(painter, textArea, lines_, text1_, text2_, font_);
}

// A newly shown window paints only once the window system has exposed it, and the
// download gives the event loop no chance until it ends. So wait here for that, taking
// neither user input nor device notices; the window is modal besides.
void CDlgWaitInfo::waitUntilExposed() {
  QWindow* window = windowHandle();
  const QDeadlineTimer deadline(kExposeWaitMs);
  // Without a native window, or once it is exposed, the loop ends at once; otherwise each turn
  // runs pending events for up to 10 ms until the one-second limit.
  while (window != nullptr && !window->isExposed() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers, 10);
  }
}

}  // namespace quor
