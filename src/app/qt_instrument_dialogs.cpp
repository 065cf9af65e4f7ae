/*
 * Implements the instrument controller's dialogs over Qt widgets parented to one owner window,
 * turning std::string text into QString for the message boxes and the progress window. The device
 * choice first tries the command-line selection and falls back to the choice dialog only then,
 * reading every logger's identity under the shared progress window before showing it. The progress
 * window is made once in the constructor and reached through a guarded pointer, so every use
 * checks that it still exists.
 */
#include "app/qt_instrument_dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>

#include <algorithm>

#include "app/message_box.h"
#include "ui/instrument/dlg_wait_info.h"
#include "ui/instrument/select_dialog.h"
#include "ui/instrument/set_param_dlg.h"

namespace quor {

namespace {

// Reads the incoming bytes as UTF-8.
QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QtInstrumentDialogs::QtInstrumentDialogs(QWidget* owner, const LoggerOptions& loggers,
                                         HidBackend& backend, Clock& clock, int16_t timeZoneMinutes)
    : owner_(owner),
      backend_(backend),
      clock_(clock),
      select_(loggers.select),
      selectPath_(loggers.selectPath),
      timeZoneMinutes_(timeZoneMinutes),
      wait_(new CDlgWaitInfo(owner)) {}

QtInstrumentDialogs::~QtInstrumentDialogs() = default;  // the owner deletes the progress window

void QtInstrumentDialogs::warning(const std::string& text) { ShowWarning(owner_, Text(text)); }

void QtInstrumentDialogs::information(const std::string& text) { ShowInfo(owner_, Text(text)); }

bool QtInstrumentDialogs::question(const std::string& text) {
  return AskOkCancel(owner_, Text(text));
}

int QtInstrumentDialogs::chooseDevice(const std::vector<LoggerEntry>& loggers) {
  const int selected = selectedLogger(loggers);
  // A non-negative position from the selection is returned as it is; otherwise the identities are
  // read first so that the dialog can list them, and the dialog's result, which may be -1, is
  // passed back.
  return selected >= 0 ? selected : CSelectDialog::choose(owner_, loggers, readIdentities(loggers));
}

std::vector<LoggerIdentity> QtInstrumentDialogs::readIdentities(
    const std::vector<LoggerEntry>& loggers) {
  const int total = static_cast<int>(loggers.size());
  if (wait_)
    wait_->start(total, QCoreApplication::translate("InstrumentDialogs", "正在读取仪器编号..."));
  // The callback gets the count read so far; with 5 loggers the window steps through texts such as
  // 2/5.
  std::vector<LoggerIdentity> identities =
      ReadLoggerIdentities(backend_, clock_, timeZoneMinutes_, loggers, [this, total](int read) {
        if (wait_) wait_->step(read, QStringLiteral("%1/%2").arg(read).arg(total));
      });
  if (wait_) wait_->finish();
  return identities;
}

int QtInstrumentDialogs::selectedLogger(const std::vector<LoggerEntry>& loggers) const {
  const int count = static_cast<int>(loggers.size());
  // Without a path, the numeric selection is used only while it lies inside the list: a value of 5
  // with 3 loggers gives -1, and the user is asked.
  if (selectPath_.empty()) return select_ < count ? select_ : -1;
  const std::vector<std::string> paths = LoggerPaths(backend_, loggers);
  const auto found = std::find(paths.begin(), paths.end(), selectPath_);
  // The first logger whose device path matches is taken, and no match gives -1.
  return found == paths.end() ? -1 : static_cast<int>(found - paths.begin());
}

bool QtInstrumentDialogs::chooseSavePath(const std::string& initialPath, std::string& path) {
  QFileDialog dialog(owner_, QCoreApplication::translate("InstrumentDialogs", "记录文件保存为"),
                     QFile::decodeName(initialPath.c_str()),
                     QCoreApplication::translate("InstrumentDialogs", "记录文件 (*.QuorRec)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("QuorRec"));  // asks before overwriting, too
  // On cancel `path` keeps its old value.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  // encodeName gives back the system's bytes for the name, matching the decodeName used for the
  // initial path.
  path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
  return true;
}

bool QtInstrumentDialogs::editParams(ParamBlock& block, DeviceType type) {
  return CSetParamDlg::Edit(owner_, block, type, timeZoneMinutes_);
}

void QtInstrumentDialogs::progressStart(int total, const std::string& text) {
  if (wait_) wait_->start(total, Text(text));
}

void QtInstrumentDialogs::progressStep(int position, const std::string& text) {
  if (wait_) wait_->step(position, Text(text));
}

void QtInstrumentDialogs::progressFinish() {
  if (wait_) wait_->finish();
}

}  // namespace quor
