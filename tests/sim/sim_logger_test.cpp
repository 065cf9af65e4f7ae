/*
 * Checks the simulated data logger, which answers HID input reports 5 (live readings), 6 and 7
 * (settings and recording parameters, each sent as two packets) and 8 (a 60-byte record block),
 * and output reports 1 to 4. Every test builds its loggers on one ManualClock that starts at kNow.
 * The logger takes its live readings and records from that clock, so a test moves time only
 * through AdvanceSeconds. Later tests use the fault hooks, which make a set number of transfers
 * fail, come back empty, come back garbled or arrive out of order.
 */
#include "sim/sim_logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <tuple>

#include "link/hid/hid_device.h"
#include "model/live_block.h"
#include "model/sample_table.h"
#include "report_helpers.h"
#include "sim/record_generator.h"

namespace quor::test {
namespace {

// Start time of the manual clock in epoch seconds; every expected clock value in these tests is
// derived from it.
constexpr int64_t kNow = 1'700'000'000;
// Eight hours in seconds (28800). It is added wherever a type keeps local time, because the suite
// runs in the Shanghai zone.
constexpr uint32_t kShanghai = 8 * 3600;

class SimLoggerTest : public ::testing::Test {
 protected:
  // Runs once, before any test of the suite, so each expected local clock uses the same zone.
  static void SetUpTestSuite() { UseShanghaiTime(); }

  // Replaces logger_ on each call, so a reference returned by an earlier call dangles after the
  // next one. The clock is not reset, so time advanced earlier in the test carries over. The
  // defaults give 100 stored records, recording on and seed 1.
  SimLogger& Make(DeviceType type, int records = 100, bool recording = true, uint32_t seed = 1) {
    SimLoggerOptions options;
    options.type = type;
    options.records = records;
    options.recording = recording;
    options.seed = seed;
    logger_ = std::make_unique<SimLogger>(options, clock_);
    return *logger_;
  }

  // A failed read is recorded as a non-fatal failure, and a default LiveBlock is returned so the
  // test can go on.
  LiveBlock Live() {
    LiveBlock live;
    EXPECT_TRUE(ReadLive(*logger_, live));
    return live;
  }

  ParamBlock Params(uint8_t id) {
    ParamBlock block;
    EXPECT_TRUE(ReadParams(*logger_, id, block));
    return block;
  }

  // The clock counts milliseconds, so 3 seconds advance it by 3000.
  void AdvanceSeconds(int64_t s) { clock_.advanceMs(s * 1000); }

