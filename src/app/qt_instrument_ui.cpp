/*
 * Implements the controller's dialogs over Qt widgets parented to one owner window, turning
 * std::string text into QString for the message boxes and the progress window. The device choice
 * takes the preset logger position when it lies within the list and otherwise opens the choice
 * dialog. The progress window is made once and reached through a guarded pointer, so each progress
 * call is skipped once the owner has deleted it.
 */
#include "app/qt_instrument_ui.h"

#include <QFile>
#include <QFileDialog>

#include "app/dlg_wait_info.h"
#include "app/message_box.h"
#include "app/select_dialog.h"
#include "panel/ui/set_param_dlg.h"

namespace quor {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QtInstrumentUi::QtInstrumentUi(QWidget* owner, int select, int16_t timeZoneMinutes)
    : owner_(owner),
      select_(select),
      timeZoneMinutes_(timeZoneMinutes),
      wait_(new CDlgWaitInfo(owner)) {}

QtInstrumentUi::~QtInstrumentUi() = default;  // the owner deletes the progress window

void QtInstrumentUi::warning(const std::string& text) { ShowWarning(owner_, Text(text)); }

void QtInstrumentUi::information(const std::string& text) { ShowInfo(owner_, Text(text)); }

bool QtInstrumentUi::question(const std::string& text) { return AskOkCancel(owner_, Text(text)); }

int QtInstrumentUi::chooseDevice(const std::vector<LoggerEntry>& loggers) {
  // A negative select_, or one past the list such as 4 with 3 loggers, falls through to the
  // dialog.
  if (select_ >= 0 && select_ < static_cast<int>(loggers.size())) return select_;
  return CSelectDialog::Choose(owner_, loggers);
}

bool QtInstrumentUi::chooseSavePath(const std::string& initialPath, std::string& path) {
  QFileDialog dialog(owner_, QStringLiteral("记录文件保存为"), QFile::decodeName(initialPath.c_str()),
                     QStringLiteral("记录文件 (*.QuorRec)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("QuorRec"));  // asks before overwriting, too
  // Cancel, or an accept with no file, returns false and leaves `path` untouched.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
  return true;
}

bool QtInstrumentUi::editParams(ParamBlock& block, DeviceType type) {
  return CSetParamDlg::Edit(owner_, block, type, timeZoneMinutes_);
}

void QtInstrumentUi::progressStart(int total, const std::string& text) {
  if (wait_) wait_->start(total, Text(text));
}

void QtInstrumentUi::progressStep(int position, const std::string& text) {
  if (wait_) wait_->step(position, Text(text));
}

void QtInstrumentUi::progressFinish() {
  if (wait_) wait_->finish();
}

}  // namespace quor
