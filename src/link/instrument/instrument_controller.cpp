/*
 * Runs the logger commands on top of a LoggerLink. Most commands check the connection, refresh the
 * cached live block through readLive or readLiveStatus, then read or write parameter blocks,
 * telling the user through the dialogs and the views through tell(). Across calls the controller
 * shares commOk_ (whether the last status read got an answer), live_, the two cached parameter
 * blocks, and two flags. downloadPending_ links receiveData to onDownloadTimer.
 * autoRefreshAllowed_ keeps onLiveTimer quiet during a download. A download stops the logger,
 * reads its recording parameters, fetches the record blocks with pacing and hands the set to the
 * document.
 */
#include "link/instrument/instrument_controller.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "link/instrument/download.h"
#include "link/instrument/instrument_commands.h"
#include "link/protocol/protocol_constants.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor {
namespace {

// Used by both connect and linkFailureText, so a busy logger reads the same wherever it is
// reported; the text is translated at the point of use through Tr.
constexpr const char* kLoggerBusy =
    TrNoop("InstrumentController", "记录仪正被另一个程序使用,请稍后再试!");

// The held-blocks byte is a bit set: bit 0 means current parameters are held, bit 1 recording
// parameters, so a value of 3 means both.
bool HoldsCurrent(const LiveBlock& live) { return (live.u8(live::kHeldBlocks) & 0x01) != 0; }
bool HoldsRecording(const LiveBlock& live) { return (live.u8(live::kHeldBlocks) & 0x02) != 0; }
// Any nonzero value counts as a recording in progress; setClock refuses to run then and
// stopRecording needs it.
bool Recording(const LiveBlock& live) { return live.u8(live::kRecording) != 0; }

}  // namespace

// Only references are kept, so the link, clock, dialogs and document must outlive the controller;
// the device type comes from the settings until connect replaces it.
InstrumentController::InstrumentController(LoggerLink& link, Clock& clock,
                                           InstrumentDialogs& dialogs, RecordDocument& document,
                                           const InstrumentSettings& settings)
    : link_(link),
      clock_(clock),
      dialogs_(dialogs),
      document_(document),
      deviceType_(settings.deviceType),
      readParamInterval_(settings.readParamInterval),
      dataFolder_(settings.dataFolder) {}

// Raw pointers are stored and tell() walks them in insertion order; adding a listener twice
// notifies it twice, and removeListener erases every copy.
void InstrumentController::addListener(InstrumentListener& listener) {
  listeners_.push_back(&listener);
}

