/*
 * Tests the simulated backend that stands in for attached loggers: the product strings and paths
 * it lists, how unplug and replug change the listing, what happens to open connections, and the
 * queue of arrival and removal events. SimLinkTest then drives a LoggerLink over the backend for
 * downloads, parameter writes, clock setting and injected faults. Every backend runs on a
 * ManualClock starting at kNow, so clock values depend only on what each test sets. Connect
 * rebuilds backend and link for each device type a test loops over.
 */
#include "sim/sim_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "link/protocol/logger_link.h"
#include "report_helpers.h"
#include "sim/record_generator.h"

namespace quor::test {
namespace {

constexpr int64_t kNow = 1'700'000'000;

// Goes through unsigned char because toupper on a negative char is undefined; used to check that
// type lookup accepts an upper-cased product string.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// True only while the connection answers a live-data request (report 5), which tells a dead handle
// from a working one.
bool FetchLive(HidConnection& connection) {
  Report r{};
  r[0] = 5;
  return connection.getInputReport(r.data(), r.size());
}

TEST(SimBackendTest, ListsEveryTypeUnderItsModelString) {
  ManualClock clock(kNow);
  std::vector<SimChoice> loggers;
  for (DeviceType type = 1; type <= 11; ++type) loggers.push_back({type, 10});
  auto backend = MakeSimBackend(loggers, clock);
  ASSERT_EQ(backend->deviceCount(), 11);
  // Loggers are listed in type order, so index i holds type i + 1 and its path is
  // "sim:<type>:<index>".
  for (int i = 0; i < 11; ++i) {
    std::string product;
    ASSERT_TRUE(backend->productString(i, product));
    EXPECT_EQ(product, GetModelName(i + 1) + " Data Logger");
    EXPECT_EQ(TypeFromProductString(Upper(product)), i + 1);
    auto connection = backend->open(i);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->path(), "sim:" + std::to_string(i + 1) + ":" + std::to_string(i));
    EXPECT_EQ(connection->inputReportLength(), kSimDefaultReportLength);
    EXPECT_EQ(connection->outputReportLength(), kSimDefaultReportLength);
  }
  std::string product;
  // Indices 11 and -1 lie outside the list and give false or null, not a crash.
  EXPECT_FALSE(backend->productString(11, product));
  EXPECT_FALSE(backend->productString(-1, product));
  EXPECT_EQ(backend->open(11), nullptr);
  EXPECT_EQ(backend->open(-1), nullptr);
}

TEST(SimBackendTest, UnpluggedLoggerIsNotListedAndComesBackUnderItsPath) {
  ManualClock clock(kNow);
  auto backend = MakeSimBackend({{1, 10}, {4, 10}, {7, 10}}, clock);
  EXPECT_TRUE(backend->takeDeviceEvents().empty());

  backend->logger(1).unplug();
  EXPECT_EQ(backend->deviceCount(), 2);
  // Once index 1 is unplugged, index 1 opens the type-7 logger, whose path keeps its first index
  // 2, and the removal names sim:4:1.
  EXPECT_EQ(backend->open(1)->path(), "sim:7:2");
  auto events = backend->takeDeviceEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].arrival);
  EXPECT_EQ(events[0].path, "sim:4:1");

  backend->logger(1).replug();
  EXPECT_EQ(backend->deviceCount(), 3);
  EXPECT_EQ(backend->open(1)->path(), "sim:4:1");
  events = backend->takeDeviceEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].arrival);
  EXPECT_EQ(events[0].path, "sim:4:1");
  // takeDeviceEvents drains the queue, so a second call straight after returns nothing.
  EXPECT_TRUE(backend->takeDeviceEvents().empty());
}

TEST(SimBackendTest, ConnectionDiesWithAnUnplug) {
  ManualClock clock(kNow);
  auto backend = MakeSimBackend({{1, 10}}, clock);
  auto old = backend->open(0);
  ASSERT_TRUE(FetchLive(*old));
  backend->logger(0).unplug();
  backend->logger(0).replug();
  // The old handle stays dead after the replug even though the same logger is back, so a host must
  // open again.
  EXPECT_FALSE(FetchLive(*old));
  EXPECT_TRUE(old->isOpen());  // like a stale handle: open until closed

  auto fresh = backend->open(0);
  EXPECT_TRUE(FetchLive(*fresh));
  fresh->close();
  EXPECT_FALSE(fresh->isOpen());
  EXPECT_FALSE(FetchLive(*fresh));
  // An unplug and replug between two looks still shows as removal and arrival.
  auto events = backend->takeDeviceEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[0].arrival);
  EXPECT_TRUE(events[1].arrival);
}

TEST(SimBackendTest, NegativeCountGivesTheDefaultRecords) {
  ManualClock clock(kNow);
  auto backend = MakeSimBackend({{1, -1}, {1, 5}}, clock);
  // A negative record count falls back to the SimLoggerOptions default, while an explicit 5 is
  // kept.
  EXPECT_EQ(backend->logger(0).storedRecordCount(), SimLoggerOptions().records);
  EXPECT_EQ(backend->logger(1).storedRecordCount(), 5);
  EXPECT_EQ(backend->open(1)->path(), "sim:1:1");
}

class SimLinkTest : public ::testing::Test {
 protected:
  // Set once for the suite because ClockSetThroughTheLink expects local time 28800 seconds ahead
  // of UTC.
  static void SetUpTestSuite() { UseShanghaiTime(); }