  // Declared before logger_, so it is destroyed after the logger that was built with it.
  ManualClock clock_{kNow};
  std::unique_ptr<SimLogger> logger_;
};

TEST_F(SimLoggerTest, LiveReportCarriesPlausibleReadingsOfEveryType) {
  // Makes a fresh logger for each of the 11 types, each holding 100 records and recording.
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    SimLogger& logger = Make(type);
    Report r;
    ASSERT_TRUE(Fetch(logger, 5, r));
    EXPECT_EQ(r[0], 5);
    // Big-endian clock and count straight from the report bytes.
    EXPECT_EQ(GetBigEndian32(&r[1]), kNow + (KeepsLocalClockTime(type) ? kShanghai : 0));
    // Bytes 5 and 6 hold the stored count big-endian: 100 records arrive as 0x00, 0x64.
    EXPECT_EQ(r[5], 0);
    EXPECT_EQ(r[6], 100);

    LiveBlock live;
    // Decoding starts after the report id byte, so the clock sits at the start of the block.
    LiveBlockFromWire(r.data() + 1, type, live);
    EXPECT_EQ(live.u8(live::kHeldBlocks), 3);
    EXPECT_EQ(live.u8(live::kRecording), 1);
    const ParamBlock& p = logger.currentParams();
    EXPECT_EQ(live.u16(live::kLowLimit), p.u16(param::kLowLimit));
    EXPECT_EQ(live.u16(live::kHighLimit), p.u16(param::kHighLimit));

    const uint8_t mask = GetChannelMask(type);
    if (IsSoundLevelOnly(type)) {
      // Sound-level types carry their reading in the temperature word, in tenths with no offset,
      // so the accepted range is 20 to 70.
      EXPECT_NEAR(live.u16(live::kTemperature) / 10.0, 45, 25);
    } else {
      // Temperature is stored in tenths with a +40 offset: a raw 600 decodes to 20 °C, and the
      // test accepts 5 to 35 °C.
      EXPECT_NEAR(live.u16(live::kTemperature) / 10.0 - 40, 20, 15);
      EXPECT_EQ(live.u16(live::kLowHumLimit), p.u16(param::kLowHumLimit));
      EXPECT_EQ(live.u8(live::kUnitByte), p.u8(param::kUnitByte));
    }
    if (mask & kChHumidity) {
      EXPECT_NEAR(live.u16(live::kHumidity) / 10.0, 50, 45);
    }
    if (mask & kChPressure) {
      // Pressure and the gas readings share one word; only its scale differs by channel (tenths of
      // hPa here, raw ppm for CO2, hundredths for formaldehyde).
      EXPECT_NEAR(live.u16(live::kGas) / 10.0, 1013, 20);
    }
    if (mask & kChCo2) {
      EXPECT_NEAR(live.u16(live::kGas), 600, 400);
    }
    if (mask & kChFormaldehyde) {
      EXPECT_NEAR(live.u16(live::kGas) / 100.0, 0.05, 0.05);
    }
    if (HasGasLimit(type)) {
      EXPECT_EQ(live.u16(live::kWord27), p.u16(param::kGasLimit));
    }
    if (type == 6) {
      // Type 6 reports a signed differential pressure in hundredths, accepted from 0.2 to 0.8.
      EXPECT_NEAR(live.s16(live::kDiffPressure) / 100.0, 0.5, 0.3);
      EXPECT_NEAR(live.u16(live::kWord27) / 10.0, 45, 25);
    }
  }
}

// The live flow (l/s) is the flow the records of the same readings give, in m3/s.
TEST_F(SimLoggerTest, LiveFlowOfType6MatchesTheRecordFlowInLitres) {
  SimLogger& logger = Make(6);
  // Eight samples, one every three hours, so the check covers a whole day of readings.
  for (int hour = 0; hour < 24; hour += 3) {
    SCOPED_TRACE(hour);
    const LiveBlock live = Live();
    const float t = live.u16(live::kTemperature) / 10.0f - 40;
    const float h = live.u16(live::kHumidity) / 10.0f;
    // The pressure word is read in hundredths for type 6, unlike the tenths used by the pressure
    // channel.
    const float density = AirDensity(live.u16(live::kGas) / 100.0f, t, h);
    ASSERT_GT(density, 0);
    // Scales the pressure to a reference density of 1.2: at a density of 1.2 the value is passed
    // through unchanged.
    const double x = live.s16(live::kDiffPressure) / 100.0 * 1.2 / density;
    const FlowCoefficients k = GetFlowCoefficients(logger.currentParams());
    const double flow = k.a * x * x + k.b * x + k.c;
    // Keeps the flow clear of zero so the 0.005 tolerance below still compares something
    // meaningful.
    ASSERT_GT(std::fabs(flow), 0.05);
    // The live word holds thousandths, so a stored 250 is compared with a computed flow of 0.25.
    EXPECT_NEAR(live.s16(live::kWord29) / 1000.0, flow, 0.005);
    AdvanceSeconds(3 * 3600);
  }
}

TEST_F(SimLoggerTest, LiveReadingsRunThroughADayInTenMinutes) {
  Make(5);
  double previous = std::nan("");
  double low = 1000, high = -1000;
  // 600 one-second steps: each step must move the temperature by less than 1 °C, while the whole
  // run must span more than 10 °C.
  for (int second = 0; second < 600; ++second) {
    LiveBlock live = Live();
    // The live clock of type 5 is the manual clock itself, with no zone offset added.
    EXPECT_EQ(live.u32(live::kClock), kNow + second);
    double t = live.u16(live::kTemperature) / 10.0 - 40;
    if (!std::isnan(previous)) {
      EXPECT_LT(std::fabs(t - previous), 1.0) << second;
    }
    previous = t;
    low = std::min(low, t);
    high = std::max(high, t);
    AdvanceSeconds(1);
  }
  EXPECT_GT(high - low, 10.0);
}

// Within one live day every alarm the panel draws comes and goes with the default limits.
TEST_F(SimLoggerTest, LiveReadingsCrossTheAlarmLimitsAndComeBack) {
  // Counts the samples taken inside and outside one alarm, so a channel passes only if it saw both
  // states.
  struct Seen {
    int in = 0, out = 0;
    void note(bool alarm) { ++(alarm ? in : out); }
  };
  for (DeviceType type : {1, 7, 8, 11}) {
    SCOPED_TRACE(type);
    Make(type);
    Seen low, high, humLow, humHigh, gas;
    // 120 samples taken 5 seconds apart across the ten-minute live day.
    for (int second = 0; second < 600; second += 5) {
      const LiveTexts texts = FormatLiveTexts(Live(), type);
      // Sound-level types raise their main alarms on the sound channel instead of temperature.
      const LiveChannelText& main = IsSoundLevelOnly(type) ? texts.sound : texts.temperature;
      low.note(main.lowAlarm);
      high.note(main.highAlarm);
      if (GetChannelMask(type) & kChHumidity) {
        humLow.note(texts.humidity.lowAlarm);
        humHigh.note(texts.humidity.highAlarm);
      }
      if (HasGasLimit(type)) gas.note(texts.gas.highAlarm);
      AdvanceSeconds(5);
    }
    for (const Seen* seen : {&low, &high, &humLow, &humHigh, &gas}) {
      if (seen->in + seen->out == 0) continue;  // not a channel of the type
      EXPECT_GT(seen->in, 0);
      EXPECT_GT(seen->out, 0);
    }
    // Of the four types, only type 7 has no humidity channel.
    EXPECT_EQ(humLow.in + humLow.out > 0, type != 7);
    // Only types 8 and 11 have a gas limit.
    EXPECT_EQ(gas.in + gas.out > 0, type == 8 || type == 11);
  }
}

TEST_F(SimLoggerTest, ExternalProbeIsReportedByType2WhenGiven) {
  // Each tuple gives the type, the probe option and the byte expected in the live block: only type
  // 2 reports an external probe.
  for (const auto& [type, external, reported] :
       {std::tuple{2, true, 1}, std::tuple{2, false, 0}, std::tuple{1, true, 0}}) {
    SimLoggerOptions options;
    options.type = type;
    options.externalProbe = external;
    // Other options keep their defaults here, so the logger holds its default records.
    logger_ = std::make_unique<SimLogger>(options, clock_);
    const LiveBlock live = Live();
    EXPECT_EQ(live.u8(live::kExternalProbe), reported) << type << " " << external;
    EXPECT_EQ(FormatLiveTexts(live, type).externalProbe, reported == 1);
  }
}

TEST_F(SimLoggerTest, ClockReportSetsTheLoggersClock) {
  struct Case {
    DeviceType type;
    int16_t zone;      // bytes 5 and 6
    int64_t expected;  // live clock minus the value sent
  };
  // Each zone is in minutes east of UTC with the sign inverted, and the live clock adds minus zone
  // times 60: -480 gives +28800 and 60 gives -3600.
  const Case cases[] = {
      {1, -480, 0},  // UTC clock; the zone bytes are not read
      {2, 0, 0},     // the host sends the local clock
      {7, -480, kShanghai},
      {8, 0, 0},
      {11, 60, -3600},
  };
  const uint32_t sent = 1'650'000'000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SimLogger& logger = Make(c.type);
    ASSERT_TRUE(Send(logger, ClockReport(sent, c.zone)));
    EXPECT_EQ(Live().u32(live::kClock), sent + c.expected);
    AdvanceSeconds(10);
    // Once set, the logger clock keeps counting from the value sent.
    EXPECT_EQ(Live().u32(live::kClock), sent + c.expected + 10);
  }
}

