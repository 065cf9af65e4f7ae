/*
 * Pins LoggerLink's transactions byte for byte against the scripted HID backend: opening and its
 * waits, failure reasons, report layouts per device type, retry limits, report-length checks,
 * enumeration, identification and device changes. Each test queues replies on a Script and then
 * reads its log of every transfer, opens and closes. The fixture link runs with a manual clock at
 * kNow and a zone of -480 minutes. Tests with several cases build their own Script, backend, clock
 * and link per case, so that queued replies and logs do not carry over from one case to the next.
 */
#include "link/protocol/logger_link.h"

#include <gtest/gtest.h>

#include "browser/tz_guard.h"
#include "link/protocol/protocol_constants.h"
#include "scripted_hid.h"

namespace quor {
namespace {

using test::Report;
using test::Script;
using test::ScriptedBackend;
using test::ScriptedDevice;

// Unix seconds used as the manual clock's start; kUtcPlus8 is in minutes with the sign
// ComputeTimeZoneMinutes gives for Asia/Shanghai at the end of this file.
constexpr int64_t kNow = 1'700'000'000;
constexpr int16_t kUtcPlus8 = -480;

// A parameter packet is the report id, then 60 payload bytes: the packet number, then 59 bytes of
// `fill` that become block bytes, 0..58 from packet 0 and 59 on from packet 1.
std::vector<uint8_t> Packet(uint8_t id, uint8_t number, uint8_t fill) {
  std::vector<uint8_t> payload(60, fill);
  payload[0] = number;
  return Report(id, payload);
}

class LoggerLinkTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the script exists before the backend that refers to
  // it, and the clock and backend exist before the link.
  LoggerLinkTest() : clock(kNow), backend(script), link(backend, clock, kUtcPlus8) {}

  // Identifies the single scripted logger and sets the type under test.
  void Connect(DeviceType type) {
    // A null chooser is enough because the default backend offers a single logger.
    ASSERT_TRUE(link.IdentifyLogger(nullptr));
    link.setDeviceType(type);
  }