  void Connect(DeviceType type, int records) {
    // The link is reset first because it was built on the backend about to be replaced.
    link_.reset();
    backend_ = MakeSimBackend({{type, records}}, clock_);
    link_ = std::make_unique<LoggerLink>(*backend_, clock_, -480);
    ASSERT_TRUE(link_->IdentifyLogger(nullptr));
    ASSERT_EQ(link_->deviceType(), type);
  }
  SimLogger& logger() { return backend_->logger(0); }

  ManualClock clock_{kNow};
  std::unique_ptr<SimBackend> backend_;
  std::unique_ptr<LoggerLink> link_;
};

TEST_F(SimLinkTest, DownloadThroughTheLinkGivesTheGeneratedRecords) {
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    Connect(type, 45);
    LiveBlock live;
    ASSERT_TRUE(link_->ReadLive(live));
    EXPECT_EQ(live.u8(live::kHeldBlocks), 3);
    EXPECT_EQ(live.u8(live::kRecording), 1);
    ParamBlock current;
    ASSERT_TRUE(link_->ReadParams(ParamSource::Current, current));
    EXPECT_EQ(current.bytes, logger().currentParams().bytes);

    ParamBlock recording;
    ASSERT_TRUE(link_->ReadParams(ParamSource::StopThenRecording, recording));
    // Reading with StopThenRecording also stops the logger.
    EXPECT_FALSE(logger().isRecording());
    const int count = GetEffectiveRecordCount(recording, type);
    ASSERT_EQ(count, 45);

    GeneratorOptions options;
    options.type = type;
    options.records = 45;
    const RecordSet expected = GenerateRecordSet(options);
    const int size = GetRecordSize(type);
    const int per = 60 / size;
    std::vector<uint8_t> records;
    // Every block is copied whole, then the tail beyond count × size is trimmed before comparing
    // with records generated from the same options.
    for (int block = 0; block * per < count; ++block) {
      uint8_t destination[60];
      ASSERT_TRUE(link_->ReadRecordBlock(block, destination));
      records.insert(records.end(), destination, destination + per * size);
    }
    records.resize(static_cast<size_t>(count) * size);
    EXPECT_TRUE(std::equal(records.begin(), records.end(), expected.records()));
  }
}

TEST_F(SimLinkTest, WriteWithImmediateStartThroughTheLink) {
  for (DeviceType type : {2, 7, 10}) {
    SCOPED_TRACE(type);
    Connect(type, 100);
    ParamBlock block = logger().currentParams();
    block.setU8(param::kAddress, 12);
    block.setU8(param::kStartMode, 1);
    block.setU16(param::kConfiguredCount, 500);
    ASSERT_TRUE(link_->WriteParams(block));
    ParamBlock current;
    ASSERT_TRUE(link_->ReadParams(ParamSource::Current, current));
    EXPECT_EQ(current.bytes, block.bytes);
    ParamBlock recording;
    ASSERT_TRUE(link_->ReadParams(ParamSource::Recording, recording));
    // With start mode 1 recording begins at once: the start time equals the block's setting time
    // and no records are stored yet.
    EXPECT_EQ(recording.u32(param::kStartTime), block.u32(param::kSettingTime));
    EXPECT_EQ(recording.u16(param::kStoredCount), 0);
    EXPECT_TRUE(logger().isRecording());
  }
}

TEST_F(SimLinkTest, ClockSetThroughTheLink) {
  for (DeviceType type : {1, 2, 8}) {
    SCOPED_TRACE(type);
    Connect(type, 10);
    clock_.setNowSeconds(kNow + 5000);
    ASSERT_TRUE(link_->SetLoggerClock());
    LiveBlock live;
    ASSERT_TRUE(link_->ReadLive(live));
    // Type 1 keeps its clock in UTC; the other types shown store local time, 28800 seconds (8
    // hours) ahead for Asia/Shanghai.
    const bool local = type != 1;
    EXPECT_EQ(live.u32(live::kClock), kNow + 5000 + (local ? 28800 : 0));
    // The clock goes back to kNow so the next type's Connect starts from the same time.
    clock_.setNowSeconds(kNow);
  }
}

TEST_F(SimLinkTest, LinkRidesOutInjectedFaults) {
  Connect(1, 45);
  uint8_t destination[60];
  ParamBlock block;

  // The link still assembles the parameters when the two packets arrive in swapped order.
  logger().swapNextParamPackets();
  EXPECT_TRUE(link_->ReadParams(ParamSource::Recording, block));

  // Three empty replies are ridden out but four are not, and that failure closes the link.
  logger().sendNoData(3);
  EXPECT_TRUE(link_->ReadRecordBlock(1, destination));
  logger().sendNoData(4);
  EXPECT_FALSE(link_->ReadRecordBlock(1, destination));
  EXPECT_FALSE(link_->isOpen());

  LiveBlock live;
  logger().failReport(5);
  EXPECT_FALSE(link_->ReadLive(live));
  EXPECT_FALSE(link_->isOpen());
  // The next read reopens the closed link on its own.
  EXPECT_TRUE(link_->ReadLive(live));  // reopens

  logger().unplug();
  EXPECT_FALSE(link_->ReadLive(live));
  // While unplugged even the reopen fails; after the replug the link finds the logger again at
  // index 0.
  EXPECT_FALSE(link_->ReadLive(live));  // no device at the index any more
  logger().replug();
  EXPECT_TRUE(link_->ReadLive(live));
  EXPECT_EQ(link_->devicePath(), "sim:1:0");
}

}  // namespace
}  // namespace quor::test