void InstrumentController::removeListener(InstrumentListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

bool InstrumentController::connect() {
  // The dialog is consulted only when the link lists more than one logger; a choice of -1 makes
  // identification fail.
  bool identified = link_.IdentifyLogger(
      [this](const std::vector<LoggerEntry>& loggers) { return dialogs_.chooseDevice(loggers); });
  // Copied even when identification fails; the link clears its type to 0 before enumerating, so a
  // failed connect leaves deviceType_ at 0.
  deviceType_ = link_.deviceType();
  // A known model goes through readParams, which also reads the live status and fills both lists;
  // type 0 has no parameter layout, so only the live block is read.
  if (identified && deviceType_ != 0) {
    readParams();
  } else if (identified) {
    readLiveStatus();  // a model without a parameter layout is only read live
  }
  // Sent even when commOk_ did not change, because the device type and index in the status may
  // have.
  notifyStatus();
  if (identified) {
    tell([](InstrumentListener& listener) { listener.showInstrumentView(); });
    dialogs_.information(Tr("InstrumentController", "连接到设备."));
  } else {
    // A logger that serves another program is there, only not free; otherwise the
    // system's reason, where there is one, goes under the message.
    const HidFailure& failure = link_.lastFailure();
    // The busy flag is set when any listed device was refused as busy during enumeration, and it
    // takes precedence over the system's reason.
    if (failure.busy) {
      dialogs_.warning(Tr("InstrumentController", kLoggerBusy));
    } else {
      dialogs_.warning(failure.reason.empty()
                           ? Tr("InstrumentController", "没发现有效设备!")
                           : std::string(Tr("InstrumentController", "没发现有效设备!")) + "\n" +
                                 failure.reason);
    }
  }
  return identified;
}

void InstrumentController::disconnect() {
  // commOk_ is cleared directly rather than through setCommOk, so exactly one status notice
  // follows.
  if (!connected()) return;
  link_.Disconnect();
  commOk_ = false;
  notifyStatus();
}

bool InstrumentController::readParams() {
  // The live read must come first because the held-blocks byte below comes from live_;
  // unknownModel comes last because it shows a warning.
  if (!connected() || !readLiveStatus() || unknownModel()) return false;
  uint8_t held = live_.u8(live::kHeldBlocks);
  if (held == 0) {
    dialogs_.warning(Tr("InstrumentController", "仪器没有参数信息,可能是一台新用的设备!"));
    return false;
  }
  // With exactly one bit set, the list that has no block is blanked by passing nullptr: 1 blanks
  // the recording list and 2 blanks the current list; 3 blanks neither.
  if (held == 1) showParams(ParamList::Recording, nullptr);
  if (held == 2) showParams(ParamList::Current, nullptr);
  // One buffer serves both reads. A failed current read returns before the recording read, and the
  // earlier cached copies stay as they were.
  ParamBlock block;
  if (HoldsCurrent(live_)) {
    if (!link_.ReadParams(ParamSource::Current, block)) return false;
    currentParams_ = block;
    showParams(ParamList::Current, &currentParams_);
  }
  if (HoldsRecording(live_)) {
    if (!link_.ReadParams(ParamSource::Recording, block)) return false;
    recordingParams_ = block;
    showParams(ParamList::Recording, &recordingParams_);
  }
  return true;
}

bool InstrumentController::setParams() {
  if (!connected() || unknownModel()) return false;
  // A write starts a new recording and clears the stored records: their count is read
  // afresh, and the user is asked before the dialog while any are held.
  if (!readLiveStatus()) {
    autoRefreshAllowed_ = true;
    return false;
  }
  const std::string erase = eraseQuestion();
  // The editor works on a copy, so a declined erase question, a cancelled edit or a failed write
  // leaves currentParams_ untouched. The && chain runs in order: question, then editor, then
  // write.
  ParamBlock edited = currentParams_;
  const bool written = (erase.empty() || dialogs_.question(erase)) &&
                       dialogs_.editParams(edited, deviceType_) && link_.WriteParams(edited);
  if (written) {
    // WriteParams has stamped the logger's setting time into edited, so the cached block carries
    // that time.
    currentParams_ = edited;
    showParams(ParamList::Current, &currentParams_);
    // A nonzero start mode makes the written block also the recording parameters and reports that
    // measuring is under way; with zero, the message asks for the button on the instrument.
    if (edited.u8(param::kStartMode) != 0) {
      recordingParams_ = edited;
      showParams(ParamList::Recording, &recordingParams_);
      dialogs_.information(Tr("InstrumentController", "测试仪正在进行数据测量..."));
    } else {
      dialogs_.information(
          Tr("InstrumentController", "如要开始记录数据，请按测试仪上的按钮一次，将进行数据测量."));
    }
  }
  // Set on every exit, including a cancelled edit.
  autoRefreshAllowed_ = true;
  return written;
}

bool InstrumentController::setClock() {
  // setClock uses readLive rather than readLiveStatus, so a failed read here does not change
  // commOk_.
  if (!connected() || !readLive()) return false;
  if (Recording(live_)) {
    dialogs_.warning(Tr("InstrumentController", "仪器正在做采样记录工作,不能更新时钟!"));
    return false;
  }
  // A failed transfer has already closed the device inside the link; withLinkFailure adds the
  // link's reason under the message.
  if (!link_.SetLoggerClock()) {
    dialogs_.warning(withLinkFailure(Tr("InstrumentController", "通讯出错，不能校正仪器时钟!")));
    return false;
  }
  dialogs_.information(Tr("InstrumentController", "校正仪器时钟OK."));
  return true;
}

bool InstrumentController::stopRecording() {
  if (!connected()) return false;
  bool stopped = false;
  if (readLiveStatus()) {
    // Both conditions are needed. The stop itself is ReadParams with StopThenRecording, which
    // sends the stop report and then reads the recording block; that block is discarded into
    // scratch.
    if (HoldsRecording(live_) && Recording(live_)) {
      ParamBlock scratch;
      stopped = dialogs_.question(Tr("InstrumentController", "要停止记录数据吗?")) &&
                link_.ReadParams(ParamSource::StopThenRecording, scratch);
    } else {
      dialogs_.warning(Tr("InstrumentController", "没有进行记录数据,不需要停止!"));
    }
  }
  autoRefreshAllowed_ = true;
  return stopped;
}

bool InstrumentController::receiveData() {
  if (!connected() || !readLiveStatus() || unknownModel()) return false;
  // The record count is a 16-bit field of the live block; a held recording block with zero records
  // is also refused.
  if (!HoldsRecording(live_) || live_.u16(live::kCount) == 0) {
    dialogs_.warning(Tr("InstrumentController", "没有数据记录,不能下载!"));
    return false;
  }
  if (!dialogs_.question(Tr("InstrumentController", "确定要下载数据吗?"))) return false;
  // No transfer happens here; the owner starts the one-shot timer, and onDownloadTimer then calls
  // download.
  downloadPending_ = true;
  return true;
}

bool InstrumentController::refresh() { return connected() && readLiveStatus(); }

DownloadResult InstrumentController::download() {
  // Cleared before anything can fail, so a failed or refused download is not started again by a
  // later timer tick.
  downloadPending_ = false;
  ParamBlock recording;
  // This one call stops the logger and reads the recording block that PlanDownload takes the
  // record count from.
  if (!connected() || unknownModel() ||
      !link_.ReadParams(ParamSource::StopThenRecording, recording)) {
    autoRefreshAllowed_ = true;
    return DownloadResult::NotStarted;
  }
  // Keeps onLiveTimer from issuing live reads between the block requests of the transfer.
  autoRefreshAllowed_ = false;
  RecordSet downloaded;
  // The save time is the clock's seconds truncated to 32 bits.
  downloaded.setSaveTime(static_cast<uint32_t>(clock_.nowSeconds()));
  downloaded.setParams(recording);
  bool fetched = fetchRecords(recording, downloaded);
  dialogs_.progressFinish();
  autoRefreshAllowed_ = true;
  // On failure the partial set goes out of scope unsaved and the device is closed, so the next
  // transaction opens it again.
  if (!fetched) {
    link_.CloseDevice();
    dialogs_.warning(withLinkFailure(Tr("InstrumentController", "下载出错!")));
    return DownloadResult::Failed;
  }
  const DownloadResult result = saveDownload(std::move(downloaded));
  // The cached recording block is replaced only when the file was saved.
  if (result != DownloadResult::Saved) return result;
  recordingParams_ = recording;
  showParams(ParamList::Recording, &recordingParams_);
  return result;
}

// Fetches the blocks of the recording into `set`, pacing the requests, and marks what
// arrived as valid, also when a block fails.
bool InstrumentController::fetchRecords(const ParamBlock& recording, RecordSet& set) {
  // Worked example: a count of 250 with 100 records per block gives 3 blocks. Block 0 has
  // done=100, the text reads 40%(100/250) and the bar is at min(200,250)=200. Block 1 has done=200
  // and the bar at 250. Block 2 carries 50 records, so done=250.
  const DownloadPlan plan = PlanDownload(recording, deviceType_);
  dialogs_.progressStart(plan.count, Tr("InstrumentController", "正在接收数据,请稍候..."));
  int received = 0;
  int lastPercent = -1;
  bool fetched = true;
  std::array<uint8_t, kRecordPayloadSize> scratch{};
  for (int block = 0; block < plan.blocks; ++block) {
    const int n = BlockRecords(plan, block);
    const int done = received + n;
    // The percent and text count the block about to be fetched, so they run one block ahead of
    // what has arrived.
    const int percent = ProgressPercent(done, plan.count);
    // The bar runs one block ahead of the text, within its range.
    dialogs_.progressStep(std::min(done + plan.per, plan.count), ProgressText(done, plan.count));
    const bool last = block == plan.blocks - 1;
    // The wait happens only when the shown percent changes or before the last block; many small
    // blocks within one percent go out back to back.
    if (percent != lastPercent || last) {
      lastPercent = percent;
      clock_.waitMs(PacingWaitMs(plan.blocks, last));
    }
    // The link copies RecordsPerPayload times the record size bytes into scratch; only n records
    // of it go into the set, which shortens the last block.
    if (!link_.ReadRecordBlock(block, scratch.data())) {
      fetched = false;
      break;
    }
    std::memcpy(set.records() + static_cast<size_t>(received) * plan.size, scratch.data(),
                static_cast<size_t>(n) * plan.size);
    received = done;
  }
  // Counts the header plus only the records copied so far, so after a failed block validBytes
  // covers the blocks before it.
  set.validBytes = RecordSet::kHeaderSize + static_cast<size_t>(received) * plan.size;
  return fetched;
}

// Asks for the file, proposing a name made from the recording in the data folder, and
// saves the downloaded records there through the document. The logger was stopped for
// these records, so a cancelled dialog asks before they are dropped and opens again
// unless the user confirms.
DownloadResult InstrumentController::saveDownload(RecordSet downloaded) {
  // The name comes from the recording block that download stored in the set with setParams.
  const std::string name = ProposedRecordFileName(downloaded.params(), deviceType_);
  // An empty data folder proposes the bare name; otherwise the folder and name are joined with
  // "/".
  const std::string initial = dataFolder_.empty() ? name : dataFolder_ + "/" + name;
  std::string path;
  // Loops until a path is chosen or the user confirms giving the records up.
  while (!dialogs_.chooseSavePath(initial, path)) {
    if (dialogs_.question(Tr("InstrumentController", "数据尚未保存，确定放弃吗?")))
      return DownloadResult::Cancelled;
  }
  // The set is moved into the document; a false FileResult is reported together with its reason.
  const FileResult result = document_.saveDownload(path, std::move(downloaded), deviceType_);
  if (!result) {
    dialogs_.warning(
        WithReason(Format(Tr("InstrumentController", "文件:%s\n不能保存!"), path.c_str()), result));
    return DownloadResult::SaveFailed;
  }
  return DownloadResult::Saved;
}

void InstrumentController::onLiveTimer() {
  // The live timer reads only while connected and outside a download.
  if (!connected() || !autoRefreshAllowed_) return;
  const int64_t now = clock_.elapsedMs();
  // An interval of 2 with ticks every 500 ms gives 1999 ms → 1999/1000 = 1 < 2, which skips, and
  // 2000 ms → 2, which reads. A value of -1 reads on the next tick.
  if (lastRefreshMs_ != -1 && (now - lastRefreshMs_) / 1000 < readParamInterval_) return;
  lastRefreshMs_ = now;
  // Set directly and notified on every tick that reads, whether or not the value changed.
  commOk_ = readLive();
  notifyStatus();
}

DownloadResult InstrumentController::onDownloadTimer() {
  if (!connected() || !downloadPending_) return DownloadResult::NotStarted;
  // download() sets the flag back to true when it finishes.
  autoRefreshAllowed_ = false;
  return download();
}

void InstrumentController::onDeviceChange(const DeviceEvent& event) {
  // The link answers true only for the arrival of the connected logger's own path; on that
  // logger's removal it closes the connection itself and answers false.
  if (link_.OnDeviceChange(event.arrival, event.path)) connect();
}

std::optional<bool> InstrumentController::commandEnabled(int id) const {
  switch (id) {
    case cmd::kConnect:
      return !connected();
    case cmd::kSetParams:
      return connected() && commOk_;
    case cmd::kStopRecording:
      // Stop stays enabled even when disconnected; stopRecording then returns false without a
      // message.
      return true;
    case cmd::kDisconnect:
    case cmd::kReadParams:
    case cmd::kSetClock:
    case cmd::kReceiveData:
    case cmd::kRefresh:
      return connected();
    default:
      return std::nullopt;
  }
}

void InstrumentController::setReadParamInterval(int seconds) {
  readParamInterval_ = seconds;
  // -1 makes onLiveTimer read on its next tick regardless of the interval.
  lastRefreshMs_ = -1;
}

bool InstrumentController::connected() const { return link_.connected(); }

int16_t InstrumentController::timeZoneMinutes() const { return link_.timeZoneMinutes(); }

std::string InstrumentController::eraseQuestion() const {
  // The count comes from the last live reading; setParams refreshes it just before asking.
  const int held = live_.u16(live::kCount);
  if (held == 0) return {};
  return Format(Tr("InstrumentController",
                   "仪器中有%d条记录尚未下载，设置参数后这些记录将被清除。确定要继续吗?"),
                held);
}

InstrumentStatus InstrumentController::status() const {
  return {connected(), commOk_, deviceType_, link_.deviceIndex()};
}

std::string InstrumentController::statusText() const {
  const std::string name = GetDisplayName(deviceType_);
  if (connected())
    return Format(
        Tr("InstrumentController", "%s:连接<%s>"), name.c_str(),
        commOk_ ? Tr("InstrumentController", "联机") : Tr("InstrumentController", "未联机"));
  // Without a connection, a link with no device index gives the no-device text; otherwise the
  // model name is shown as disconnected.
  if (link_.deviceIndex() == -1) return Tr("InstrumentController", "没发现设备");
  return Format(Tr("InstrumentController", "%s:断开"), name.c_str());
}

std::string InstrumentController::linkFailureText() const {
  const HidFailure& failure = link_.lastFailure();
  // The busy state takes precedence over any reason text.
  return failure.busy ? Tr("InstrumentController", kLoggerBusy) : failure.reason;
}

std::string InstrumentController::withLinkFailure(const std::string& message) const {
  const std::string reason = linkFailureText();
  return reason.empty() ? message : message + "\n" + reason;
}

// Not const because every call for type 0 shows a warning naming the link's product string.
bool InstrumentController::unknownModel() {
  if (deviceType_ != 0) return false;
  dialogs_.warning(
      Format(Tr("InstrumentController", "不认识这台仪器的型号(%s),不能读写它的参数或下载它的数据!"),
             link_.productString().c_str()));
  return true;
}

// Only this path updates commOk_; setClock and onLiveTimer call readLive directly.
bool InstrumentController::readLiveStatus() {
  const bool answered = readLive();
  setCommOk(answered);
  return answered;
}

bool InstrumentController::readLive() {
  // On a failed read live_ and liveValid_ keep their earlier values.
  if (!link_.ReadLive(live_)) return false;
  liveValid_ = true;
  tell([this](InstrumentListener& listener) { listener.liveChanged(live_, deviceType_); });
  return true;
}

void InstrumentController::setCommOk(bool ok) {
  // Notifies only on a change, so repeated good reads send no status notice.
  if (ok == commOk_) return;
  commOk_ = ok;
  notifyStatus();
}

void InstrumentController::notifyStatus() {
  const InstrumentStatus now = status();
  tell([&now](InstrumentListener& listener) { listener.statusChanged(now); });
}

// Listeners receive a pointer into the controller's own cached block or nullptr, and read it
// during the call.
void InstrumentController::showParams(ParamList list, const ParamBlock* block) {
  tell([&](InstrumentListener& listener) { listener.showParams(list, block, deviceType_); });
}

}  // namespace quor
