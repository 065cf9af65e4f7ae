// The record download: counting, progress, pacing, saving, decoding and failures,
// against simulated loggers.
#include "link/instrument/download.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

#include "browser/tz_guard.h"
#include "link/instrument/instrument_controller.h"
#include "link/protocol/logger_link.h"
#include "model/record_set.h"
#include "scripted_ui.h"
#include "sim/record_generator.h"
#include "sim/sim_backend.h"
#include "sim/sim_logger.h"

namespace quor {
namespace {

using test::Message;
using test::ScriptedUi;

// A manual clock that also notes every wait.
class RecordingClock final : public Clock {
 public:
  int64_t nowSeconds() const override { return inner.nowSeconds(); }
  int64_t elapsedMs() const override { return inner.elapsedMs(); }
  // Each requested wait is noted before it reaches the manual clock, so the tests can compare the
  // whole pacing sequence.
  void waitMs(int ms) override {
    waits.push_back(ms);
    inner.waitMs(ms);
  }
  ManualClock inner;
  std::vector<int> waits;
};

// Sets only the stored count, the configured count and word 81, the words the count cases vary;
// the wraps argument goes into word 81.
ParamBlock RecordingBlock(int stored, uint16_t configured = 100, uint16_t wraps = 0) {
  ParamBlock p;
  p.setU16(param::kStoredCount, static_cast<uint16_t>(stored));
  p.setU16(param::kConfiguredCount, configured);
  p.setU16(param::kWord81, wraps);
  return p;
}

TEST(PlanDownloadTest, CountsRecordsAndBlocks) {
  struct Case {
    DeviceType type;
    ParamBlock block;
    int count, per, blocks, lastBlockRecords;
  };
  // 45 records of type 1 go 20 per block into 3 blocks, the last holding 45 − 40 = 5. 1000 of type
  // 4 at 30 per block give 34 blocks, and 33 × 30 = 990 leaves 10. A circular type 2 with word 81
  // at 1 counts 21378 records in 1069 blocks with 18 in the last, while word 81 at 0 keeps the 84
  // stored. 40000 of type 4 is cut to 32512, and 1083 × 30 = 32490 leaves 22.
  const Case cases[] = {
      {1, RecordingBlock(45), 45, 20, 3, 5},
      {6, RecordingBlock(6), 6, 6, 1, 6},
      {4, RecordingBlock(1000), 1000, 30, 34, 10},
      {5, RecordingBlock(24), 24, 12, 2, 12},
      {2, RecordingBlock(84, param::kCircular, 1), 21378, 20, 1069, 18},
      {2, RecordingBlock(84, param::kCircular, 0), 84, 20, 5, 4},
      {4, RecordingBlock(40000), 32512, 30, 1084, 22},  // limited to the capacity
      {1, RecordingBlock(0), 0, 20, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const DownloadPlan plan = PlanDownload(c.block, c.type);
    EXPECT_EQ(plan.count, c.count);
    EXPECT_EQ(plan.per, c.per);
    EXPECT_EQ(plan.blocks, c.blocks);
    // With zero records there is no block, so no last block size is asked for.
    if (plan.blocks > 0) {
      EXPECT_EQ(BlockRecords(plan, plan.blocks - 1), c.lastBlockRecords);
    }
  }
}

TEST(PlanDownloadTest, PercentIsRoundedAndKeptWithinOneToHundred) {
  // Percents round half up: 20/45 is 44.4 so 44, 40/45 is 88.9 so 89, and 199/200 is 99.5 so 100.
  // A result of 0, as for 1/1000 or 1/201, is raised to 1.
  EXPECT_EQ(ProgressText(20, 45), "44%(20/45)");
  EXPECT_EQ(ProgressText(40, 45), "89%(40/45)");
  EXPECT_EQ(ProgressText(1, 1000), "1%(1/1000)");  // 0.6 is raised to 1
  EXPECT_EQ(ProgressPercent(1, 201), 1);
  EXPECT_EQ(ProgressPercent(199, 200), 100);  // 99.5 + 0.5
  // The wait between blocks shrinks as the block count grows (800 ms for 3 blocks, 88 for 34, 10
  // for 1069). The true argument gives 100 ms, the wait the download tests see after their last
  // block.
  EXPECT_EQ(PacingWaitMs(3, false), 800);
  EXPECT_EQ(PacingWaitMs(34, false), 88);
  EXPECT_EQ(PacingWaitMs(1069, false), 10);
  EXPECT_EQ(PacingWaitMs(3, true), 100);
}

// 2021-06-10 00:00:00 in Asia/Shanghai, still 2021-06-09 in UTC.
constexpr uint32_t kShanghaiMidnight = 1623254400;

TEST(ProposedRecordFileNameTest, JoinsNumberNameAndLocalDateWithSafeCharacters) {
  // TzGuard puts the process in Shanghai time, so the date comes from the local zone: midnight
  // there is the 10th, and one second earlier is the 9th.
  const test::TzGuard tz("Asia/Shanghai");
  struct Case {
    std::string number, name;
    uint32_t start;
    std::string expected;
  };
  // Path and control characters, tab, DEL and U+0085 included, each become one '_'. Spaces are
  // trimmed at both ends but kept inside. A blank part is left out along with its separator, and
  // ".." passes unchanged.
  const Case cases[] = {
      {"QA0001", "仓库1", kShanghaiMidnight, "QA0001_仓库1_2021-06-10.QuorRec"},
      {"QA0001", "仓库1", kShanghaiMidnight - 1, "QA0001_仓库1_2021-06-09.QuorRec"},
      {"A/B:1", "冷库<3>|\"x\"?*\\", kShanghaiMidnight, "A_B_1_冷库_3___x_____2021-06-10.QuorRec"},
      {"N\x01", "a\tb\x7f\u0085", kShanghaiMidnight, "N__a_b___2021-06-10.QuorRec"},
      {"  7 ", " 仓库 A ", kShanghaiMidnight, "7_仓库 A_2021-06-10.QuorRec"},
      {"", "   ", kShanghaiMidnight, "2021-06-10.QuorRec"},
      {"..", "", kShanghaiMidnight, ".._2021-06-10.QuorRec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ParamBlock p;
    p.setInstrumentNumber(c.number);
    p.setMeasurementName(c.name);
    p.setU32(param::kStartTime, c.start);
    EXPECT_EQ(ProposedRecordFileName(p, 1), c.expected);
  }
}

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name holds the process id and the test name, so concurrent test processes and
    // separate tests don't share files.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("quor_download_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    ui.savePath = file("saved.QuorRec");
    controller.addListener(ui);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  // Adds a simulated logger, picks it as the last device of the backend and connects. The UI and
  // clock records are then cleared, so the checks see only what follows. The returned logger lets
  // a test inject faults.
  SimLogger& connectLogger(DeviceType type, int records, bool recording = false) {
    SimLoggerOptions options;
    options.type = type;
    options.records = records;
    options.recording = recording;
    SimLogger& logger = backend.add(options);
    ui.choice = backend.size() - 1;
    EXPECT_TRUE(controller.connect());
    ui.clear();
    clock.waits.clear();
    return logger;
  }

  // Receive data, confirmed, and the download timer's tick.
  DownloadResult download() {
    // The confirmation's output is cleared, so steps, positions and waits hold only what the timer
    // tick's download produced.
    EXPECT_TRUE(controller.receiveData());
    ui.clear();
    clock.waits.clear();
    return controller.onDownloadTimer();
  }

  // The logger's stored records, as bytes.
  static std::vector<uint8_t> StoredRecords(SimLogger& logger, int count) {
    const int size = GetRecordSize(logger.type());
    // Record i is written at offset i × size, where size comes from the logger's type.
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * size);
    for (int i = 0; i < count; ++i) logger.storedRecord(i, bytes.data() + i * size);
    return bytes;
  }
  std::vector<uint8_t> downloadedRecords(int count, DeviceType type) const {
    const uint8_t* records = document.recordSet().records();
    return {records, records + static_cast<size_t>(count) * GetRecordSize(type)};
  }

  // Members are built in declaration order and each takes the ones above it, so the clock must
  // come first and the controller last.
  RecordingClock clock;
  SimBackend backend{clock};
  LoggerLink link{backend, clock, ComputeTimeZoneMinutes(clock.nowSeconds())};
  ScriptedUi ui;
  RecordDocument document;
  InstrumentController controller{link, clock, ui, document, InstrumentSettings{1, 1, "DATA"}};

 private:
  std::filesystem::path dir_;
};

TEST_F(DownloadTest, ProgressTextsPositionsAndWaits) {
  struct Case {
    DeviceType type;
    int records;
    std::vector<std::string> texts;
    std::vector<int> positions;
    std::vector<int> waits;
  };
  // Type 1 with 45 records runs 3 blocks of 20, waiting 800 ms after the first two and 100 after
  // the last. Type 6 with 6 records is one block with only the final wait.
  const Case cases[] = {
      {1, 45, {"44%(20/45)", "89%(40/45)", "100%(45/45)"}, {40, 45, 45}, {800, 800, 100}},
      {6, 6, {"100%(6/6)"}, {6}, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    connectLogger(c.type, c.records);
    EXPECT_EQ(download(), DownloadResult::Saved);
    EXPECT_EQ(ui.progressText, "正在接收数据,请稍候...");
    EXPECT_EQ(ui.progressTotal, c.records);
    EXPECT_EQ(ui.steps, c.texts);
    EXPECT_EQ(ui.positions, c.positions);
    EXPECT_EQ(clock.waits, c.waits);
    EXPECT_EQ(ui.finishes, 1);
    // Disconnecting lets the next case's connectLogger make a fresh connection.
    controller.disconnect();
  }
}

TEST_F(DownloadTest, WaitsOnlyWhenThePercentChanges) {
  connectLogger(4, 1000);
  EXPECT_EQ(download(), DownloadResult::Saved);
  // 1000 records at 30 per block give 34 steps. The first wait is PacingWaitMs for 34 blocks, and
  // the last is the final 100.
  ASSERT_EQ(ui.steps.size(), 34u);
  ASSERT_FALSE(clock.waits.empty());
  EXPECT_EQ(clock.waits.front(), 88);
  EXPECT_EQ(clock.waits.back(), 100);

  // 1000 blocks show the percents 1 to 100, each change waits, and so does the last
  // block.
  connectLogger(1, 20000);
  EXPECT_EQ(download(), DownloadResult::Saved);
  EXPECT_EQ(ui.steps.size(), 1000u);
  // 20000 records at 20 per block give 1000 steps but only 101 waits, so blocks that leave the
  // rounded percent unchanged go on without waiting.
  EXPECT_EQ(clock.waits.size(), 101u);
  EXPECT_EQ(clock.waits.front(), 10);
}

// The saved file and the decoded table hold exactly the logger's records, for the
// record layout of every type.
TEST_F(DownloadTest, SavedFileHoldsTheLoggersRecords) {
  for (DeviceType type = kFirstDeviceType; type <= kLastDeviceType; ++type) {
    SCOPED_TRACE(type);
    const int records = 131;
    // The logger is left recording, so the download has to stop it before reading.
    SimLogger& logger = connectLogger(type, records, true);
    ui.savePath = file("type" + std::to_string(type) + ".QuorRec");
    const int64_t start = clock.nowSeconds();
    EXPECT_EQ(download(), DownloadResult::Saved);
    EXPECT_FALSE(logger.isRecording());  // the download stopped it
    EXPECT_TRUE(ui.messages.empty());

    const std::vector<uint8_t> expected = StoredRecords(logger, records);
    EXPECT_EQ(downloadedRecords(records, type), expected);
    RecordSet loaded;
    DeviceType loadedType = 0;
    // The file must load back with the same type, the header size plus the records' bytes, the
    // recording parameters, and a save time equal to the clock's seconds read before the download.
    ASSERT_TRUE(LoadRecordFile(*ui.savePath, loaded, loadedType));
    EXPECT_EQ(loadedType, type);
    EXPECT_EQ(loaded.validBytes, RecordSet::kHeaderSize + expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), loaded.records()));
    EXPECT_EQ(loaded.params().bytes, logger.recordingParams().bytes);
    EXPECT_EQ(loaded.saveTime(), start);

    // The document switches to the saved file, and the Recording parameter list is the last one
    // shown.
    EXPECT_TRUE(document.hasRecordSet());
    EXPECT_EQ(document.path(), *ui.savePath);
    EXPECT_EQ(document.table()->recordCount(), records);
    EXPECT_EQ(document.table()->deviceType, type);
    EXPECT_EQ(controller.recordingParams().bytes, logger.recordingParams().bytes);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().list, ParamList::Recording);
    controller.disconnect();
  }
}

