/*
 * Builds the instrument side of the main frame. It owns the HID backend, the logger link and the
 * instrument controller, puts a CQuorA1View into the frame as view 0, and registers itself as a
 * command target so the communication commands reach the controller. Two timers drive the
 * controller. The live timer runs all the time: each tick hands on the device events the backend
 * collected and, when auto read is on, does the live read. The single-shot download timer starts
 * only after the controller accepts a receive. A DeviceNotifier also delivers device events. The
 * controller reports back through the listener methods, which update the frame's status and the
 * settings.
 */
#include "app/frame_instrument_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>

#include "app/command_ids.h"
#include "app/device_notifier.h"
#include "app/frame_texts.h"
#include "app/main_frame.h"
#include "app/qt_instrument_dialogs.h"
#include "app/quor_a1_app.h"
#include "link/hid/clock.h"
#include "link/hid/hid_device.h"
#include "ui/instrument/quor_a1_view.h"

namespace quor {

namespace {

// The settings the controller keeps; the data folder is passed as the local 8-bit bytes from
// QFile::encodeName.
InstrumentSettings SettingsOf(CQuorA1App& app) {
  InstrumentSettings settings;
  settings.deviceType = app.settings().deviceType;
  settings.readParamInterval = app.settings().readParamInterval;
  settings.dataFolder = QFile::encodeName(app.dataFolder()).toStdString();
  return settings;
}

}  // namespace

// Members are built in their declared order: backend_, ownDialogs_, link_, then controller_. The
// initializers depend on this, because the own dialogs and the link use *backend_ and the
// controller uses link_ and the chosen dialogs. The own dialogs are made only when `dialogs` is
// null.
FrameInstrumentView::FrameInstrumentView(CMainFrame& frame, CQuorA1App& app, Clock& clock,
                                         std::unique_ptr<HidBackend> backend,
                                         InstrumentDialogs* dialogs)
    : QObject(&frame),
      frame_(frame),
      app_(app),
      backend_(std::move(backend)),
      ownDialogs_(
          dialogs ? nullptr
                  : std::make_unique<QtInstrumentDialogs>(&frame, app.startOptions().loggers,
                                                          *backend_, clock, app.timeZoneMinutes())),
      link_(*backend_, clock, app.timeZoneMinutes()),
      controller_(link_, clock, dialogs ? *dialogs : *ownDialogs_, *app.document(),
                  SettingsOf(app)) {
  // The frame hears of a new state before the view.
  controller_.addListener(*this);
  // The view is made without a parent; setView below puts it into the frame's stack, which owns it
  // from then on.
  view_ = new CQuorA1View(controller_, testCtrl_, app_.enAutoReadParam);
  controller_.addListener(*view_);
  // The frame may delete the view before this object; the controller then forgets it.
  connect(view_, &QObject::destroyed, this,
          [this, view = static_cast<InstrumentListener*>(view_.data())] {
            // The listener pointer is taken when connecting, because by the time destroyed is
            // emitted the view's own destructor has run and it can no longer be cast.
            controller_.removeListener(*view);
          });
  view_->setObjectName(QStringLiteral("InstrumentView"));
  view_->setAccessibleName(ViewName(kInstrumentView));
  connect(view_, &CQuorA1View::commandRequested, this, [this](int id) {
    // The view's buttons trigger the frame's action for the id, so they go through the frame's
    // command routing; an id with no action does nothing.
    if (QAction* action = frame_.action(id)) action->trigger();
  });
  connect(view_, &CQuorA1View::intervalChosen, this,
          [this](int seconds) { app_.settings().readParamInterval = seconds; });
  // Replaces the plain instrument widget the frame made at start; setView deletes that widget.
  frame_.setView(kInstrumentView, view_);
  frame_.addCommandTarget(this);

  connect(&liveTimer_, &QTimer::timeout, this, &FrameInstrumentView::onLiveTimer);
  // The live timer runs from here until quit. The download timer is single-shot and is started
  // only by a receive the controller accepts.
  liveTimer_.start(InstrumentController::kLiveTimerMs);
  downloadTimer_.setSingleShot(true);
  downloadTimer_.setInterval(InstrumentController::kDownloadTimerMs);
  connect(&downloadTimer_, &QTimer::timeout, this, &FrameInstrumentView::onDownloadTimer);

  // A child of this object. Where it has nothing to watch it stays silent, and the backend's own
  // events still arrive through each live tick.
  auto* notifier = new DeviceNotifier(this);
  connect(notifier, &DeviceNotifier::deviceChanged, this, &FrameInstrumentView::onDeviceChange);
  // At exit the logger is let go before the windows close.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    liveTimer_.stop();
    downloadTimer_.stop();
    link_.CloseDevice();
  });
  // The frame shows the controller's status from the start, before any change is reported.
  frame_.setInstrumentStatus(controller_.status());
}

FrameInstrumentView::~FrameInstrumentView() = default;

std::optional<bool> FrameInstrumentView::commandEnabled(int id) const {
  return controller_.commandEnabled(id);
}

void FrameInstrumentView::runCommand(int id) {
  switch (id) {
    case cmd::kConnect:
      controller_.connect();
      break;
    case cmd::kDisconnect:
      controller_.disconnect();
      if (view_) view_->update();
      break;
    case cmd::kReadParams:
      controller_.readParams();
      break;
    case cmd::kSetParams:
      controller_.setParams();
      break;
    case cmd::kSetClock:
      controller_.setClock();
      break;
    case cmd::kReceiveData:
      // A true result from receiveData starts timer 3; the download itself is handled when the
      // timer fires.
      if (controller_.receiveData()) downloadTimer_.start();
      break;
    case cmd::kRefresh:
      controller_.refresh();
      break;
    case cmd::kStopRecording:
      controller_.stopRecording();
      break;
    default:
      break;
  }
}

void FrameInstrumentView::onLiveTimer() {
  // Device events the backend collected are handed on every tick; the live read happens only while
  // enAutoReadParam is on.
  for (const DeviceEvent& event : backend_->takeDeviceEvents()) onDeviceChange(event);
  if (app_.enAutoReadParam) controller_.onLiveTimer();
}

void FrameInstrumentView::onDownloadTimer() {
  downloadTimer_.stop();
  // Any result other than Saved ends here. A saved download becomes the settings' data file, a
  // recent file, the records shown and a library entry tagged with the logger's product string.
  if (controller_.onDownloadTimer() != DownloadResult::Saved) return;
  app_.settings().datRecFile = QFile::decodeName(app_.document()->path().c_str());
  frame_.addRecentFile(app_.document()->path());
  frame_.showRecordSet();
  app_.addToLibrary(app_.document()->path(), EntrySource::Downloaded, link_.productString());
}

void FrameInstrumentView::onDeviceChange(const DeviceEvent& event) {
  controller_.onDeviceChange(event);
}

void FrameInstrumentView::statusChanged(const InstrumentStatus& status) {
  // A device type of 0 is not stored, so the last known type stays in the settings.
  if (status.deviceType != 0) app_.settings().deviceType = status.deviceType;
  frame_.setInstrumentStatus(status);
}

void FrameInstrumentView::showInstrumentView() {
  frame_.SwitchView(cmd::kViewFirst + kInstrumentView);
}

}  // namespace quor
