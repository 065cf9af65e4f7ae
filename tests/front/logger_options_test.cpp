#include "front/logger_options.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "env_guard.h"
#include "link/protocol/logger_link.h"
#include "model/live_block.h"

namespace quor {
namespace {

using Kind = BackendChoice::Kind;

TEST(LoggerOptions, SimulateChoices) {
  const struct {
    const char* text;
    bool ok;
    DeviceType type;
    int records;
    bool externalProbe;
  } cases[] = {
      {"1", true, 1, -1, false},         {"11:500", true, 11, 500, false},
      {"QuorA1B", true, 4, -1, false},   {"quorp7:0", true, 6, 0, false},
      {"QuorA1", true, 1, -1, false},    {"2:300:ext", true, 2, 300, true},
      {"2:ext", true, 2, -1, true},      {"QuorA2:0:ext", true, 2, 0, true},
      {"0", false, 0, 0, false},         {"12", false, 0, 0, false},
      {"QuorA1X", false, 0, 0, false},   {"1:", false, 0, 0, false},
      {"1:65536", false, 0, 0, false},   {"1:-3", false, 0, 0, false},
      {"", false, 0, 0, false},          {"1:300:ext", false, 0, 0, false},  // type 2 only
      {"2:300:EXT", false, 0, 0, false}, {"2::ext", false, 0, 0, false},
      {":ext", false, 0, 0, false},      {"2:ext:300", false, 0, 0, false},
  };
  for (const auto& c : cases) {
    BackendChoice entry;
    ASSERT_EQ(ParseSimulateChoice(c.text, entry), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(entry.kind, Kind::Simulated);
    EXPECT_EQ(entry.type, c.type) << c.text;
    EXPECT_EQ(entry.records, c.records) << c.text;
    EXPECT_EQ(entry.externalProbe, c.externalProbe) << c.text;
  }
}

TEST(LoggerOptions, DeviceUris) {
  BackendChoice entry;
  ASSERT_TRUE(ParseDeviceUri("unix:/tmp/a b.sock", entry));
  EXPECT_EQ(entry.kind, Kind::Socket);
  EXPECT_EQ(entry.path, "/tmp/a b.sock");
  EXPECT_FALSE(ParseDeviceUri("unix:", entry));
  EXPECT_FALSE(ParseDeviceUri("/tmp/x.sock", entry));
  EXPECT_FALSE(ParseDeviceUri("tcp:host", entry));
}

TEST(LoggerOptions, OptionsAreTakenOutOfTheArguments) {
  EnvGuard devices("QUOR_DEVICES", "unix:/ignored");
  Args args = SplitInlineValues({"--simulate", "2:10", "live", "--device=unix:/s1", "--select", "1",
                                 "--device", "unix:/s2", "--simulate=QuorN2"});
  LoggerOptions options;
  std::string error;
  ASSERT_TRUE(TakeLoggerOptions(args, options, error)) << error;
  EXPECT_EQ(args, Args{"live"});
  EXPECT_EQ(options.select, 1);
  ASSERT_EQ(options.choices.size(), 4u);
  EXPECT_EQ(options.choices[0].type, 2);
  EXPECT_EQ(options.choices[0].records, 10);
  EXPECT_EQ(options.choices[1].path, "/s1");
  EXPECT_EQ(options.choices[2].path, "/s2");
  EXPECT_EQ(options.choices[3].type, 7);

  const struct {
    Args args;
    const char* error;
  } bad[] = {
      {{"--device"}, "--device needs a value"},
      {{"--simulate", "99"}, "invalid --simulate value '99'"},
      {{"--device", "/s"}, "invalid --device value '/s'"},
      {{"--select", "-1"}, "invalid --select value '-1'"},
  };
  for (const auto& c : bad) {
    Args words = c.args;
    LoggerOptions none;
    EXPECT_FALSE(TakeLoggerOptions(words, none, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(LoggerOptions, SelectTakesAPositionOrADevicePath) {
  const struct {
    const char* value;
    int select;
    const char* path;
  } cases[] = {{"2", 2, ""},
               {"/dev/hidraw3", -1, "/dev/hidraw3"},
               {"unix:/tmp/a.sock", -1, "unix:/tmp/a.sock"},
               {"sim:5:1", -1, "sim:5:1"}};
  for (const auto& c : cases) {
    Args args = {"--select", c.value};
    LoggerOptions options;
    std::string error;
    ASSERT_TRUE(TakeLoggerOptions(args, options, error)) << error;
    EXPECT_EQ(options.select, c.select) << c.value;
    EXPECT_EQ(options.selectPath, c.path) << c.value;
  }
  Args word = {"--select", "hidraw3"};
  LoggerOptions options;
  std::string error;
  EXPECT_FALSE(TakeLoggerOptions(word, options, error));
}

TEST(LoggerOptions, DoubleDashEndsTheOptions) {
  Args args = SplitInlineValues({"--select=1", "--", "--select=2", "-file"});
  EXPECT_EQ(args, (Args{"--select", "1", "--", "--select=2", "-file"}));
  LoggerOptions options;
  std::string error;
  ASSERT_TRUE(TakeLoggerOptions(args, options, error)) << error;
  EXPECT_EQ(options.select, 1);
  ASSERT_TRUE(CheckOperands(args, 2, "two", error)) << error;
  EXPECT_EQ(args, (Args{"--select=2", "-file"}));

  Args before = {"-file", "--"};
  EXPECT_FALSE(CheckOperands(before, 1, "one", error));
  EXPECT_EQ(error, "unknown option '-file'");
}

TEST(LoggerOptions, EnvironmentServesWhenNoLoggerOptionIsGiven) {
  EnvGuard devices("QUOR_DEVICES", "unix:/a,unix:/b");
  Args args = {"list", "--select", "0"};
  LoggerOptions options;
  std::string error;
  {
    EnvGuard simulate("QUOR_SIMULATE", "5:12,QuorA7,2:40:ext");
    ASSERT_TRUE(TakeLoggerOptions(args, options, error)) << error;
    EXPECT_EQ(args, Args{"list"});
    EXPECT_EQ(options.select, 0);
    ASSERT_EQ(options.choices.size(), 5u);
    EXPECT_EQ(options.choices[1].path, "/b");
    EXPECT_EQ(options.choices[2].records, 12);
    EXPECT_EQ(options.choices[3].type, 10);
    EXPECT_TRUE(options.choices[4].externalProbe);

    args = {"--simulate", "3"};
    options = {};
    ASSERT_TRUE(TakeLoggerOptions(args, options, error));
    ASSERT_EQ(options.choices.size(), 1u);
    EXPECT_EQ(options.choices[0].type, 3);
  }
  EnvGuard simulate("QUOR_SIMULATE", "5,,");
  args.clear();
  options = {};
  EXPECT_FALSE(TakeLoggerOptions(args, options, error));
  EXPECT_EQ(error, "invalid QUOR_SIMULATE '5,,'");
}

TEST(LoggerOptions, BackendListsSocketsBeforeSimulatedLoggers) {
  ManualClock clock;
  std::vector<BackendChoice> choices = {{Kind::Simulated, "", 2, 5, true},
                                        {Kind::Socket, "/nowhere/a", 0, -1},
                                        {Kind::Simulated, "", 7, -1},
                                        {Kind::Socket, "/nowhere/b", 0, -1}};
  auto backend = MakeBackend(choices, clock);
  // No real loggers here: two sockets, then the two simulated loggers.
  ASSERT_EQ(backend->deviceCount(), 4);
  std::string product;
  EXPECT_FALSE(backend->productString(0, product));  // nobody listens on the sockets
  ASSERT_TRUE(backend->productString(2, product));
  EXPECT_EQ(product, "QuorA2 Data Logger");
  ASSERT_TRUE(backend->productString(3, product));
  EXPECT_EQ(product, "QuorN2 Data Logger");
  std::unique_ptr<HidConnection> connection = backend->open(3);
  ASSERT_TRUE(connection);
  EXPECT_EQ(connection->path(), "sim:7:1");
  EXPECT_FALSE(backend->open(4));
  EXPECT_FALSE(backend->open(-1));

  // The type 2 logger given the external probe reports it in its live readings.
  LoggerLink link(*backend, clock, 0);
  // The sockets have no product string: the simulated loggers alone are listed.
  ASSERT_TRUE(link.IdentifyLogger(
      [](const std::vector<LoggerEntry>& loggers) { return loggers.size() == 2 ? 0 : -1; }));
  EXPECT_EQ(link.deviceType(), 2);
  LiveBlock live;
  ASSERT_TRUE(link.ReadLive(live));
  EXPECT_EQ(live.u8(live::kExternalProbe), 1);
  EXPECT_TRUE(FormatLiveTexts(live, 2).externalProbe);
}

}  // namespace
}  // namespace quor
