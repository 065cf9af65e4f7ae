// The instrument commands against simulated loggers, with scripted answers.
#include "link/instrument/instrument_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "browser/tz_guard.h"
#include "link/hid/clock.h"
#include "link/instrument/instrument_commands.h"
#include "link/protocol/logger_link.h"
#include "model/text_helpers.h"
#include "scripted_hid.h"
#include "scripted_ui.h"
#include "sim/sim_backend.h"
#include "sim/sim_logger.h"

namespace quor {
namespace {

using test::Message;
using test::ScriptedUi;

// Each test gets a fresh manual clock, simulated backend, link and controller, so loggers added in
// one test never leak into another.
class InstrumentControllerTest : public ::testing::Test {
 protected:
  // Registering the scripted UI as listener before any command lets tests inspect every message,
  // status and shown list the controller produces.
  InstrumentControllerTest() { controller.addListener(ui); }

  // The records count sets how many records the logger holds, and recording sets whether it is
  // running a recording. The returned reference lets a test unplug it or fail its reports later.
  SimLogger& addLogger(DeviceType type, int records = 100, bool recording = true) {
    SimLoggerOptions options;
    options.type = type;
    options.records = records;
    options.recording = recording;
    return backend.add(options);
  }
  // A blank logger connects but carries no parameter information, which makes connect warn and
  // show no lists.
  SimLogger& addBlankLogger(DeviceType type) {
    SimLoggerOptions options;
    options.type = type;
    options.blank = true;
    return backend.add(options);
  }
  // Connects and forgets what the connection showed.
  void connect() {
    // An ASSERT inside a void helper returns only from this helper, so a failed connect still lets
    // the calling test run on and report its own failures.
    ASSERT_TRUE(controller.connect());
    ui.clear();
  }

  // Members are built in declaration order: the zone guard must exist before the link computes its
  // zone, and the backend, link and controller hold references to the members above them, so
  // reordering breaks the setup.
  test::TzGuard zone_{"Asia/Shanghai"};  // before the link, which reads the zone
  ManualClock clock;
  SimBackend backend{clock};
  // The link's zone is fixed at construction from the guarded zone; for Asia/Shanghai it is -480
  // minutes, as SetClockSendsEachTypeItsClock asserts.
  LoggerLink link{backend, clock, ComputeTimeZoneMinutes(clock.nowSeconds())};
  ScriptedUi ui;
  RecordDocument document;
  InstrumentController controller{link, clock, ui, document, InstrumentSettings{}};
};

// With no logger, connect fails, the one warning is shown, the device type stays 0 and the last
// published status is disconnected.
TEST_F(InstrumentControllerTest, ConnectWithoutLoggerWarnsAndStaysDisconnected) {
  EXPECT_FALSE(controller.connect());
  EXPECT_EQ(ui.messages, (std::vector<Message>{{Message::Warning, "没发现有效设备!"}}));
  EXPECT_FALSE(controller.connected());
  EXPECT_EQ(controller.deviceType(), 0);
  EXPECT_EQ(controller.statusText(), "没发现设备");
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_FALSE(ui.statuses.back().connected);
}

// Connect reads both parameter blocks and shows them Current first, then Recording, before the
// status turns connected with comm ok.
TEST_F(InstrumentControllerTest, ConnectReadsBothBlocksAndReportsTheLogger) {
  SimLogger& logger = addLogger(5);
  EXPECT_TRUE(controller.connect());

  EXPECT_EQ(ui.messages, (std::vector<Message>{{Message::Information, "连接到设备."}}));
  EXPECT_EQ(ui.instrumentViewShown, 1);
  EXPECT_TRUE(ui.choices.empty());  // a single logger is taken without asking
  EXPECT_EQ(controller.deviceType(), 5);
  EXPECT_TRUE(controller.commOk());
  EXPECT_TRUE(controller.liveValid());
  EXPECT_EQ(controller.currentParams().bytes, logger.currentParams().bytes);
  EXPECT_EQ(controller.recordingParams().bytes, logger.recordingParams().bytes);
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].list, ParamList::Current);
  EXPECT_EQ(ui.shown[1].list, ParamList::Recording);
  EXPECT_FALSE(ui.shown[0].empty || ui.shown[1].empty);
  ASSERT_FALSE(ui.statuses.empty());
  const InstrumentStatus last = ui.statuses.back();
  EXPECT_TRUE(last.connected && last.commOk);
  EXPECT_EQ(last.deviceType, 5);
  EXPECT_EQ(controller.statusText(), "QuorA4Meter:连接<联机>");
}

