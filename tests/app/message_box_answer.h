// Answers the next modal message box of a test with a chosen button and keeps what the
// box said.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace quor::test {

struct SeenBox {
  bool seen = false;
  QString title, text, reason;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// `whileShown` runs while the box is up, before it is answered.
inline std::shared_ptr<SeenBox> AnswerNextBox(QMessageBox::StandardButton button,
                                              std::function<void()> whileShown = {}) {
  auto seen = std::make_shared<SeenBox>();
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, seen, button, whileShown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    *seen = {true, box->windowTitle(), box->text(), box->informativeText(), box->icon()};
    if (whileShown) whileShown();
    timer->stop();
    timer->deleteLater();
    box->button(button)->click();
  });
  timer->start();
  return seen;
}

}  // namespace quor::test