TEST_F(DownloadTest, CircularRecordingOfType2DownloadsEveryPresentRecord) {
  // A full circular type 2 recording that wrapped once, so all 21378 records of the capacity are
  // fetched.
  SimLogger& logger = connectLogger(2, GetRecordCapacity(2), true);
  ASSERT_EQ(logger.recordingParams().u16(param::kConfiguredCount), param::kCircular);
  ASSERT_EQ(logger.recordingParams().u16(param::kWord81), 1);
  EXPECT_EQ(download(), DownloadResult::Saved);
  EXPECT_EQ(ui.progressTotal, 21378);
  EXPECT_EQ(ui.steps.size(), 1069u);
  EXPECT_EQ(ui.steps.back(), "100%(21378/21378)");
  EXPECT_EQ(clock.waits.front(), 10);
  // The file is 96 bytes plus 3 per type 2 record.
  EXPECT_EQ(std::filesystem::file_size(*ui.savePath), 96u + 3u * 21378u);
  EXPECT_EQ(downloadedRecords(21378, 2), StoredRecords(logger, 21378));
  EXPECT_EQ(document.table()->recordCount(), 21378);
}

TEST_F(DownloadTest, CircularRecordingWithoutWrapCountsTheStoredRecords) {
  SimLogger& logger = connectLogger(2, 10);
  // Reconfigures the logger for circular recording with this interval and start mode. 84.5 s of
  // manual time then pass, and the logger stores 84 records without wrapping.
  ui.editor = [](ParamBlock& p) {
    p.setU16(param::kConfiguredCount, param::kCircular);
    p.setU8(param::kIntervalValue, 1);
    p.setU8(param::kIntervalUnit, 0);
    p.setU8(param::kStartMode, 1);
    return true;
  };
  ASSERT_TRUE(controller.setParams());
  clock.inner.advanceMs(84'500);
  ASSERT_TRUE(logger.isRecording());
  EXPECT_EQ(download(), DownloadResult::Saved);
  // Without a wrap only the stored records count, not the capacity.
  EXPECT_EQ(ui.progressTotal, 84);
  EXPECT_EQ(downloadedRecords(84, 2), StoredRecords(logger, 84));
}

TEST_F(DownloadTest, FailedBlockWarnsAndSavesNothing) {
  SimLogger& logger = connectLogger(1, 200);
  // The report failure set at step 5 ends the download after six steps, before any save dialog
  // opens.
  ui.onStep = [&](int step) {
    if (step == 5) logger.failReport(8);
  };
  EXPECT_EQ(download(), DownloadResult::Failed);
  EXPECT_EQ(ui.messages, (std::vector<Message>{{Message::Warning, "下载出错!"}}));
  EXPECT_EQ(ui.steps.size(), 6u);
  EXPECT_EQ(ui.finishes, 1);
  EXPECT_TRUE(ui.initialPaths.empty());
  EXPECT_FALSE(document.hasRecordSet());  // what arrived is dropped
  EXPECT_EQ(document.recordSet().validBytes, 0u);
  EXPECT_EQ(document.table()->recordCount(), 0);
  // The link is closed, yet the controller stays connected and allows auto refresh again.
  EXPECT_FALSE(link.isOpen());
  EXPECT_TRUE(controller.connected());
  EXPECT_TRUE(controller.autoRefreshAllowed());
}

TEST_F(DownloadTest, UnplugDuringTheDownloadFailsAndAReplugLetsItRunAgain) {
  SimLogger& logger = connectLogger(5, 300, true);
  const std::string path = link.devicePath();
  // Unplugging at step 3 fails the download with one warning, and the removal event for that path
  // still leaves the controller connected.
  ui.onStep = [&](int step) {
    if (step == 3) logger.unplug();
  };
  EXPECT_EQ(download(), DownloadResult::Failed);
  EXPECT_EQ(ui.texts(Message::Warning), std::vector<std::string>{"下载出错!"});
  controller.onDeviceChange({false, path});
  EXPECT_TRUE(controller.connected());

  ui.onStep = nullptr;
  // After the replug and the arrival event for the same path, the download runs to the end and
  // saves all 300 records.
  logger.replug();
  controller.onDeviceChange({true, path});
  EXPECT_EQ(download(), DownloadResult::Saved);
  EXPECT_EQ(downloadedRecords(300, 5), StoredRecords(logger, 300));
}

TEST_F(DownloadTest, EmptyRepliesAreFetchedAgainUpToFourTimes) {
  struct Case {
    int emptyReplies;
    DownloadResult result;
  };
  for (const Case& c : {Case{3, DownloadResult::Saved}, Case{4, DownloadResult::Failed}}) {
    SCOPED_TRACE(c.emptyReplies);
    SimLogger& logger = connectLogger(7, 100);
    // From block 2 the logger answers with no data the given number of times. Three empty replies
    // are fetched again and the download succeeds. Four make it fail, with a warning naming the
    // device path and block 2.
    ui.onStep = [&](int step) {
      if (step == 2) logger.sendNoData(c.emptyReplies);
    };
    EXPECT_EQ(download(), c.result);
    if (c.result == DownloadResult::Saved) {
      EXPECT_EQ(downloadedRecords(100, 7), StoredRecords(logger, 100));
    } else {
      EXPECT_EQ(
          ui.texts(Message::Warning),
          std::vector<std::string>{"下载出错!\n" + link.devicePath() + ": 记录仪没有送来数据块 2"});
    }
    controller.disconnect();
  }
}

TEST_F(DownloadTest, SwappedParameterPacketsStillGiveTheRecordingBlock) {
  SimLogger& logger = connectLogger(8, 40);
  ASSERT_TRUE(controller.receiveData());
  // The next parameter packets arrive swapped, and the saved record set must still carry the
  // logger's recording parameters.
  logger.swapNextParamPackets();
  EXPECT_EQ(controller.onDownloadTimer(), DownloadResult::Saved);
  EXPECT_EQ(document.recordSet().params().bytes, logger.recordingParams().bytes);
}

TEST_F(DownloadTest, FailedStopEndsSilently) {
  SimLogger& logger = connectLogger(1, 40, true);
  ASSERT_TRUE(controller.receiveData());
  ui.clear();
  // The failure set before the tick hits the stop of the recording logger, so the download never
  // starts. No message appears, the progress total stays -1, auto refresh is allowed and nothing
  // is pending.
  logger.failReport(3);
  EXPECT_EQ(controller.onDownloadTimer(), DownloadResult::NotStarted);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.progressTotal, -1);
  EXPECT_TRUE(controller.autoRefreshAllowed());
  EXPECT_FALSE(controller.downloadPending());
}