// Choice -1 acts as a cancelled picker: the two loggers were offered and the same no-device
// warning follows. Choice 1 then picks the second logger, type 8.
TEST_F(InstrumentControllerTest, SeveralLoggersAskAndACancelledChoiceConnectsNone) {
  addLogger(1);
  addLogger(8);
  ui.choice = -1;
  EXPECT_FALSE(controller.connect());
  ASSERT_EQ(ui.choices.size(), 1u);
  EXPECT_EQ(ui.choices[0].size(), 2u);
  EXPECT_EQ(ui.texts(Message::Warning), std::vector<std::string>{"没发现有效设备!"});
  EXPECT_FALSE(controller.connected());

  ui.choice = 1;
  EXPECT_TRUE(controller.connect());
  EXPECT_EQ(controller.deviceType(), 8);
}

// After the chosen logger is unplugged the other one takes its backend index; the controller must
// not talk to it, so both commands fail quietly and the other logger keeps recording.
TEST_F(InstrumentControllerTest, UnpluggedLoggersIndexDoesNotReachTheNextLogger) {
  SimLogger& chosen = addLogger(1);
  SimLogger& other = addLogger(5);
  ui.choice = 0;
  connect();
  chosen.unplug();  // the other logger now has the chosen one's index
  EXPECT_FALSE(controller.refresh());
  EXPECT_FALSE(controller.stopRecording());
  EXPECT_TRUE(ui.messages.empty());  // no question about stopping the other logger
  EXPECT_TRUE(other.isRecording());
  EXPECT_FALSE(controller.commOk());
  // The controller stays connected with comm not ok, so a replug lets refresh find the chosen type
  // 1 logger again.
  EXPECT_TRUE(controller.connected());

  chosen.replug();
  EXPECT_TRUE(controller.refresh());
  EXPECT_EQ(controller.deviceType(), 1);
}

// Each case is a scripted backend whose single enumeration reports a failure: a failure flagged
// true gives the in-use warning, and a failure text is appended to the no-device warning after a
// newline.
TEST_F(InstrumentControllerTest, ConnectTellsWhyNoLoggerCouldBeListed) {
  test::Script script;
  const struct {
    HidFailure failure;
    const char* warning;
  } cases[] = {
      {{true, ""}, "记录仪正被另一个程序使用,请稍后再试!"},
      {{false, "unix:/s: Connection refused"}, "没发现有效设备!\nunix:/s: Connection refused"},
      {{false, ""}, "没发现有效设备!"},
  };
  for (const auto& c : cases) {
    // A separate link, UI and controller per case keep the fixture's simulated backend out of
    // these scripted runs.
    test::ScriptedBackend scripted(script, {{std::nullopt, true, c.failure}});
    LoggerLink scriptedLink(scripted, clock, 0);
    ScriptedUi scriptedUi;
    InstrumentController scriptedController(scriptedLink, clock, scriptedUi, document,
                                            InstrumentSettings{});
    EXPECT_FALSE(scriptedController.connect());
    EXPECT_EQ(scriptedUi.messages, (std::vector<Message>{{Message::Warning, c.warning}}));
  }
}

// The listed logger cannot be opened: connect only identifies it, so the open error first shows up
// on refresh and stays readable as the link failure text.
TEST_F(InstrumentControllerTest, FailedOpenLeavesItsReasonForTheCommand) {
  test::Script script;
  test::ScriptedBackend scripted(script,
                                 {{"QuorA1", false, {false, "/dev/hidraw3: Permission denied"}}});
  LoggerLink scriptedLink(scripted, clock, 0);
  ScriptedUi scriptedUi;
  InstrumentController scriptedController(scriptedLink, clock, scriptedUi, document,
                                          InstrumentSettings{});
  EXPECT_TRUE(scriptedController.connect());  // identification does not open the logger
  EXPECT_FALSE(scriptedController.refresh());
  EXPECT_EQ(scriptedController.linkFailureText(), "/dev/hidraw3: Permission denied");
}

