// The instrument controller's dialogs in the desktop program: message boxes with the
// application title, the device choice "选择设备" (with each logger's instrument number
// and measurement name, read under the progress window), the parameter dialog, the save dialog
// "记录文件保存为" and the progress window.
#pragma once

#include <QPointer>

#include <cstdint>
#include <string>

#include "front/logger_options.h"
#include "link/hid/clock.h"
#include "link/instrument/instrument_dialogs.h"
#include "link/protocol/logger_identity.h"

class QWidget;

namespace quor {

class CDlgWaitInfo;
class HidBackend;

class QtInstrumentDialogs final : public InstrumentDialogs {
 public:
  // Dialogs open over `owner`. Among several loggers the one `loggers` selects
  // (--select: its position, or its device path as `backend` names it) is taken without
  // asking; without a selection, or when no logger has the path, the user chooses.
  // `backend` and `clock` must outlive this object. The parameter dialog shows the
  // computer's time for `timeZoneMinutes`.
  QtInstrumentDialogs(QWidget* owner, const LoggerOptions& loggers, HidBackend& backend,
                      Clock& clock, int16_t timeZoneMinutes);
  ~QtInstrumentDialogs() override;

  void warning(const std::string& text) override;
  void information(const std::string& text) override;
  bool question(const std::string& text) override;
  int chooseDevice(const std::vector<LoggerEntry>& loggers) override;
  bool chooseSavePath(const std::string& initialPath, std::string& path) override;
  bool editParams(ParamBlock& block, DeviceType type) override;
  void progressStart(int total, const std::string& text) override;
  void progressStep(int position, const std::string& text) override;
  void progressFinish() override;

 private:
  // The position of the selected logger in `loggers`, or -1.
  int selectedLogger(const std::vector<LoggerEntry>& loggers) const;
  // The loggers' identities, read while the progress window shows.
  std::vector<LoggerIdentity> readIdentities(const std::vector<LoggerEntry>& loggers);

  QWidget* owner_;
  HidBackend& backend_;
  Clock& clock_;
  int select_;
  std::string selectPath_;
  int16_t timeZoneMinutes_;
  QPointer<CDlgWaitInfo> wait_;  // made once, hidden until a download runs
};

}  // namespace quor