TEST_F(DownloadTest, NotConnectedDownloadDoesNothing) {
  EXPECT_EQ(controller.download(), DownloadResult::NotStarted);
  EXPECT_EQ(ui.progressTotal, -1);
  EXPECT_TRUE(ui.messages.empty());
}

// The logger was stopped for the download: a cancelled save dialog asks before the
// records are dropped, and opens again until they are saved or given up.
TEST_F(DownloadTest, CancelledSaveAsksAndOpensTheDialogAgain) {
  connectLogger(3, 60);
  // The first two save dialogs are cancelled and the third uses ui.savePath. The download is
  // confirmed, then giving up is refused after each cancel, so three dialogs open and the question
  // is asked twice.
  ui.saveAnswers = {std::nullopt, std::nullopt};
  ui.answers = {true, false, false};  // the download confirmed, then not given up twice
  EXPECT_EQ(download(), DownloadResult::Saved);
  const Message ask{Message::Question, "数据尚未保存，确定放弃吗?"};
  EXPECT_EQ(ui.messages, (std::vector<Message>{ask, ask}));
  EXPECT_EQ(ui.initialPaths.size(), 3u);
  EXPECT_TRUE(document.hasRecordSet());
  EXPECT_EQ(document.path(), *ui.savePath);
  EXPECT_EQ(document.table()->recordCount(), 60);
}