// The missing-parameter warning comes before the connect message, and no parameter lists are
// shown.
TEST_F(InstrumentControllerTest, NewLoggerWithoutParametersWarns) {
  addBlankLogger(1);
  EXPECT_TRUE(controller.connect());
  EXPECT_EQ(ui.messages,
            (std::vector<Message>{{Message::Warning, "仪器没有参数信息,可能是一台新用的设备!"},
                                  {Message::Information, "连接到设备."}}));
  EXPECT_TRUE(controller.commOk());
  EXPECT_TRUE(ui.shown.empty());
}

// A logger of the family whose model matches no model string connects as device type 0
// and is read live, but its parameters and records have no known layout: reading,
// writing and downloading say so, naming the product string, and touch nothing.
TEST_F(InstrumentControllerTest, UnknownModelIsConnectedButNotReadWrittenOrDownloaded) {
  // Type 1 with a product string that matches no model; the refusal below shows that string in
  // upper case.
  SimLoggerOptions options;
  options.type = 1;
  options.productString = "QuorZ9 Data Logger";
  SimLogger& logger = backend.add(options);
  EXPECT_TRUE(controller.connect());
  EXPECT_EQ(ui.messages, (std::vector<Message>{{Message::Information, "连接到设备."}}));
  EXPECT_EQ(controller.deviceType(), 0);
  EXPECT_TRUE(controller.commOk());
  EXPECT_TRUE(controller.liveValid());
  EXPECT_TRUE(ui.shown.empty());
  ui.clear();

  bool edited = false;
  ui.editor = [&edited](ParamBlock&) { return edited = true; };
  EXPECT_FALSE(controller.readParams());
  EXPECT_FALSE(controller.setParams());
  EXPECT_FALSE(controller.receiveData());
  EXPECT_EQ(controller.download(), DownloadResult::NotStarted);
  const Message refusal = {
      Message::Warning, "不认识这台仪器的型号(QUORZ9 DATA LOGGER),不能读写它的参数或下载它的数据!"};
  // One identical refusal per command: readParams, setParams, receiveData and download each warn
  // once.
  EXPECT_EQ(ui.messages, std::vector<Message>(4, refusal));
  EXPECT_FALSE(edited);
  EXPECT_TRUE(ui.shown.empty());
  // The progress total remains -1 and the editor was never called, so the download and the write
  // never started.
  EXPECT_EQ(ui.progressTotal, -1);
  EXPECT_FALSE(controller.downloadPending());
  EXPECT_TRUE(logger.isRecording());  // the download did not stop it
  EXPECT_TRUE(controller.connected());
  EXPECT_TRUE(controller.commOk());
}

// Without a recording, readParams shows an empty Recording list first and the filled Current list
// second, the reverse of the connect order.
TEST_F(InstrumentControllerTest, LoggerWithoutRecordingShowsAnEmptyRecordingList) {
  addLogger(1, 0, false);  // holds its settings only
  connect();
  EXPECT_TRUE(controller.readParams());
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].list, ParamList::Recording);
  EXPECT_TRUE(ui.shown[0].empty);
  EXPECT_EQ(ui.shown[1].list, ParamList::Current);
  EXPECT_FALSE(ui.shown[1].empty);
}

// With report 6 failing, readParams fails silently and shows nothing. The live read had already
// succeeded, so comm stays ok, while the link is closed and the controller stays connected.
TEST_F(InstrumentControllerTest, FailedCurrentBlockSkipsTheRecordingBlockSilently) {
  SimLogger& logger = addLogger(1);
  connect();
  logger.failReport(6);
  EXPECT_FALSE(controller.readParams());
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(controller.commOk());  // the live read succeeded
  EXPECT_FALSE(link.isOpen());
  EXPECT_TRUE(controller.connected());
}

// The simulated logger sends its next parameter packets swapped; the read block still matches the
// logger's byte for byte.
TEST_F(InstrumentControllerTest, ParameterPacketsOutOfOrderAreReassembled) {
  SimLogger& logger = addLogger(6);
  connect();
  logger.swapNextParamPackets();
  EXPECT_TRUE(controller.readParams());
  EXPECT_EQ(controller.currentParams().bytes, logger.currentParams().bytes);
}