  Script script;
  ManualClock clock;
  ScriptedBackend backend;
  LoggerLink link;
};

TEST_F(LoggerLinkTest, FirstTransactionOpensWaitsAndSetsTimeouts) {
  Connect(1);
  EXPECT_FALSE(link.isOpen());
  ASSERT_TRUE(link.EnsureOpen());
  EXPECT_EQ(script.opened, std::vector<int>{0});
  // 300 ms on the manual clock means the open waits before the first transfer; the timeouts are
  // then 0 for gets and 1000 for sets.
  EXPECT_EQ(clock.elapsedMs(), 300);
  EXPECT_EQ(script.getTimeoutMs, 0);
  EXPECT_EQ(script.setTimeoutMs, 1000);
  EXPECT_EQ(link.devicePath(), "/dev/hidraw3");
  ASSERT_TRUE(link.EnsureOpen());
  EXPECT_EQ(script.opened.size(), 1u);
}

TEST_F(LoggerLinkTest, OpenFailureFailsWithoutTransfers) {
  backend.devices()[0].opens = false;
  Connect(1);
  LiveBlock live;
  EXPECT_FALSE(link.ReadLive(live));
  // The open failed, so nothing is logged, yet the link still counts as connected to its chosen
  // logger.
  EXPECT_TRUE(script.log.empty());
  EXPECT_TRUE(link.connected());
}

TEST_F(LoggerLinkTest, OpenFailureKeepsTheSystemsReasonUntilAnOpenSucceeds) {
  backend.devices()[0].opens = false;
  backend.devices()[0].failure.reason = "/dev/hidraw3: Permission denied";
  Connect(1);
  LiveBlock live;
  EXPECT_FALSE(link.ReadLive(live));
  EXPECT_FALSE(link.lastFailure().busy);
  EXPECT_EQ(link.lastFailure().reason, "/dev/hidraw3: Permission denied");
  backend.devices()[0].opens = true;
  EXPECT_TRUE(link.EnsureOpen());
  // A successful open clears the reason kept from the failed one.
  EXPECT_EQ(link.lastFailure().reason, "");
}

TEST_F(LoggerLinkTest, ReopenRefusesAnotherLoggerAtTheChosenIndex) {
  Connect(1);
  ASSERT_TRUE(link.EnsureOpen());
  link.CloseDevice();
  // The chosen logger is gone and another one now has its index.
  script.path = "/dev/hidraw7";
  LiveBlock live;
  EXPECT_FALSE(link.ReadLive(live));
  EXPECT_FALSE(link.isOpen());
  // The open is refused because the path differs from the one remembered at identification, and
  // the refused connection is closed.
  EXPECT_EQ(script.closes, 2);      // the close above, then the refused open
  EXPECT_TRUE(script.log.empty());  // nothing was sent to the other logger
  EXPECT_TRUE(link.connected());
  EXPECT_EQ(link.devicePath(), "/dev/hidraw3");

  // The chosen logger back at its index is opened again; so is a logger chosen anew.
  script.path = "/DEV/HIDRAW3";
  EXPECT_TRUE(link.EnsureOpen());
  script.path = "/dev/hidraw7";
  // Identifying again adopts the logger now at the index, so its path becomes the remembered one.
  Connect(1);
  EXPECT_TRUE(link.EnsureOpen());
  EXPECT_EQ(link.devicePath(), "/dev/hidraw7");
}

TEST_F(LoggerLinkTest, ReadLiveConvertsTheReportForTheType) {
  Connect(7);
  // A 31-byte payload plus the id makes 32 bytes; the rest of the 65-byte buffer is zero-filled by
  // the scripted connection.
  std::vector<uint8_t> payload(31, 0);
  payload[0] = 0x65;  // clock, big-endian
  payload[1] = 0x53;
  payload[2] = 0xF1;
  payload[3] = 0x00;
  payload[6] = 0x01;  // sound level 0x01C2 = 450
  payload[7] = 0xC2;
  payload[8] = 0x12;  // type 7: humidity word not converted
  payload[9] = 0x34;
  script.reply(Report(5, payload));
  LiveBlock live;
  ASSERT_TRUE(link.ReadLive(live));
  // Bytes 6 and 7 hold the sound level 0x01C2 = 450, and it lands in the kTemperature slot for
  // type 7.
  EXPECT_EQ(live.u32(live::kClock), 0x6553F100u);
  EXPECT_EQ(live.u16(live::kTemperature), 450);
  EXPECT_EQ(live.u8(8), 0x12);
  // The get passes the full input report length, 65, with the report id 5 in byte 0.
  EXPECT_EQ(script.log[0].bytes.size(), 65u);
  EXPECT_EQ(script.log[0].bytes[0], 5);
}

TEST_F(LoggerLinkTest, FailedTransferClosesKeepsConnectedAndReopensTheSameIndex) {
  backend.devices() = {{"QuorA1"}, {"QuorA2"}};
  ASSERT_TRUE(link.IdentifyLogger([](const auto&) { return 1; }));
  LiveBlock live;
  live.bytes.fill(0xAB);
  script.failNextGet();
  EXPECT_FALSE(link.ReadLive(live));
  EXPECT_FALSE(link.isOpen());
  EXPECT_TRUE(link.connected());
  EXPECT_EQ(script.closes, 1);
  EXPECT_EQ(live.bytes[0], 0xAB);  // nothing written before success
  script.reply(Report(5, std::vector<uint8_t>(31, 0)));
  EXPECT_TRUE(link.ReadLive(live));
  EXPECT_EQ(script.opened, (std::vector<int>{1, 1}));
  // Two opens of 300 ms each: the first before the failed get, the second when the next ReadLive
  // reopens index 1.
  EXPECT_EQ(clock.elapsedMs(), 600);
}

TEST_F(LoggerLinkTest, ReadParamsDiscardsPacketOneBeforePacketZero) {
  Connect(1);
  script.reply(Packet(6, 1, 0x11));
  script.reply(Packet(6, 0, 0x22));
  script.reply(Packet(6, 1, 0x33));
  ParamBlock block;
  ASSERT_TRUE(link.ReadParams(ParamSource::Current, block));
  // The stray packet 1 is discarded; packet 0 and then packet 1 are taken, three gets in all, and
  // Current sends no request first.
  EXPECT_EQ(script.gets(), 3);
  EXPECT_EQ(block.u8(0), 0x22);  // packet 0 payload: bytes 0..58
  EXPECT_EQ(block.u8(58), 0x22);
  EXPECT_EQ(block.u8(59), 0x33);  // packet 1 payload from byte 59
  EXPECT_EQ(block.u8(87), 0x33);
  EXPECT_TRUE(script.sent().empty());
}

TEST_F(LoggerLinkTest, ReadParamsNeedsEachPacketWithinFourFetches) {
  const struct {
    std::vector<uint8_t> packetNumbers;
    bool ok;
  } cases[] = {
      {{1, 1, 1, 0, 1}, true},
      {{1, 1, 1, 1, 0}, false},
      {{0, 0, 0, 0, 1}, true},  // packet 1 gets four fetches of its own
      {{0, 0, 0, 0, 0, 1}, false},
  };
  for (const auto& c : cases) {
    Script s;
    ScriptedBackend b(s);
    ManualClock caseClock(kNow);
    LoggerLink l(b, caseClock, kUtcPlus8);
    ASSERT_TRUE(l.IdentifyLogger(nullptr));
    for (uint8_t n : c.packetNumbers) s.reply(Packet(7, n, 0x44));
    ParamBlock block;
    block.bytes.fill(0x5A);
    EXPECT_EQ(l.ReadParams(ParamSource::Recording, block), c.ok);
    // A failed read closes the device but keeps the link connected, and leaves the block as it
    // was.
    EXPECT_EQ(l.isOpen(), c.ok);
    EXPECT_TRUE(l.connected());
    if (!c.ok) {
      EXPECT_EQ(block.u8(0), 0x5A);  // filled only after both packets
      EXPECT_EQ(s.gets(), c.packetNumbers[0] == 0 ? 5 : 4);
    }
  }
}

TEST_F(LoggerLinkTest, StopThenRecordingSendsReportThreeWithTheOutputLength) {
  script.outputLength = 9;
  Connect(1);
  script.reply(Packet(7, 0, 0));
  script.reply(Packet(7, 1, 0));
  ParamBlock block;
  ASSERT_TRUE(link.ReadParams(ParamSource::StopThenRecording, block));
  ASSERT_EQ(script.log.size(), 3u);
  EXPECT_FALSE(script.log[0].get);
  // StopThenRecording first sends report 3, sized by the output length of 9 and zero after the id,
  // then fetches both packets with report id 7: three transfers in all.
  EXPECT_EQ(script.log[0].bytes, (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(script.log[1].bytes[0], 7);
}

TEST_F(LoggerLinkTest, WriteParamsSendsTwoPacketsAndStoresTheSettingTime) {
  const struct {
    DeviceType type;
    uint32_t settingTime;
  } cases[] = {{1, kNow}, {2, kNow + 28800}, {7, kNow}};
  for (const auto& c : cases) {
    Script s;
    ScriptedBackend b(s);
    ManualClock caseClock(kNow);
    LoggerLink l(b, caseClock, kUtcPlus8);
    ASSERT_TRUE(l.IdentifyLogger(nullptr));
    l.setDeviceType(c.type);
    ParamBlock block;
    block.setU16(param::kTimeZone, static_cast<uint16_t>(kUtcPlus8));
    block.setU16(param::kWord81, 0x0102);
    block.setU8(87, 0x77);
    ASSERT_TRUE(l.WriteParams(block));
    EXPECT_EQ(block.u32(param::kSettingTime), c.settingTime);
    auto sent = s.sent();
    ASSERT_EQ(sent.size(), 2u);
    for (uint8_t p = 0; p < 2; ++p) {
      EXPECT_EQ(sent[p].bytes.size(), 65u);  // input length
      EXPECT_EQ(sent[p].bytes[0], 2);
      EXPECT_EQ(sent[p].bytes[1], p);
    }
    // The 118-byte image is rebuilt from bytes 2..60 of each packet, skipping the id and packet
    // number; the setting time is big-endian at 66, and everything after 87 is zero.
    std::vector<uint8_t> image(sent[0].bytes.begin() + 2, sent[0].bytes.begin() + 61);
    image.insert(image.end(), sent[1].bytes.begin() + 2, sent[1].bytes.begin() + 61);
    EXPECT_EQ(GetBigEndian32(image.data() + 66), c.settingTime);
    EXPECT_EQ(image[87], 0x77);
    for (size_t i = 88; i < image.size(); ++i) EXPECT_EQ(image[i], 0) << i;
    // Type 1 sends 81..86 in host order; type 2 converts 81.
    EXPECT_EQ(image[81], c.type == 1 ? 0x02 : c.type == 2 ? 0x01 : 0x02) << "type " << c.type;
    // Types 2 and 7 carry the time zone big-endian at 49; type 1 leaves it as it is.
    EXPECT_EQ(image[49], c.type == 1 ? 0x20 : 0xFE) << "type " << c.type;
    // -480 as a 16-bit word is 0xFE20; type 1 expects its low byte first, at 49, and the other
    // types expect its high byte first.
    EXPECT_EQ(image[50], c.type == 1 ? 0xFE : 0x20) << "type " << c.type;
  }
}

TEST_F(LoggerLinkTest, TypeSevenTimeZoneSurvivesWriteAndReadBack) {
  Connect(7);
  ParamBlock block;
  block.setU16(param::kTimeZone, static_cast<uint16_t>(kUtcPlus8));
  ASSERT_TRUE(link.WriteParams(block));
  // The logger answers with the image it was sent.
  auto sent = script.sent();
  for (uint8_t p = 0; p < 2; ++p) {
    std::vector<uint8_t> reply(sent[p].bytes.begin(), sent[p].bytes.begin() + 61);
    reply[0] = 6;
    script.reply(reply);
  }
  ParamBlock back;
  ASSERT_TRUE(link.ReadParams(ParamSource::Current, back));
  EXPECT_EQ(back.s16(param::kTimeZone), kUtcPlus8);
}

// For type 9, bytes 49 and 50 pass through unconverted in both directions.
TEST_F(LoggerLinkTest, TypeNineKeepsBytes49And50BothWays) {
  Connect(9);
  ParamBlock block;
  block.setU8(49, 0x12);
  block.setU8(50, 0x34);
  ASSERT_TRUE(link.WriteParams(block));
  auto sent = script.sent();
  EXPECT_EQ(sent[0].bytes[2 + 49], 0x12);
  EXPECT_EQ(sent[0].bytes[2 + 50], 0x34);
  std::vector<uint8_t> packet0 = Packet(6, 0, 0);
  packet0[2 + 49] = 0x56;
  packet0[2 + 50] = 0x78;
  script.reply(packet0);
  script.reply(Packet(6, 1, 0));
  ParamBlock back;
  ASSERT_TRUE(link.ReadParams(ParamSource::Current, back));
  EXPECT_EQ(back.u8(49), 0x56);
  EXPECT_EQ(back.u8(50), 0x78);
}

TEST_F(LoggerLinkTest, ClockReportCarriesTheLoggersTimeAndZone) {
  const struct {
    DeviceType type;
    uint32_t time;
    uint8_t byte5, byte6;
  } cases[] = {
      {1, kNow, 0, 0},       {2, kNow + 28800, 0, 0}, {7, kNow, 0xFE, 0x20},
      {8, kNow, 0xFE, 0x20}, {11, kNow, 0xFE, 0x20},  {9, kNow, 0, 0},
  };
  for (const auto& c : cases) {
    Script s;
    ScriptedBackend b(s);
    ManualClock caseClock(kNow);
    LoggerLink l(b, caseClock, kUtcPlus8);
    ASSERT_TRUE(l.IdentifyLogger(nullptr));
    l.setDeviceType(c.type);
    ASSERT_TRUE(l.SetLoggerClock());
    auto sent = s.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), 65u);
    EXPECT_EQ(sent[0].bytes[0], 1);
    EXPECT_EQ(GetBigEndian32(sent[0].bytes.data() + 1), c.time) << "type " << c.type;
    EXPECT_EQ(sent[0].bytes[5], c.byte5) << "type " << c.type;
    EXPECT_EQ(sent[0].bytes[6], c.byte6) << "type " << c.type;
  }
}

TEST_F(LoggerLinkTest, ClockIsNotSentWhenTheDeviceSaysItIsNotOpen) {
  Connect(1);
  script.reportsOpen = false;
  // When the connection says it is not open, nothing is sent and the connection is not closed.
  EXPECT_FALSE(link.SetLoggerClock());
  EXPECT_TRUE(script.log.empty());
  EXPECT_EQ(script.closes, 0);
}

TEST_F(LoggerLinkTest, RecordBlockRequestAndCopiedBytesPerType) {
  const struct {
    DeviceType type;
    size_t copied;
  } cases[] = {{6, 54}, {4, 60}, {1, 60}, {5, 60}};
  for (const auto& c : cases) {
    Script s;
    s.outputLength = 3;
    ScriptedBackend b(s);
    LoggerLink l(b, clock, kUtcPlus8);
    ASSERT_TRUE(l.IdentifyLogger(nullptr));
    l.setDeviceType(c.type);
    std::vector<uint8_t> payload(60);
    for (size_t i = 0; i < 60; ++i) payload[i] = static_cast<uint8_t>(i);
    s.reply(Report(8, payload));
    std::vector<uint8_t> destination(64, 0xEE);
    ASSERT_TRUE(l.ReadRecordBlock(300, destination.data()));
    // The request is report 4 with block 300 = 0x012C big-endian, exactly as long as the 3-byte
    // output length.
    EXPECT_EQ(s.sent()[0].bytes, (std::vector<uint8_t>{4, 0x01, 0x2C}));
    for (size_t i = 0; i < c.copied; ++i) EXPECT_EQ(destination[i], i);
    for (size_t i = c.copied; i < destination.size(); ++i) EXPECT_EQ(destination[i], 0xEE);
  }
}

TEST_F(LoggerLinkTest, EmptyRecordRepliesAreFetchedAgainUpToFourTimes) {
  Connect(1);
  std::vector<uint8_t> empty = Report(8, std::vector<uint8_t>(60, 0xFF));
  std::vector<uint8_t> data = Report(8, std::vector<uint8_t>(60, 0xFF));
  // Index 60 is the last payload byte, after the id, so it lands at destination[59].
  data[60] = 0x01;  // one byte that is not 0xFF
  script.reply(empty);
  script.reply(data);
  std::vector<uint8_t> destination(60);
  ASSERT_TRUE(link.ReadRecordBlock(0, destination.data()));
  EXPECT_EQ(destination[59], 0x01);
  // A reply of all 0xFF counts as empty and is fetched again without sending the request again.
  EXPECT_EQ(script.sent().size(), 1u);
  EXPECT_EQ(script.gets(), 2);

  // Four empty replies use up the fetches, so the data reply stays queued: 2 earlier gets + 4 = 6.
  for (int i = 0; i < 4; ++i) script.reply(empty);
  script.reply(data);
  EXPECT_FALSE(link.ReadRecordBlock(1, destination.data()));
  EXPECT_FALSE(link.isOpen());
  EXPECT_TRUE(link.connected());
  EXPECT_EQ(script.gets(), 6);
}

TEST_F(LoggerLinkTest, BlockNumbersOutsideSixteenBitsAreRefused) {
  Connect(1);
  std::vector<uint8_t> destination(60);
  // -1 and 65536 fall outside 0..65535 and are refused before any transfer.
  EXPECT_FALSE(link.ReadRecordBlock(-1, destination.data()));
  EXPECT_FALSE(link.ReadRecordBlock(65536, destination.data()));
  EXPECT_TRUE(script.log.empty());
}

// Report lengths a device may claim; a transaction whose report does not fit fails
// without touching the transfer.
TEST_F(LoggerLinkTest, HostileReportLengthsFailTheTransaction) {
  enum Op { Live, Params, Stop, Write, Clock7, Block };
  const struct {
    int input, output;
    Op op;
    bool ok;
    size_t passed;  // length of the first transfer when ok
  } cases[] = {
      {0, 65, Live, false, 0},    {-5, 65, Live, false, 0},     {31, 65, Live, false, 0},
      {32, 65, Live, true, 32},   {1000, 65, Live, true, 256},  {60, 65, Params, false, 0},
      {61, 65, Params, true, 61}, {65, 1, Stop, false, 0},      {65, 300, Stop, false, 0},
      {65, 256, Stop, true, 256}, {60, 65, Write, false, 0},    {6, 65, Clock7, false, 0},
      {7, 65, Clock7, true, 7},   {65, 2, Block, false, 0},     {60, 3, Block, false, 0},
      {65, 3, Block, true, 3},    {65, 70000, Block, false, 0},
  };
  for (const auto& c : cases) {
    Script s;
    s.inputLength = c.input;
    s.outputLength = c.output;
    ScriptedBackend b(s);
    LoggerLink l(b, clock, kUtcPlus8);
    ASSERT_TRUE(l.IdentifyLogger(nullptr));
    l.setDeviceType(c.op == Clock7 ? 7 : 1);
    for (int i = 0; i < 2; ++i) {
      // Two replies are queued with the id each operation reads: 8 for a record block, 5 for live
      // data, 6 otherwise.
      s.reply(Report(c.op == Block ? 8 : c.op == Live ? 5 : 6, std::vector<uint8_t>(60, i)));
    }
    LiveBlock live;
    ParamBlock block;
    uint8_t destination[60];
    bool ok = false;
    switch (c.op) {
      case Live:
        ok = l.ReadLive(live);
        break;
      case Params:
        ok = l.ReadParams(ParamSource::Current, block);
        break;
      case Stop:
        ok = l.ReadParams(ParamSource::StopThenRecording, block);
        break;
      case Write:
        ok = l.WriteParams(block);
        break;
      case Clock7:
        ok = l.SetLoggerClock();
        break;
      case Block:
        ok = l.ReadRecordBlock(0, destination);
        break;
    }
    EXPECT_EQ(ok, c.ok) << c.input << "/" << c.output << " op " << c.op;
    if (c.ok) {
      ASSERT_FALSE(s.log.empty());
      EXPECT_EQ(s.log[0].bytes.size(), c.passed);
    } else {
      EXPECT_TRUE(s.log.empty());
      EXPECT_FALSE(l.isOpen());
    }
  }
}

TEST_F(LoggerLinkTest, EnumerationKeepsFamilyLoggersInUpperCase) {
  // Names are kept only when they begin with QUORA in any case, so XQuorA1 is dropped, as are
  // unreadable and empty strings; the kept names are upper-cased and keep their backend index.
  backend.devices() = {{"QuorA7 Meter"}, {"QuorA1"}, {"XQuorA1"},
                       {std::nullopt},   {""},       {"quora1b-x"}};
  ASSERT_TRUE(link.EnumerateLoggers());
  const auto& list = link.loggers();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "QUORA7 METER");
  EXPECT_EQ(list[0].index, 0);
  EXPECT_EQ(list[1].index, 1);
  EXPECT_EQ(list[2].name, "QUORA1B-X");
  EXPECT_EQ(list[2].index, 5);
}

