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
#include "link/instrument/instrument_dialogs.h"
#include "link/instrument/instrument_listener.h"
#include "link/protocol/logger_link.h"
#include "ui/instrument/quor_a1_view.h"
#include "ui/instrument/test_ctrl.h"

namespace quor {

class CMainFrame;
class CQuorA1App;
class Clock;
class HidBackend;

class FrameInstrumentView : public QObject, public CommandTarget, private InstrumentListener {
 public:
  // Puts the instrument view in place as view 0 and takes the instrument commands of
  // `frame`, which owns this object. The loggers come from `backend`. `dialogs` shows
  // the controller's messages, questions and progress; null for the program's own
  // dialogs (tests answer from a script).
  FrameInstrumentView(CMainFrame& frame, CQuorA1App& app, Clock& clock,
                      std::unique_ptr<HidBackend> backend, InstrumentDialogs* dialogs = nullptr);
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
  // The frame's part of the controller's notices: the status display, the device type
  // the settings keep and the switch to the instrument view.
  void statusChanged(const InstrumentStatus& status) override;
  void showInstrumentView() override;

  CMainFrame& frame_;
  CQuorA1App& app_;
  std::unique_ptr<HidBackend> backend_;
  std::unique_ptr<InstrumentDialogs> ownDialogs_;
  LoggerLink link_;
  InstrumentController controller_;
  CTestCtrl testCtrl_;
  QPointer<CQuorA1View> view_;
  QTimer liveTimer_;
  QTimer downloadTimer_;
};

}  // namespace quor