// One failed transfer makes refresh fail quietly: comm ok clears, parameter writes are disabled
// but refresh stays enabled, and the status text switches to the offline form.
TEST_F(InstrumentControllerTest, CommFailureClearsCommOkAndTheNextReadReopens) {
  SimLogger& logger = addLogger(8);
  connect();
  EXPECT_EQ(controller.commandEnabled(cmd::kSetParams), true);
  logger.failNextTransfers(1);
  EXPECT_FALSE(controller.refresh());
  EXPECT_FALSE(controller.commOk());
  EXPECT_EQ(controller.commandEnabled(cmd::kSetParams), false);
  EXPECT_EQ(controller.commandEnabled(cmd::kRefresh), true);
  EXPECT_EQ(controller.statusText(), "QuorG5Meter:连接<未联机>");
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_FALSE(ui.statuses.back().commOk);
  EXPECT_TRUE(ui.messages.empty());

  // The next refresh reopens the link and restores comm ok.
  EXPECT_TRUE(controller.refresh());
  EXPECT_TRUE(controller.commOk());
}

// Disconnect clears connected and comm ok but keeps the last device type, and the status text
// returns to the no-device text.
TEST_F(InstrumentControllerTest, DisconnectKeepsTheTypeAndDisablesTheCommands) {
  addLogger(3);
  connect();
  controller.disconnect();
  EXPECT_FALSE(controller.connected());
  EXPECT_FALSE(controller.commOk());
  EXPECT_EQ(controller.deviceType(), 3);
  EXPECT_EQ(controller.statusText(), "没发现设备");
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_FALSE(ui.statuses.back().connected);

  // Every command but connect does nothing now.
  EXPECT_FALSE(controller.setClock());
  EXPECT_FALSE(controller.stopRecording());
  EXPECT_FALSE(controller.receiveData());
  EXPECT_FALSE(controller.refresh());
  EXPECT_TRUE(ui.messages.empty());
}

// Each row lists whether a command is enabled while disconnected, connected without comm, and
// connected with comm; stop recording is enabled in all three states.
TEST_F(InstrumentControllerTest, EnablingRulesFollowConnectionAndCommOk) {
  struct Rule {
    int id;
    bool disconnected, connectedNoComm, connectedComm;
  };
  const Rule rules[] = {
      {cmd::kConnect, true, false, false},   {cmd::kDisconnect, false, true, true},
      {cmd::kReadParams, false, true, true}, {cmd::kSetParams, false, false, true},
      {cmd::kSetClock, false, true, true},   {cmd::kReceiveData, false, true, true},
      {cmd::kRefresh, false, true, true},    {cmd::kStopRecording, true, true, true},
  };
  // The pointer to member picks one state column, so the same table is checked at each stage.
  auto expectRules = [this, &rules](bool Rule::*state) {
    for (const Rule& r : rules) {
      EXPECT_EQ(controller.commandEnabled(r.id), r.*state) << r.id;
    }
  };
  // An id outside the instrument commands yields no answer at all, distinct from disabled.
  EXPECT_EQ(controller.commandEnabled(57601), std::nullopt);  // not an instrument command
  SimLogger& logger = addLogger(1);
  expectRules(&Rule::disconnected);
  // Failing report 5 makes the live read inside connect fail, giving the connected but not comm ok
  // state.
  logger.failReport(5);  // the connection's live read fails
  connect();
  ASSERT_FALSE(controller.commOk());
  expectRules(&Rule::connectedNoComm);
  ASSERT_TRUE(controller.refresh());
  expectRules(&Rule::connectedComm);
}

// A recording logger is refused before any clock report is sent, so the failing report never
// shows; only the recording warning appears.
TEST_F(InstrumentControllerTest, SetClockIsRefusedWhileRecording) {
  SimLogger& logger = addLogger(1, 100, true);
  connect();
  logger.failReport(1);  // a clock report would fail and say so
  EXPECT_FALSE(controller.setClock());
  EXPECT_EQ(ui.messages,
            (std::vector<Message>{{Message::Warning, "仪器正在做采样记录工作,不能更新时钟!"}}));
}