TEST_F(SimLoggerTest, ParameterReportsComeInTwoPacketsInWireOrder) {
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    SimLogger& logger = Make(type);
    // Report 6 returns the current settings and report 7 the recording parameters, each as packet
    // 0 followed by packet 1.
    for (uint8_t id : {6, 7}) {
      Report first, second;
      ASSERT_TRUE(Fetch(logger, id, first));
      ASSERT_TRUE(Fetch(logger, id, second));
      EXPECT_EQ(first[1], 0);
      EXPECT_EQ(second[1], 1);
      // Each packet carries 59 payload bytes after the id and the packet number, so two packets
      // rebuild a 118-byte image.
      std::array<uint8_t, 118> image{};
      std::copy_n(first.begin() + 2, 59, image.begin());
      std::copy_n(second.begin() + 2, 59, image.begin() + 59);
      ParamBlock block;
      ParamBlockFromWire(image.data(), type, block);
      const ParamBlock& expected = id == 6 ? logger.currentParams() : logger.recordingParams();
      EXPECT_EQ(block.bytes, expected.bytes);
      // The stored count travels big-endian, its high byte first.
      EXPECT_EQ(image[75], expected.u8(76));
      EXPECT_EQ(image[76], expected.u8(75));
      // Image bytes 88 to 117 are always zero padding.
      EXPECT_TRUE(std::all_of(image.begin() + 88, image.end(), [](uint8_t b) { return b == 0; }));
    }
  }
}

TEST_F(SimLoggerTest, WrittenParametersReadBackUnchanged) {
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    SimLogger& logger = Make(type);
    ParamBlock block = logger.currentParams();
    // Every field set here is one the logger must store unchanged; recording-state fields are
    // covered by the next test.
    block.setU8(param::kAddress, 7);
    block.setInstrumentNumber("SIM42");
    block.setMeasurementName("冷库");
    block.setU16(param::kLowLimit, 350);
    block.setU16(param::kHighLimit, 0x0102);
    block.setU32(param::kSettingTime, 0x01020304);
    block.setU8(param::kStartMode, 0);
    if (type == 1) {
      // Sent in host order, read back converted: the round trip keeps them.
      block.setU16(param::kWord81, 0x1234);
      block.setU16(param::kWord83, 0x5678);
    }
    // A negative zone is stored as its 16-bit two's complement.
    if (type == 7) block.setU16(param::kTimeZone, static_cast<uint16_t>(-480));
    if (type == 9) {
      // Writes two raw bytes of the type 9 block by offset, which the round trip must keep.
      block.setU8(49, 0x12);
      block.setU8(50, 0x34);
    }
    if (type == 6) SetFlowCoefficients(block, -1.5f, 0.25f, -0.5f);
    ASSERT_TRUE(WriteParams(logger, block));
    // Checked both over the wire and in the logger's own copy, so neither the encoding nor the
    // storage can drop a field.
    EXPECT_EQ(Params(6).bytes, block.bytes);
    EXPECT_EQ(logger.currentParams().bytes, block.bytes);
  }
}