TEST_F(LoggerLinkTest, IdentificationChoosesAmongSeveralAndSetsTheType) {
  backend.devices() = {{"QuorA1"}, {"nothing"}, {"quora1b logger"}};
  size_t offered = 0;
  ASSERT_TRUE(link.IdentifyLogger([&](const std::vector<LoggerEntry>& entries) {
    offered = entries.size();
    // The chooser's 1 indexes the two offered entries, so it selects backend index 2; a QUORA1B
    // product gives type 4.
    return 1;
  }));
  EXPECT_EQ(offered, 2u);
  EXPECT_EQ(link.deviceIndex(), 2);
  EXPECT_EQ(link.deviceType(), 4);
  EXPECT_EQ(link.productString(), "QUORA1B LOGGER");
  EXPECT_TRUE(link.connected());
  EXPECT_FALSE(link.isOpen());  // the first transaction opens it
}

TEST_F(LoggerLinkTest, EnumerationTellsWhyLoggersWereNotListed) {
  // With none listed, busy is set because one device reported busy, and the reason kept is the
  // first device's, not the last's.
  backend.devices() = {{std::nullopt, true, {false, "unix:/a: Connection refused"}},
                       {std::nullopt, true, {true, ""}},
                       {std::nullopt, true, {false, "unix:/c: No such file or directory"}}};
  ASSERT_TRUE(link.EnumerateLoggers());
  EXPECT_TRUE(link.loggers().empty());
  EXPECT_TRUE(link.lastFailure().busy);
  EXPECT_EQ(link.lastFailure().reason, "unix:/a: Connection refused");

  backend.devices() = {{"QuorA1"}};
  ASSERT_TRUE(link.EnumerateLoggers());
  // A successful enumeration clears both busy and the reason.
  EXPECT_FALSE(link.lastFailure().busy);
  EXPECT_EQ(link.lastFailure().reason, "");
}