// A logger that is not recording does try the clock report, and its failure gives the
// communication warning.
TEST_F(InstrumentControllerTest, SetClockFailureWarns) {
  SimLogger& logger = addLogger(1, 100, false);
  connect();
  logger.failReport(1);
  EXPECT_FALSE(controller.setClock());
  EXPECT_EQ(ui.messages, (std::vector<Message>{{Message::Warning, "通讯出错，不能校正仪器时钟!"}}));
}

// Types 2, 7, 8 and 11 keep local clock time; 7, 8 and 11 also take the zone.
TEST_F(InstrumentControllerTest, SetClockSendsEachTypeItsClock) {
  // Zone -480 gives a worked case: a local clock type ends at now + 28800 seconds, while the
  // others end at now.
  const int16_t zone = link.timeZoneMinutes();
  ASSERT_EQ(zone, -480);  // Asia/Shanghai
  for (DeviceType type : {1, 2, 6, 7, 8, 11}) {
    SCOPED_TRACE(type);
    SimLogger& logger = addLogger(type, 10, false);
    // Put the logger's clock and zone off first.
    std::array<uint8_t, kReportBufferSize> report{};
    report[0] = 1;
    report[4] = 100;
    // Loggers pile up across iterations, so the newest one is at size() - 1, and the choice below
    // picks it.
    ASSERT_TRUE(backend.open(backend.size() - 1)->setOutputReport(report.data(), 64));
    ASSERT_NE(logger.loggerClock(), clock.nowSeconds());

    ui.choice = backend.size() - 1;
    connect();
    EXPECT_TRUE(controller.setClock());
    EXPECT_EQ(ui.texts(Message::Information), std::vector<std::string>{"校正仪器时钟OK."});
    const bool local = KeepsLocalClockTime(type);
    EXPECT_EQ(logger.loggerClock(), clock.nowSeconds() - (local ? zone * 60 : 0));
    if (local) {
      EXPECT_EQ(logger.timeZoneMinutes(), zone);
    }
    // Disconnecting lets the next iteration connect to its own new logger.
    controller.disconnect();
  }
}

// Answers are consumed per question: a no leaves the logger recording, a yes stops it and allows
// auto refresh again.
TEST_F(InstrumentControllerTest, StopRecordingAsksAndStops) {
  SimLogger& logger = addLogger(4, 100, true);
  connect();
  ui.answers = {false};
  EXPECT_FALSE(controller.stopRecording());
  EXPECT_EQ(ui.messages, (std::vector<Message>{{Message::Question, "要停止记录数据吗?"}}));
  EXPECT_TRUE(logger.isRecording());

  ui.clear();
  ui.answers = {true};
  EXPECT_TRUE(controller.stopRecording());
  EXPECT_FALSE(logger.isRecording());
  EXPECT_TRUE(controller.autoRefreshAllowed());

  ui.clear();
  // A stopped logger gets a warning instead of a question.
  EXPECT_FALSE(controller.stopRecording());
  EXPECT_EQ(ui.messages,
            (std::vector<Message>{{Message::Warning, "没有进行记录数据,不需要停止!"}}));
}

// The live read happens before the question, so its failure ends the command with no message, comm
// ok cleared and the logger still recording.
TEST_F(InstrumentControllerTest, StopRecordingWithFailedLiveReadClearsCommOk) {
  SimLogger& logger = addLogger(4, 100, true);
  connect();
  logger.failReport(5);
  EXPECT_FALSE(controller.stopRecording());
  EXPECT_FALSE(controller.commOk());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(logger.isRecording());
}

// With zero stored records the download is refused before asking, and nothing is armed.
TEST_F(InstrumentControllerTest, ReceiveDataIsRefusedWithoutStoredRecords) {
  addLogger(1, 0, false);
  connect();
  EXPECT_FALSE(controller.receiveData());
  EXPECT_EQ(ui.messages, (std::vector<Message>{{Message::Warning, "没有数据记录,不能下载!"}}));
  EXPECT_FALSE(controller.downloadPending());
}