TEST_F(SimLoggerTest, RecordingStateInAWriteIsTheLoggers) {
  // 21360 records exceed the type 2 ring, so the block before the write already holds a wrap count
  // of 1.
  SimLogger& logger = Make(2, 21360);
  const ParamBlock before = logger.currentParams();
  ParamBlock block = before;
  block.setU32(param::kStartTime, 5);
  block.setU16(param::kStoredCount, 999);
  block.setU8(param::kLowAlarm, 1);
  block.setU16(param::kWord81, 9);  // wrap count
  block.setU8(param::kStartMode, 0);
  ASSERT_TRUE(WriteParams(logger, block));
  // Start time, stored count, alarm flag and wrap count come back as they were before the write;
  // the values sent in the write are dropped.
  const ParamBlock after = Params(6);
  EXPECT_EQ(after.u32(param::kStartTime), before.u32(param::kStartTime));
  EXPECT_EQ(after.u16(param::kStoredCount), before.u16(param::kStoredCount));
  EXPECT_EQ(after.u8(param::kLowAlarm), before.u8(param::kLowAlarm));
  EXPECT_EQ(after.u16(param::kWord81), before.u16(param::kWord81));
}

// A block for a new recording of `count` records every `seconds` seconds.
ParamBlock NewSettings(const ParamBlock& from, uint8_t startMode, uint16_t count, uint8_t seconds) {
  // Every field not set below is copied from `from`; interval unit 0 means the value counts
  // seconds.
  ParamBlock block = from;
  block.setU16(param::kConfiguredCount, count);
  block.setU8(param::kIntervalValue, seconds);
  block.setU8(param::kIntervalUnit, 0);
  block.setU8(param::kStartMode, startMode);
  return block;
}

TEST_F(SimLoggerTest, ImmediateStartBeginsANewRecordingAtOnce) {
  for (DeviceType type : {1, 2, 6}) {
    SCOPED_TRACE(type);
    SimLogger& logger = Make(type, 500);
    const int64_t start = clock_.nowSeconds();
    // Start mode 1 begins a new recording of 100 records, one every 10 seconds, as soon as the
    // write lands.
    ASSERT_TRUE(WriteParams(logger, NewSettings(logger.currentParams(), 1, 100, 10)));
    LiveBlock live = Live();
    EXPECT_EQ(live.u8(live::kHeldBlocks), 3);
    EXPECT_EQ(live.u8(live::kRecording), 1);
    EXPECT_EQ(live.u16(live::kCount), 0);
    ParamBlock recording = Params(7);
    // Only type 2 stamps the start in local time.
    EXPECT_EQ(recording.u32(param::kStartTime), start + (type == 2 ? kShanghai : 0));
    EXPECT_EQ(recording.u16(param::kStoredCount), 0);
    EXPECT_EQ(recording.u16(param::kConfiguredCount), 100);

    AdvanceSeconds(55);
    // The first record falls one interval after the start, so 55 seconds give records at 10, 20,
    // 30, 40 and 50: five in all.
    EXPECT_EQ(Live().u16(live::kCount), 5);
    EXPECT_EQ(Params(7).u16(param::kStoredCount), 5);
    const int size = GetRecordSize(type);
    // Reads one 60-byte block, holding 60 / record size records; every slot past the fifth must
    // still be erased.
    std::vector<uint8_t> block = ReadRecords(logger, 60 / size);
    for (int i = 0; i < 60 / size; ++i) {
      bool erased = std::all_of(block.begin() + i * size, block.begin() + (i + 1) * size,
                                [](uint8_t b) { return b == 0xFF; });
      EXPECT_EQ(erased, i >= 5) << i;
    }
  }
}

TEST_F(SimLoggerTest, ManualStartWaitsForTheButton) {
  SimLogger& logger = Make(1, 500);
  // Start mode 0 arms the new settings and leaves the old recording of 500 records untouched until
  // the button is pressed.
  ASSERT_TRUE(WriteParams(logger, NewSettings(logger.currentParams(), 0, 100, 10)));
  EXPECT_TRUE(logger.waitingForButton());
  LiveBlock live = Live();
  EXPECT_EQ(live.u8(live::kRecording), 0);
  EXPECT_EQ(live.u8(live::kHeldBlocks), 3);  // the earlier recording stays
  AdvanceSeconds(600);
  // The old recording does not grow while the logger waits, even after 600 seconds.
  EXPECT_EQ(Params(7).u16(param::kStoredCount), 500);

  ASSERT_TRUE(logger.pressButton());
  EXPECT_FALSE(logger.waitingForButton());
  EXPECT_EQ(Live().u8(live::kRecording), 1);
  ParamBlock recording = Params(7);
  // The recording starts when the button is pressed, 600 seconds after kNow, not when the settings
  // were written.
  EXPECT_EQ(recording.u32(param::kStartTime), kNow + 600);
  EXPECT_EQ(recording.u16(param::kStoredCount), 0);
  AdvanceSeconds(30);
  // With a 10-second interval, 30 seconds yield three records.
  EXPECT_EQ(Live().u16(live::kCount), 3);
  // A second press fails because nothing is armed any more.
  EXPECT_FALSE(logger.pressButton());
}

