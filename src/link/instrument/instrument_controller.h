// The instrument commands of the main frame without any window: connect, disconnect,
// read and write parameters, set the clock, stop recording, receive data, refresh, the
// record download, the periodic live read and the rules that enable each command. It
// asks people only through InstrumentDialogs, tells the views through their
// InstrumentListener and takes time from a Clock. Downloaded record sets go to the
// RecordDocument, which owns them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/record_document.h"
#include "link/hid/clock.h"
#include "link/instrument/instrument_dialogs.h"
#include "link/instrument/instrument_listener.h"
#include "link/protocol/logger_link.h"
#include "model/live_block.h"
#include "model/param_block.h"
#include "model/record_set.h"

namespace quor {

// Values the application keeps in its settings. (The record file last saved or opened
// is the record document's path.)
struct InstrumentSettings {
  DeviceType deviceType = kDefaultDeviceType;  // device type until a logger is identified
  int readParamInterval = 1;                   // seconds between periodic live reads, 1 to 5
  std::string dataFolder;                      // where the save dialog proposes record files
};

// A download that is not saved leaves the document as it was; its records are dropped.
enum class DownloadResult {
  NotStarted,  // not connected, the model is unknown (warned), or the stop and parameter
               // read failed (no message)
  Failed,      // a block failed: "下载出错!"
  Cancelled,   // the save was cancelled and giving the records up confirmed
  SaveFailed,  // the file could not be written: "文件:%s\n不能保存!" and the reason
  Saved,       // saved; the document holds it, decoded
};

class InstrumentController {
 public:
  static constexpr int kLiveTimerMs = 500;     // timer 1 period
  static constexpr int kDownloadTimerMs = 50;  // timer 3, one-shot

  InstrumentController(LoggerLink& link, Clock& clock, InstrumentDialogs& dialogs,
                       RecordDocument& document, const InstrumentSettings& settings);

  // The views told of the state, in the order they were added. A listener that goes
  // before the controller is removed first.
  void addListener(InstrumentListener& listener);
  void removeListener(InstrumentListener& listener);

  // Commands. Each but connect does nothing while no logger is connected. The
  // results say whether the command did what it was asked; the user has already
  // been told through the InstrumentDialogs.
  bool connect();
  void disconnect();
  bool readParams();
  bool setParams();
  bool setClock();
  bool stopRecording();
  // Asks to confirm the download; true when the owner is to start the one-shot
  // download timer (kDownloadTimerMs).
  bool receiveData();
  bool refresh();
  DownloadResult download();

  // Timer ticks. The owner runs timer 1 every kLiveTimerMs and timer 3 as a
  // one-shot timer when receiveData() asks for it.
  void onLiveTimer();
  DownloadResult onDownloadTimer();
  // Device arrival or removal, from udev or from a backend's takeDeviceEvents():
  // reconnects when the connected logger comes back, closes the link when it goes.
  void onDeviceChange(const DeviceEvent& event);

  // Whether an instrument command (instrument_commands.h) is enabled: connecting while
  // not connected, writing parameters while connected with the last transfer good,
  // stopping at any time, the others while connected. Empty for other ids.
  std::optional<bool> commandEnabled(int id) const;

  // Live refresh interval in seconds; the next timer tick then reads at once.
  void setReadParamInterval(int seconds);
  int readParamInterval() const { return readParamInterval_; }

  // State the application and its views read.
  bool connected() const;
  bool commOk() const { return commOk_; }
  DeviceType deviceType() const { return deviceType_; }
  int16_t timeZoneMinutes() const;
  // What setParams() asks before it opens the parameter editor when the last live
  // reading counts stored records, which the write clears; empty when it counts none.
  std::string eraseQuestion() const;
  InstrumentStatus status() const;
  // The status pane text: "%s:连接<%s>", "没发现设备" or "%s:断开".
  std::string statusText() const;
  // Why the link last failed to list or open a logger or to finish a transfer, for a
  // failed command that showed no message: that it is busy, the system's reason, no
  // answer in time, a bad reply or a closed connection; empty when nothing is known.
  std::string linkFailureText() const;
  const LiveBlock& liveBlock() const { return live_; }
  bool liveValid() const { return liveValid_; }
  const ParamBlock& currentParams() const { return currentParams_; }
  const ParamBlock& recordingParams() const { return recordingParams_; }
  bool downloadPending() const { return downloadPending_; }
  bool autoRefreshAllowed() const { return autoRefreshAllowed_; }

 private:
  bool readLive();
  // readLive, and CommOk set to whether the logger answered.
  bool readLiveStatus();
  // `message` with linkFailureText() under it, where there is one.
  std::string withLinkFailure(const std::string& message) const;
  // A logger of the family whose model matched no model string (device type 0) has no
  // known layout of parameters and records: warns, naming its product string, and is
  // true; false for a known model.
  bool unknownModel();
  void setCommOk(bool ok);
  // Gives every listener `notice`.
  template <typename Notice>
  void tell(const Notice& notice) {
    for (InstrumentListener* listener : listeners_) notice(*listener);
  }
  void notifyStatus();
  void showParams(ParamList list, const ParamBlock* block);
  bool fetchRecords(const ParamBlock& recording, RecordSet& set);
  DownloadResult saveDownload(RecordSet downloaded);

  LoggerLink& link_;
  Clock& clock_;
  InstrumentDialogs& dialogs_;
  std::vector<InstrumentListener*> listeners_;
  RecordDocument& document_;

  DeviceType deviceType_;
  int readParamInterval_;
  std::string dataFolder_;

  bool commOk_ = false;
  bool downloadPending_ = false;
  bool autoRefreshAllowed_ = true;
  int64_t lastRefreshMs_ = -1;

  LiveBlock live_;
  bool liveValid_ = false;
  ParamBlock currentParams_;
  ParamBlock recordingParams_;
};

}  // namespace quor