// receiveData only asks and arms; the download itself runs in onDownloadTimer, which does nothing
// while unarmed.
TEST_F(InstrumentControllerTest, ReceiveDataConfirmsBeforeArmingTheDownloadTimer) {
  addLogger(1, 45, false);
  connect();
  ui.answers = {false};
  EXPECT_FALSE(controller.receiveData());
  EXPECT_EQ(ui.messages, (std::vector<Message>{{Message::Question, "确定要下载数据吗?"}}));
  EXPECT_FALSE(controller.downloadPending());
  EXPECT_EQ(controller.onDownloadTimer(), DownloadResult::NotStarted);
  EXPECT_EQ(ui.progressTotal, -1);

  ui.answers = {true};
  EXPECT_TRUE(controller.receiveData());
  EXPECT_TRUE(controller.downloadPending());
  // Without a save path the download ends Cancelled and disarms, yet the progress total was
  // already set to the 45 stored records.
  ui.savePath.reset();
  EXPECT_EQ(controller.onDownloadTimer(), DownloadResult::Cancelled);
  EXPECT_FALSE(controller.downloadPending());
  EXPECT_EQ(ui.progressTotal, 45);
}

// A read is detected by growth in the UI's live change count; with a 3 s interval the 16 ticks
// yield three reads exactly 3000 ms apart.
TEST_F(InstrumentControllerTest, LiveTimerReadsAtTheChosenInterval) {
  addLogger(2);
  connect();
  controller.setReadParamInterval(3);
  std::vector<int64_t> readsAt;
  for (int tick = 0; tick < 16; ++tick) {
    const int before = ui.liveChanges;
    controller.onLiveTimer();
    if (ui.liveChanges > before) readsAt.push_back(clock.elapsedMs());
    clock.advanceMs(InstrumentController::kLiveTimerMs);
  }
  ASSERT_EQ(readsAt.size(), 3u);
  EXPECT_EQ(readsAt[1] - readsAt[0], 3000);
  EXPECT_EQ(readsAt[2] - readsAt[1], 3000);

  // A new interval makes the next tick read at once.
  controller.setReadParamInterval(5);
  const int before = ui.liveChanges;
  controller.onLiveTimer();
  EXPECT_EQ(ui.liveChanges, before + 1);
}

// While disconnected the live timer neither reads nor publishes a status.
TEST_F(InstrumentControllerTest, LiveTimerSetsCommOkAndIsIdleWhileDisconnected) {
  SimLogger& logger = addLogger(1);
  controller.onLiveTimer();
  EXPECT_EQ(ui.liveChanges, 0);
  EXPECT_TRUE(ui.statuses.empty());

  connect();
  // Each 5 s advance makes the tick due; the failed transfer clears comm ok with exactly one
  // status, and the next tick's successful read sets it again.
  logger.failNextTransfers(1);
  clock.advanceMs(5000);
  controller.onLiveTimer();
  EXPECT_FALSE(controller.commOk());
  ASSERT_EQ(ui.statuses.size(), 1u);
  clock.advanceMs(5000);
  controller.onLiveTimer();
  EXPECT_TRUE(controller.commOk());
}

// The backend's own unplug and replug events, handed on as they come.
TEST_F(InstrumentControllerTest, UnplugClosesAndReplugReconnects) {
  SimLogger& logger = addLogger(7);
  connect();
  const std::string path = link.devicePath();
  ASSERT_FALSE(path.empty());
  auto deliverEvents = [&] {
    for (const DeviceEvent& event : backend.takeDeviceEvents()) controller.onDeviceChange(event);
  };

  controller.onDeviceChange({false, "sim:other"});
  EXPECT_TRUE(link.isOpen());

  // Unplug closes the link but keeps the controller connected and silent, so the replug event can
  // reconnect it with the usual connect message.
  logger.unplug();
  deliverEvents();
  EXPECT_FALSE(link.isOpen());
  EXPECT_TRUE(controller.connected());
  EXPECT_TRUE(ui.messages.empty());

  logger.replug();
  deliverEvents();
  EXPECT_EQ(ui.texts(Message::Information), std::vector<std::string>{"连接到设备."});
  EXPECT_TRUE(controller.connected());
  EXPECT_TRUE(controller.commOk());
  EXPECT_TRUE(link.isOpen());
}

// With the controller disconnected, even an arrival on the old path does not reconnect.
TEST_F(InstrumentControllerTest, ArrivalWhileDisconnectedChangesNothing) {
  addLogger(7);
  connect();
  const std::string path = link.devicePath();
  controller.disconnect();
  ui.clear();
  controller.onDeviceChange({true, path});
  EXPECT_FALSE(controller.connected());
  EXPECT_TRUE(ui.messages.empty());
}