TEST_F(SimLoggerTest, StopReportEndsTheRecordingAndKeepsItsBlock) {
  SimLogger& logger = Make(1, 45);
  const std::vector<uint8_t> before = ReadRecords(logger, 45);
  // Report 3 stops the recording.
  ASSERT_TRUE(Send(logger, {3}));
  AdvanceSeconds(3600);
  LiveBlock live = Live();
  EXPECT_EQ(live.u8(live::kRecording), 0);
  EXPECT_EQ(live.u8(live::kHeldBlocks), 3);
  EXPECT_EQ(live.u16(live::kCount), 45);
  EXPECT_EQ(Params(7).u16(param::kStoredCount), 45);
  // An hour after the stop, the 45 records read back byte for byte as before.
  EXPECT_EQ(ReadRecords(logger, 45), before);
}

TEST_F(SimLoggerTest, StopDisarmsAManualStart) {
  SimLogger& logger = Make(1);
  ASSERT_TRUE(WriteParams(logger, NewSettings(logger.currentParams(), 0, 100, 10)));
  ASSERT_TRUE(Send(logger, {3}));
  // After the stop, the armed manual start is gone, so the button has nothing to start.
  EXPECT_FALSE(logger.pressButton());
}

TEST_F(SimLoggerTest, RecordingEndsAtTheConfiguredCount) {
  SimLogger& logger = Make(4);
  // Three records at one per second, so the recording ends at 3 long before the 100 seconds have
  // passed.
  ASSERT_TRUE(WriteParams(logger, NewSettings(logger.currentParams(), 1, 3, 1)));
  AdvanceSeconds(100);
  EXPECT_EQ(Live().u8(live::kRecording), 0);
  EXPECT_EQ(Params(7).u16(param::kStoredCount), 3);
}