TEST_F(LoggerLinkTest, IdentificationFailures) {
  const struct {
    std::vector<ScriptedDevice> devices;
    int choice;
    bool ok;
    DeviceType type;
  } cases[] = {
      {{}, 0, false, 0},
      {{{"Other"}}, 0, false, 0},
      {{{"QuorA1"}, {"QuorA2"}}, -1, false, 0},
      {{{"QuorA1"}, {"QuorA2"}}, 2, false, 0},
      {{{"QuorX"}}, 0, true, 0},  // a family logger of no known model
  };
  for (const auto& c : cases) {
    link.setDeviceType(5);
    backend.devices() = c.devices;
    EXPECT_EQ(link.IdentifyLogger([&](const auto&) { return c.choice; }), c.ok);
    EXPECT_EQ(link.connected(), c.ok);
    EXPECT_EQ(link.deviceType(), c.type);
  }
}

TEST_F(LoggerLinkTest, DeviceChangesOfTheConnectedLogger) {
  Connect(1);
  ASSERT_TRUE(link.EnsureOpen());
  // OnDeviceChange takes arrival and path: only events for the remembered path matter, compared
  // ignoring case; its removal closes the device but keeps the link connected, and its arrival
  // returns true.
  EXPECT_FALSE(link.OnDeviceChange(false, "/dev/hidraw4"));
  EXPECT_TRUE(link.isOpen());
  EXPECT_FALSE(link.OnDeviceChange(true, "/dev/hidraw4"));
  EXPECT_FALSE(link.OnDeviceChange(false, "/DEV/HIDRAW3"));
  EXPECT_FALSE(link.isOpen());
  EXPECT_TRUE(link.connected());
  EXPECT_TRUE(link.OnDeviceChange(true, "/dev/hidraw3"));

  link.Disconnect();
  EXPECT_FALSE(link.connected());
  // After Disconnect the index is -1, and an arrival of the old path is no longer reported.
  EXPECT_EQ(link.deviceIndex(), -1);
  EXPECT_EQ(link.deviceType(), 1);  // kept after disconnect
  EXPECT_FALSE(link.OnDeviceChange(true, "/dev/hidraw3"));
}

TEST(TimeZoneMinutes, FollowsTheLocalZone) {
  const struct {
    const char* zone;
    int16_t minutes;
  } cases[] = {{"Asia/Shanghai", -480}, {"UTC", 0}, {"America/New_York", 300}};
  for (const auto& c : cases) {
    test::TzGuard zone(c.zone);
    // Minutes are west of UTC, so New York gives 300 under its November standard time and Shanghai
    // gives -480.
    EXPECT_EQ(ComputeTimeZoneMinutes(kNow), c.minutes) << c.zone;  // kNow is in November
  }
}

}  // namespace
}  // namespace quor
