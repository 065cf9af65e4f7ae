// Local stand-in until the progress window lands on main: the same API.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace quor {

class CDlgWaitInfo : public QDialog {
 public:
  explicit CDlgWaitInfo(QWidget* parent);
  void start(int total, const QString& text);
  void step(int position, const QString& text);
  void finish();

 private:
  QLabel* text_;
  QLabel* step_;
  QProgressBar* bar_;
};

}  // namespace quor