TEST_F(SimLoggerTest, StoredRecordsAreTheGeneratedRecords) {
  struct Case {
    DeviceType type;
    int records;
  };
  const Case cases[] = {{1, 45}, {2, 100}, {3, 1},  {4, 1000}, {5, 13},  {6, 6},
                        {7, 31}, {8, 12},  {9, 30}, {10, 77},  {11, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Recording is off, so no sample is added while the records are read; seed 7 must match the
    // generator below.
    SimLogger& logger = Make(c.type, c.records, false, 7);
    EXPECT_EQ(Params(7).u16(param::kStoredCount), c.records);
    GeneratorOptions options;
    options.type = c.type;
    options.records = c.records;
    options.seed = 7;
    const RecordSet expected = GenerateRecordSet(options);
    const std::vector<uint8_t> records = ReadRecords(logger, c.records);
    // The generated set starts with a header; only the bytes after it are stored as records.
    ASSERT_EQ(records.size(), expected.validBytes - RecordSet::kHeaderSize);
    EXPECT_TRUE(std::equal(records.begin(), records.end(), expected.records()));
  }
}

TEST_F(SimLoggerTest, RecordBlocksHoldWholeRecordsAndErasedTails) {
  SimLogger& logger = Make(6, 6);
  Report r;
  // Report 4 with two zero bytes selects block 0, which report 8 then returns.
  ASSERT_TRUE(Send(logger, {4, 0, 0}));
  ASSERT_TRUE(Fetch(logger, 8, r));
  // Six type 6 records fill bytes 1 to 54, so each record takes 9 bytes and the last 6 bytes of
  // the block are erased.
  EXPECT_FALSE(std::all_of(r.begin() + 1, r.begin() + 55, [](uint8_t b) { return b == 0xFF; }));
  EXPECT_TRUE(std::all_of(r.begin() + 55, r.begin() + 61, [](uint8_t b) { return b == 0xFF; }));
  // A block past the records reads as erased memory.
  ASSERT_TRUE(Send(logger, {4, 0, 1}));
  ASSERT_TRUE(Fetch(logger, 8, r));
  EXPECT_TRUE(std::all_of(r.begin() + 1, r.begin() + 61, [](uint8_t b) { return b == 0xFF; }));
}

TEST_F(SimLoggerTest, BlockNumberIsBigEndian) {
  // 32512 type 4 records of 2 bytes each give 30 records per block, so block 300 starts at record
  // 9000.
  SimLogger& logger = Make(4, 32512, false, 3);
  Report r;
  ASSERT_TRUE(Send(logger, {4, 0x01, 0x2C}));  // block 300: records 9000 to 9029
  ASSERT_TRUE(Fetch(logger, 8, r));
  uint8_t expected[60];
  for (int i = 0; i < 30; ++i) EncodeRecord(4, GenerateReading(4, 9000 + i, 3), expected + 2 * i);
  EXPECT_TRUE(std::equal(r.begin() + 1, r.begin() + 61, expected));
}

TEST_F(SimLoggerTest, CircularRecordingOfType2) {
  // Stored counts just past the type 2 capacity of 21336 records: 1, 24 and 42 records into the
  // second pass.
  for (int records : {21337, 21360, 21378}) {
    SCOPED_TRACE(records);
    SimLogger& logger = Make(2, records, false, 5);
    const ParamBlock p = Params(7);
    // The circular marker replaces the configured count; the wrap count and the stored count
    // within the pass give the effective count.
    EXPECT_EQ(p.u16(param::kConfiguredCount), param::kCircular);
    EXPECT_EQ(p.u16(param::kWord81), 1);
    // For 21337 records: wrap count 1 and stored count 1, giving an effective count of 21337.
    EXPECT_EQ(p.u16(param::kStoredCount), records - 21336);
    EXPECT_EQ(GetEffectiveRecordCount(p, 2), records);
    // The live block also reports the wrap count.
    EXPECT_EQ(Live().u16(live::kWord29), 1);
    // The oldest 42-record sector of the ring was cleared by the wrap.
    const std::vector<uint8_t> all = ReadRecords(logger, records);
    uint8_t first[3], last[3];
    // The stored records start at reading 42: readings 0 to 41 lay in the cleared sector. For
    // 21337 records the last is reading 21378.
    EncodeRecord(2, GenerateReading(2, 42, 5), first);
    EncodeRecord(2, GenerateReading(2, 42 + records - 1, 5), last);
    EXPECT_TRUE(std::equal(first, first + 3, all.begin()));
    EXPECT_TRUE(std::equal(last, last + 3, all.end() - 3));
  }
}

TEST_F(SimLoggerTest, CircularRecordingKeepsWrapping) {
  SimLogger& logger = Make(2, 21378, true);
  // 21378 is the ring's full size: 21336 plus one 42-record sector.
  EXPECT_EQ(logger.storedRecordCount(), 21378);
  AdvanceSeconds(60);  // one more sample clears the next sector
  // The new sample clears the oldest 42-record sector: 21378 - 42 + 1 = 21337.
  EXPECT_EQ(logger.storedRecordCount(), 21337);
  AdvanceSeconds(60 * (21378 - 43));  // the second wrap
  const ParamBlock p = Params(7);
  EXPECT_EQ(p.u16(param::kWord81), 2);
  EXPECT_EQ(p.u16(param::kStoredCount), 0);
  // After the second wrap the stored count is back at 0, and the effective count is the 21336 of
  // one full pass.
  EXPECT_EQ(GetEffectiveRecordCount(p, 2), 21336);
  // A circular recording never ends on its own.
  EXPECT_EQ(Live().u8(live::kRecording), 1);
}

TEST_F(SimLoggerTest, StoredCountIsLimitedToTheCapacity) {
  Make(1, 50000);
  // A linear type 1 recording stops at 21336 records however many are asked for.
  EXPECT_EQ(Params(7).u16(param::kStoredCount), 21336);
  EXPECT_EQ(Live().u8(live::kRecording), 0);  // memory full
  Make(2, 50000);
  // Type 2 wraps instead of stopping and holds at most 21378 records.
  EXPECT_EQ(logger_->storedRecordCount(), 21378);
}

TEST_F(SimLoggerTest, BlankLoggerHoldsNothingUntilWritten) {
  SimLoggerOptions options;
  options.type = 8;
  options.blank = true;
  logger_ = std::make_unique<SimLogger>(options, clock_);
  LiveBlock live = Live();
  EXPECT_EQ(live.u8(live::kHeldBlocks), 0);
  EXPECT_EQ(live.u8(live::kRecording), 0);
  EXPECT_EQ(live.u16(live::kCount), 0);
  // A blank logger holds an all-zero settings block.
  EXPECT_EQ(Params(6).bytes, ParamBlock().bytes);
  Report r;
  ASSERT_TRUE(Fetch(*logger_, 8, r));
  EXPECT_TRUE(std::all_of(r.begin() + 1, r.begin() + 61, [](uint8_t b) { return b == 0xFF; }));

  GeneratorOptions generator;
  generator.type = 8;
  // The block comes from the generator's defaults for type 8, set to a manual start of 10 records,
  // one per second.
  ASSERT_TRUE(WriteParams(*logger_, NewSettings(MakeParamBlock(generator), 0, 10, 1)));
  // The write alone makes one block held; the button press makes all three.
  EXPECT_EQ(Live().u8(live::kHeldBlocks), 1);
  ASSERT_TRUE(logger_->pressButton());
  EXPECT_EQ(Live().u8(live::kHeldBlocks), 3);
}

// The flags 77..80 of the recording block: low and high of the first channel, low
// and high humidity.
std::array<uint8_t, 4> AlarmFlags(const ParamBlock& block) {
  return {block.u8(param::kLowAlarm), block.u8(param::kHighAlarm), block.u8(param::kLowHumAlarm),
          block.u8(param::kHighHumAlarm)};
}

// The default limits lie inside the generated day: a recording of a day or more raised
// every alarm of its type; a few records around the daily mean raised none.
TEST_F(SimLoggerTest, StoredRecordsCrossingALimitSetTheAlarmFlags) {
  const struct {
    DeviceType type;
    int records;
    std::array<uint8_t, 4> flags;
  } cases[] = {
      {1, 2000, {1, 1, 1, 1}}, {5, 2000, {1, 1, 1, 1}}, {4, 2000, {1, 1, 0, 0}},
      {7, 2000, {1, 1, 0, 0}}, {1, 10, {0, 0, 0, 0}},   {7, 10, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // The trace shows type and record count, since the same type appears in more than one case.
    SCOPED_TRACE(testing::Message() << c.type << ":" << c.records);
    Make(c.type, c.records);
    EXPECT_EQ(AlarmFlags(Params(7)), c.flags);
    // Alarm flags exist only in the recording block; the settings block always reads zero there.
    EXPECT_EQ(AlarmFlags(Params(6)), (std::array<uint8_t, 4>{}));  // the settings hold none
  }
  // Types 8 and 11 keep their gas limit where the humidity flags would be.
  for (DeviceType type : {8, 11}) {
    Make(type, 2000);
    const ParamBlock recording = Params(7);
    EXPECT_EQ(recording.u8(param::kLowAlarm), 1) << type;
    EXPECT_EQ(recording.u8(param::kHighAlarm), 1) << type;
    // The gas limit of the recording matches the current settings, so the alarm flags never
    // overwrite it.
    EXPECT_EQ(recording.u16(param::kGasLimit), logger_->currentParams().u16(param::kGasLimit));
  }
}

TEST_F(SimLoggerTest, AlarmFlagsRiseAsRecordsAreTakenAndClearWithANewRecording) {
  SimLogger& logger = Make(1, 10);
  // Ten records near the daily mean raise no flag.
  ASSERT_EQ(AlarmFlags(Params(7)), (std::array<uint8_t, 4>{}));
  // The one-minute records of the next day swing through every limit.
  AdvanceSeconds(24 * 3600);
  // With one record a minute, a day adds 24 × 60 = 1440 records.
  EXPECT_EQ(Params(7).u16(param::kStoredCount), 10 + 1440);
  EXPECT_EQ(AlarmFlags(Params(7)), (std::array<uint8_t, 4>{1, 1, 1, 1}));

  // The new recording clears all four flags at its start; two days at one record a minute raise
  // them again.
  ASSERT_TRUE(WriteParams(logger, NewSettings(logger.currentParams(), 1, 5000, 60)));
  EXPECT_EQ(AlarmFlags(Params(7)), (std::array<uint8_t, 4>{}));
  AdvanceSeconds(2 * 24 * 3600);
  EXPECT_EQ(AlarmFlags(Params(7)), (std::array<uint8_t, 4>{1, 1, 1, 1}));
}

TEST_F(SimLoggerTest, FailedTransfersDoNothing) {
  SimLogger& logger = Make(1);
  // The next two transfers fail in either direction and do nothing.
  logger.failNextTransfers(2);
  Report r;
  EXPECT_FALSE(Fetch(logger, 5, r));
  EXPECT_FALSE(Send(logger, {3}));
  EXPECT_EQ(Live().u8(live::kRecording), 1);  // the failed stop did not stop

  // Only report 8 fails, twice; other reports pass in the meantime, and the third fetch of 8
  // succeeds.
  logger.failReport(8, 2);
  EXPECT_TRUE(Fetch(logger, 5, r));
  EXPECT_FALSE(Fetch(logger, 8, r));
  EXPECT_FALSE(Fetch(logger, 8, r));
  EXPECT_TRUE(Fetch(logger, 8, r));
}

TEST_F(SimLoggerTest, UnpluggedLoggerFailsEveryTransfer) {
  SimLogger& logger = Make(1);
  logger.unplug();
  EXPECT_FALSE(logger.plugged());
  Report r;
  // Every input and output report id fails while the logger is unplugged.
  for (uint8_t id : {5, 6, 7, 8}) EXPECT_FALSE(Fetch(logger, id, r));
  for (uint8_t id : {1, 2, 3, 4}) EXPECT_FALSE(Send(logger, {id}));
  logger.replug();
  EXPECT_TRUE(logger.plugged());
  // The count goes up on replug: one unplug and one replug give 1.
  EXPECT_EQ(logger.plugCount(), 1);
  EXPECT_TRUE(Fetch(logger, 5, r));
}

TEST_F(SimLoggerTest, NoDataRepliesAreAllFF) {
  SimLogger& logger = Make(1, 45);
  // The next two record fetches return all 0xFF, even though block 1 holds data.
  logger.sendNoData(2);
  ASSERT_TRUE(Send(logger, {4, 0, 1}));
  Report r;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Fetch(logger, 8, r));
    EXPECT_TRUE(std::all_of(r.begin() + 1, r.begin() + 61, [](uint8_t b) { return b == 0xFF; }));
  }
  ASSERT_TRUE(Fetch(logger, 8, r));
  uint8_t expected[3];
  // Type 1 records take 3 bytes, so each 60-byte block holds 20 of them and block 1 starts at
  // reading 20.
  EncodeRecord(1, GenerateReading(1, 20, 1), expected);
  EXPECT_TRUE(std::equal(expected, expected + 3, r.begin() + 1));
}

