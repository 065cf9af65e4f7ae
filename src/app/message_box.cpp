/*
 * Shows modal message boxes captioned with the application title unless a caption is given.
 * Warnings and information offer only OK, and AskOkCancel reports whether OK was pressed. A
 * non-empty reason appears as informative text below the main text.
 */
#include "app/message_box.h"

#include <QMessageBox>

namespace quor {

namespace {

QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                 const QString& reason, QMessageBox::StandardButtons buttons,
                                 const QString& caption = {}) {
  // An empty caption falls back to AppTitle().
  QMessageBox box(icon, caption.isEmpty() ? AppTitle() : caption, text, buttons, parent);
  if (!reason.isEmpty()) box.setInformativeText(reason);
  // exec() blocks until the box closes and returns the pressed standard button.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void ShowWarning(QWidget* parent, const QString& text, const QString& reason) {
  Show(parent, QMessageBox::Warning, text, reason, QMessageBox::Ok);
}

void ShowInfo(QWidget* parent, const QString& text, const QString& reason) {
  Show(parent, QMessageBox::Information, text, reason, QMessageBox::Ok);
}

// Cancel or closing the box yields false.
bool AskOkCancel(QWidget* parent, const QString& text, const QString& caption) {
  return Show(parent, QMessageBox::Question, text, {}, QMessageBox::Ok | QMessageBox::Cancel,
              caption) == QMessageBox::Ok;
}

}  // namespace quor
