// The instrument side of the frame: the instrument view as view 0 and the instrument
// controller behind it, the commands of the menu "通讯(&C)", the toolbar and the view's
// buttons, timer 1 (live reads) and timer 3 (the confirmed download), device arrival and
// removal, and a saved download shown in the data view.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

#include "app/command_target.h"
#include "link/instrument/instrument_controller.h"
#include "link/instrument/instrument_ui.h"
#include "link/protocol/logger_link.h"
#include "panel/ui/quor_a1_view.h"
#include "panel/ui/test_ctrl.h"

namespace quor {

class CMainFrame;
class CQuorA1App;
class Clock;
class HidBackend;

class FrameInstrumentView : public QObject, public CommandTarget, private InstrumentUi {
 public:
  // Puts the instrument view in place as view 0 and takes the instrument commands of
  // `frame`, which owns this object. The loggers come from `backend`. `dialogs` shows
  // the controller's messages, questions and progress; null for the program's own
  // dialogs (tests answer from a script).
  FrameInstrumentView(CMainFrame& frame, CQuorA1App& app, Clock& clock,
                      std::unique_ptr<HidBackend> backend, InstrumentUi* dialogs = nullptr);
  ~FrameInstrumentView() override;

  std::optional<bool> commandEnabled(int id) const override;
  void runCommand(int id) override;

  // Timer 1: arrivals and removals the backends noticed, then the periodic live read.
  void onLiveTimer();
  // Timer 3: the confirmed download, its save, and the records shown in the data view.
  void onDownloadTimer();
  // A logger came or went.
  void onDeviceChange(const DeviceEvent& event);

  InstrumentController& controller() { return controller_; }
  CQuorA1View* view() const { return view_; }
  bool downloadWaiting() const { return downloadTimer_.isActive(); }

 private:
  // What the controller tells the windows: the view and the frame show it, then the
  // dialogs hear of it too.
  void warning(const std::string& text) override;
  void information(const std::string& text) override;
  bool question(const std::string& text) override;
  int chooseDevice(const std::vector<LoggerEntry>& loggers) override;
  bool chooseSavePath(const std::string& initialPath, std::string& path) override;
  bool editParams(ParamBlock& block, DeviceType type) override;
  void progressStart(int total, const std::string& text) override;
  void progressStep(int position, const std::string& text) override;
  void progressFinish() override;
  void statusChanged(const InstrumentStatus& status) override;
  void liveChanged(const LiveBlock& block, DeviceType type) override;
  void showParams(ParamList list, const ParamBlock* block, DeviceType type) override;
  void showInstrumentView() override;

  CMainFrame& frame_;
  CQuorA1App& app_;
  std::unique_ptr<HidBackend> backend_;
  std::unique_ptr<InstrumentUi> ownDialogs_;
  InstrumentUi& dialogs_;
  LoggerLink link_;
  InstrumentController controller_;
  CTestCtrl testCtrl_;
  QPointer<CQuorA1View> view_;
  QTimer liveTimer_;
  QTimer downloadTimer_;
};

}  // namespace quor