TEST_F(SimLoggerTest, SwappedParameterPacketsStartWithPacket1) {
  SimLogger& logger = Make(6);
  // Only the next pair is swapped: packet 1 comes first, then ReadParams gets 0 and 1 in order,
  // and later fetches start at 0 again.
  logger.swapNextParamPackets();
  Report r;
  ASSERT_TRUE(Fetch(logger, 7, r));
  EXPECT_EQ(r[1], 1);
  ParamBlock block;
  ASSERT_TRUE(ReadParams(logger, 7, block));  // packets 0 and 1 follow
  EXPECT_EQ(block.bytes, logger.recordingParams().bytes);
  ASSERT_TRUE(Fetch(logger, 7, r));
  EXPECT_EQ(r[1], 0);
}

TEST_F(SimLoggerTest, GarbageRepliesKeepTheIdOnly) {
  SimLogger& logger = Make(1);
  Report normal, garbage;
  ASSERT_TRUE(Fetch(logger, 5, normal));
  // Garbles one reply but keeps its id byte; the next reply is back to normal.
  logger.sendGarbage(1);
  ASSERT_TRUE(Fetch(logger, 5, garbage));
  EXPECT_EQ(garbage[0], 5);
  EXPECT_NE(garbage, normal);
  Report again;
  ASSERT_TRUE(Fetch(logger, 5, again));
  EXPECT_EQ(again, normal);
}

