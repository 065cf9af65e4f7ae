// The instrument controller's dialogs in the desktop program: message boxes with the
// application title, the device choice "选择设备", the parameter dialog, the save dialog
// "记录文件保存为" and the progress window. The view notices are the frame's business
// (FrameInstrumentView), so they do nothing here.
#pragma once

#include <QPointer>

#include <cstdint>

#include "link/instrument/instrument_ui.h"

class QWidget;

namespace quor {

class CDlgWaitInfo;

class QtInstrumentUi final : public InstrumentUi {
 public:
  // Dialogs open over `owner`. `select` is the logger to take among several without
  // asking (--select), -1 to ask. The parameter dialog shows the computer's time for
  // `timeZoneMinutes`.
  QtInstrumentUi(QWidget* owner, int select, int16_t timeZoneMinutes);
  ~QtInstrumentUi() override;

  void warning(const std::string& text) override;
  void information(const std::string& text) override;
  bool question(const std::string& text) override;
  int chooseDevice(const std::vector<LoggerEntry>& loggers) override;
  bool chooseSavePath(const std::string& initialPath, std::string& path) override;
  bool editParams(ParamBlock& block, DeviceType type) override;
  void progressStart(int total, const std::string& text) override;
  void progressStep(int position, const std::string& text) override;
  void progressFinish() override;

  void statusChanged(const InstrumentStatus&) override {}
  void liveChanged(const LiveBlock&, DeviceType) override {}
  void showParams(ParamList, const ParamBlock*, DeviceType) override {}
  void showInstrumentView() override {}

 private:
  QWidget* owner_;
  int select_;
  int16_t timeZoneMinutes_;
  QPointer<CDlgWaitInfo> wait_;  // made once, hidden until a download runs
};

}  // namespace quor