TEST_F(DownloadTest, CancelledSaveGivenUpLeavesTheDocumentAsItWas) {
  connectLogger(3, 60);
  const ParamBlock recordingBefore = controller.recordingParams();
  // With no save path the dialog is cancelled, and the answer to the question gives up the
  // download. The document and the recording parameters stay as they were.
  ui.savePath.reset();
  EXPECT_EQ(download(), DownloadResult::Cancelled);  // given up
  EXPECT_EQ(ui.messages, (std::vector<Message>{{Message::Question, "数据尚未保存，确定放弃吗?"}}));
  EXPECT_EQ(ui.initialPaths.size(), 1u);
  EXPECT_FALSE(document.hasRecordSet());
  EXPECT_EQ(document.recordSet().validBytes, 0u);
  EXPECT_EQ(document.table()->recordCount(), 0);
  EXPECT_EQ(document.path(), "");
  EXPECT_EQ(controller.recordingParams().bytes, recordingBefore.bytes);
}

TEST_F(DownloadTest, SaveFailureWarnsWithThePathAndTheReason) {
  connectLogger(1, 20);
  // This path lies in a folder that does not exist. The warning gives the path and the system's
  // reason, and the document is not replaced.
  ui.savePath = file("missing/folder.QuorRec");
  EXPECT_EQ(download(), DownloadResult::SaveFailed);
  EXPECT_EQ(
      ui.messages,
      (std::vector<Message>{
          {Message::Warning, "文件:" + *ui.savePath + "\n不能保存!\nNo such file or directory"}}));
  EXPECT_FALSE(document.hasRecordSet());
  EXPECT_EQ(document.path(), "");
}

