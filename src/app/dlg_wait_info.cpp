/*
 * A frameless popup with a main text, a step text and a progress bar: start sets the bar's range
 * to 0..total and shows it, step moves the bar, finish hides it.
 */
#include "app/dlg_wait_info.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace quor {

CDlgWaitInfo::CDlgWaitInfo(QWidget* parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  step_ = new QLabel(this);
  bar_ = new QProgressBar(this);
  layout->addWidget(text_);
  layout->addWidget(step_);
  layout->addWidget(bar_);
}

void CDlgWaitInfo::start(int total, const QString& text) {
  text_->setText(text);
  step_->clear();
  bar_->setRange(0, total);
  bar_->setValue(0);
  show();
  // repaint paints at once instead of waiting for the event loop, so the popup shows while its
  // caller keeps working.
  repaint();
}

void CDlgWaitInfo::step(int position, const QString& text) {
  step_->setText(text);
  bar_->setValue(position);
  repaint();
}

void CDlgWaitInfo::finish() { hide(); }

}  // namespace quor