// Without an editor the write counts as cancelled; with an edit but report 2 failing, the write
// fails silently and the cached current block keeps its old bytes.
TEST_F(InstrumentControllerTest, SetParamsCancelledOrFailedChangesNothing) {
  SimLogger& logger = addLogger(1, 0, false);
  connect();
  const ParamBlock before = controller.currentParams();
  EXPECT_FALSE(controller.setParams());  // no editor: cancelled
  ui.editor = [](ParamBlock& p) {
    p.setU8(param::kAddress, 7);
    return true;
  };
  logger.failReport(2);
  EXPECT_FALSE(controller.setParams());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(controller.currentParams().bytes, before.bytes);
  EXPECT_TRUE(controller.autoRefreshAllowed());
}

// The edit sets start mode 0: after the erase question the logger waits for its button, the
// recording block stays as it was, and the setting time written is the clock's now.
TEST_F(InstrumentControllerTest, SetParamsWithManualStartKeepsTheRecordingBlock) {
  SimLogger& logger = addLogger(4);
  connect();
  const ParamBlock recording = controller.recordingParams();
  ui.editor = [](ParamBlock& p) {
    p.setU8(param::kStartMode, 0);
    return true;
  };
  clock.advanceMs(10'000);
  EXPECT_TRUE(controller.setParams());
  EXPECT_EQ(
      ui.messages,
      (std::vector<Message>{
          {Message::Question,
           "仪器中有100条记录尚未下载，设置参数后这些记录将被清除。确定要继续吗?"},
          {Message::Information, "如要开始记录数据，请按测试仪上的按钮一次，将进行数据测量."}}));
  EXPECT_EQ(controller.recordingParams().bytes, recording.bytes);
  EXPECT_EQ(controller.currentParams().u32(param::kSettingTime), clock.nowSeconds());
  EXPECT_TRUE(logger.waitingForButton());
}

// A write starts a new recording, which clears the stored records: while the logger
// holds any, the user is asked first, and a cancel writes nothing.
TEST_F(InstrumentControllerTest, SetParamsAsksBeforeClearingStoredRecords) {
  // The question carries the stored record count, here 120.
  const std::string question =
      "仪器中有120条记录尚未下载，设置参数后这些记录将被清除。确定要继续吗?";
  SimLogger& logger = addLogger(1, 120, false);
  connect();
  const ParamBlock current = logger.currentParams();
  int edits = 0;
  ui.editor = [&edits](ParamBlock& p) {
    ++edits;
    p.setU8(param::kAddress, 9);
    p.setU8(param::kStartMode, 1);
    return true;
  };

  // Declining ends the command before the editor opens, so the logger keeps its parameters and its
  // 120 records.
  ui.answers = {false};
  EXPECT_FALSE(controller.setParams());
  EXPECT_EQ(ui.messages, (std::vector<Message>{{Message::Question, question}}));
  EXPECT_EQ(edits, 0) << "the dialog does not open";
  EXPECT_EQ(logger.currentParams().bytes, current.bytes);
  EXPECT_EQ(logger.storedRecordCount(), 120);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(controller.autoRefreshAllowed());

  ui.clear();
  // Accepting writes the edit and starts a new recording, which clears the stored records.
  ui.answers = {true};
  EXPECT_TRUE(controller.setParams());
  EXPECT_EQ(ui.messages,
            (std::vector<Message>{{Message::Question, question},
                                  {Message::Information, "测试仪正在进行数据测量..."}}));
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(logger.currentParams().u8(param::kAddress), 9);
  EXPECT_EQ(logger.storedRecordCount(), 0);

  // The new recording holds nothing yet: the dialog opens at once.
  ui.clear();
  EXPECT_TRUE(controller.setParams());
  EXPECT_TRUE(ui.texts(Message::Question).empty());
  EXPECT_EQ(edits, 2);
}

// The count is read when the command starts, not taken from the last periodic read;
// a failed read ends the command before anything is asked.
TEST_F(InstrumentControllerTest, SetParamsCountsTheStoredRecordsAfresh) {
  // The logger starts with no records, so no erase question is pending; five simulated minutes
  // then add stored records.
  SimLogger& logger = addLogger(4, 0, true);
  connect();
  ASSERT_EQ(controller.eraseQuestion(), "");
  clock.advanceMs(5 * 60'000);  // a record a minute
  const int stored = logger.storedRecordCount();
  ASSERT_GT(stored, 0);
  int edits = 0;
  ui.editor = [&edits](ParamBlock&) {
    ++edits;
    return true;
  };

  // Failing report 5 makes the fresh count read fail: nothing is asked, the editor is not opened
  // and comm ok clears.
  logger.failReport(5);
  EXPECT_FALSE(controller.setParams());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(controller.commOk());
  EXPECT_EQ(edits, 0);

  // The next attempt reads the count afresh, asks with that count, and keeps the question text
  // available through eraseQuestion.
  ui.answers = {false};
  EXPECT_FALSE(controller.setParams());
  EXPECT_TRUE(controller.commOk());
  const std::string question =
      Format("仪器中有%d条记录尚未下载，设置参数后这些记录将被清除。确定要继续吗?", stored);
  EXPECT_EQ(ui.texts(Message::Question), std::vector<std::string>{question});
  EXPECT_EQ(controller.eraseQuestion(), question);
  EXPECT_EQ(edits, 0);
  EXPECT_TRUE(logger.isRecording());
}

// Every field the host writes comes back unchanged from the logger, for each type's
// byte order. The logger's own fields (start time, count, alarm flags, type 2 wrap
// count, type 10 firmware version) and the words at 81 to 86 that types 1, 3, 4 and 5
// send in host order but receive swapped are left out.
TEST_F(InstrumentControllerTest, WrittenParametersReadBackForEveryType) {
  // Each type gets its own logger; the choice picks the newest and the disconnect at the end frees
  // the controller for the next one.
  for (DeviceType type = kFirstDeviceType; type <= kLastDeviceType; ++type) {
    SCOPED_TRACE(type);
    addLogger(type, 50, true);
    ui.choice = backend.size() - 1;
    connect();
    ui.editor = [type](ParamBlock& p) {
      // Each byte is set from its offset, wrapping modulo 256: offset 10 holds 71 and offset 37
      // holds 260 - 256 = 4.
      for (size_t i = 0; i < ParamBlock::kSize; ++i) p.bytes[i] = static_cast<uint8_t>(i * 7 + 1);
      p.setMeasurementName("测量");
      if (type == 2) p.setU16(param::kConfiguredCount, 1000);
      p.setU8(param::kIntervalUnit, 0);
      p.setU8(param::kStartMode, 1);
      return true;
    };
    ASSERT_TRUE(controller.setParams());
    EXPECT_EQ(ui.texts(Message::Information),
              std::vector<std::string>{"测试仪正在进行数据测量..."});
    const ParamBlock written = controller.currentParams();
    // After the write the recording block equals the written current block.
    EXPECT_EQ(controller.recordingParams().bytes, written.bytes);

    ui.clear();
    ASSERT_TRUE(controller.readParams());
    ASSERT_EQ(ui.shown.size(), 2u);
    ASSERT_EQ(ui.shown[0].list, ParamList::Current);
    const ParamBlock& read = ui.shown[0].block;
    EXPECT_EQ(controller.currentParams().bytes, read.bytes);
    std::vector<size_t> compared;
    // Compared offsets: all below the start time, 79 and 80 for gas limit types, and the tail from
    // 81, which begins at 87 for types 1, 3, 4 and 5 and at 83 for type 2, and excludes 83 and 84
    // for type 10.
    for (size_t i = 0; i < param::kStartTime; ++i) compared.push_back(i);
    if (HasGasLimit(type)) compared.insert(compared.end(), {79, 80});
    const bool hostOrderTail = type == 1 || type == 3 || type == 4 || type == 5;
    for (size_t i = 81; i < ParamBlock::kSize; ++i) {
      if (hostOrderTail && i < 87) continue;
      if (type == 2 && i < 83) continue;
      if (type == 10 && (i == 83 || i == 84)) continue;
      compared.push_back(i);
    }
    for (size_t i : compared) EXPECT_EQ(read.bytes[i], written.bytes[i]) << "offset " << i;
    controller.disconnect();
  }
}

}  // namespace
}  // namespace quor