TEST_F(SimLoggerTest, OutOfOrderWritePacketsAreIgnored) {
  SimLogger& logger = Make(1);
  ParamBlock block = logger.currentParams();
  block.setU8(param::kAddress, 99);
  block.setU8(param::kStartMode, 0);
  // Builds the two-packet wire image of the block for type 1.
  auto image = WireImage(block, 1);
  // Packet 1 counts only right after packet 0; packet 0 alone does not apply the block.
  ASSERT_TRUE(Send(logger, ParamPacket(image, 1)));  // no packet 0 before it
  EXPECT_NE(logger.currentParams().u8(param::kAddress), 99);
  ASSERT_TRUE(Send(logger, ParamPacket(image, 0)));
  EXPECT_NE(logger.currentParams().u8(param::kAddress), 99);
  ASSERT_TRUE(Send(logger, ParamPacket(image, 1)));
  EXPECT_EQ(logger.currentParams().bytes, block.bytes);
  EXPECT_TRUE(Send(logger, {2, 7}));  // an unknown packet number is ignored
  EXPECT_EQ(logger.currentParams().bytes, block.bytes);
}

TEST_F(SimLoggerTest, UnknownReportsAndLengthsFail) {
  SimLogger& logger = Make(1);
  // One byte larger than the biggest report, so an over-long length can be passed without reading
  // past the buffer.
  uint8_t buffer[kReportBufferSize + 1] = {};
  // Input reports exist only for ids 5 to 8, and output reports only for 1 to 4.
  for (uint8_t id : {0, 1, 2, 3, 4, 9, 255}) {
    buffer[0] = id;
    EXPECT_FALSE(logger.getInputReport(buffer, 64)) << int{id};
  }
  for (uint8_t id : {0, 5, 6, 7, 8, 9, 255}) {
    buffer[0] = id;
    EXPECT_FALSE(logger.setOutputReport(buffer, 64)) << int{id};
  }
  buffer[0] = 5;
  EXPECT_FALSE(logger.getInputReport(buffer, 0));
  EXPECT_FALSE(logger.getInputReport(buffer, kReportBufferSize + 1));
  // Any length from 1 to kReportBufferSize is accepted, with the id as the first byte.
  EXPECT_TRUE(logger.getInputReport(buffer, 1));
  EXPECT_TRUE(logger.getInputReport(buffer, kReportBufferSize));
  buffer[0] = 1;
  EXPECT_TRUE(logger.setOutputReport(buffer, 1));  // missing bytes count as 0
  EXPECT_FALSE(logger.setOutputReport(buffer, 0));
}

TEST_F(SimLoggerTest, ReportLengthsCutTheReplies) {
  SimLoggerOptions options;
  options.inputReportLength = 32;
  options.outputReportLength = 8;
  options.productString = "QuorA7 custom";
  SimLogger logger(options, clock_);
  EXPECT_EQ(logger.inputReportLength(), 32);
  EXPECT_EQ(logger.outputReportLength(), 8);
  EXPECT_EQ(logger.productString(), "QuorA7 custom");
  Report r;
  // The buffer is filled with 0xAA first, so the zero bytes past 32 show the logger cleared them.
  r.fill(0xAA);
  r[0] = 8;
  ASSERT_TRUE(logger.getInputReport(r.data(), r.size()));
  EXPECT_FALSE(std::all_of(r.begin() + 1, r.begin() + 32, [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(r.begin() + 32, r.end(), [](uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace quor::test