// Every download proposes a name made from its own recording in the data folder, also
// after an earlier one was saved elsewhere.
TEST_F(DownloadTest, SaveProposesTheRecordingsNameInTheDataFolder) {
  SimLogger& logger = connectLogger(1, 20);
  EXPECT_EQ(download(), DownloadResult::Saved);
  // The proposal is built from the logger's recording inside DATA, the folder given in the
  // controller's settings. A second download proposes the same path.
  const std::string proposed = ProposedRecordFileName(logger.recordingParams(), 1);
  EXPECT_EQ(ui.initialPaths, std::vector<std::string>{"DATA/" + proposed});
  EXPECT_EQ(download(), DownloadResult::Saved);
  EXPECT_EQ(ui.initialPaths, std::vector<std::string>{"DATA/" + proposed});
}

// A record file of another type opened in the document changes neither the logger's
// type nor where the next download is proposed; that download replaces the table.
TEST_F(DownloadTest, DownloadAfterAnOpenedFileKeepsTheLoggersType) {
  SimLogger& logger = connectLogger(1, 20);
  GeneratorOptions options;
  options.type = 5;
  options.records = 30;
  // A generated type 5 file is saved and opened, so the document's table has a type other than
  // that of the connected type 1 logger.
  RecordSet generated = GenerateRecordSet(options);
  const std::string opened = file("opened.QuorRec");
  ASSERT_TRUE(SaveRecordFile(opened, generated, 5));
  ASSERT_TRUE(document.open(opened));
  EXPECT_EQ(document.table()->deviceType, 5);
  EXPECT_EQ(controller.deviceType(), 1);

  EXPECT_EQ(download(), DownloadResult::Saved);
  const std::string proposed = ProposedRecordFileName(logger.recordingParams(), 1);
  EXPECT_EQ(ui.initialPaths, std::vector<std::string>{"DATA/" + proposed});
  // The download still proposes its own name, and it replaces the type 5 table with the logger's
  // 20 type 1 records.
  EXPECT_EQ(document.table()->deviceType, 1);
  EXPECT_EQ(document.table()->recordCount(), 20);
  EXPECT_EQ(document.path(), *ui.savePath);
}

}  // namespace
}  // namespace quor
