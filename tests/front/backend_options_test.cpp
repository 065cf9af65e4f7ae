/*
 * Tests how backends are chosen. --simulate specs name a type by number or model name with an
 * optional record count, and device URIs take the form unix:path. Both options are taken out of an
 * argument list in order. QUOR_DEVICES and QUOR_SIMULATE are used only when no option is given.
 * MakeBackend lists socket loggers before simulated ones.
 */
#include "front/backend_options.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quor {
namespace {

using Kind = BackendSpec::Kind;

TEST(BackendOptions, SimulateSpecs) {
  // Types are numbered 1 to 11 or given by model name, matched without regard to case ("quorp7" is
  // 6). records is -1 when no count is given. 0, 12, an unknown name, an empty count, a negative
  // count and 65536 are all refused.
  const struct {
    const char* text;
    bool ok;
    DeviceType type;
    int records;
  } cases[] = {
      {"1", true, 1, -1},        {"11:500", true, 11, 500}, {"QuorA1B", true, 4, -1},
      {"quorp7:0", true, 6, 0},  {"QuorA1", true, 1, -1},   {"0", false, 0, 0},
      {"12", false, 0, 0},       {"QuorA1X", false, 0, 0},  {"1:", false, 0, 0},
      {"1:65536", false, 0, 0},  {"1:-3", false, 0, 0},     {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    BackendSpec entry;
    ASSERT_EQ(ParseSimulateSpec(c.text, entry), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(entry.kind, Kind::Simulated);
    EXPECT_EQ(entry.type, c.type) << c.text;
    EXPECT_EQ(entry.records, c.records) << c.text;
  }
}

TEST(BackendOptions, DeviceUris) {
  BackendSpec entry;
  // Everything after "unix:" is the path, spaces included. An empty path, a bare path and any
  // other scheme are refused.
  ASSERT_TRUE(ParseDeviceUri("unix:/tmp/a b.sock", entry));
  EXPECT_EQ(entry.kind, Kind::Socket);
  EXPECT_EQ(entry.path, "/tmp/a b.sock");
  EXPECT_FALSE(ParseDeviceUri("unix:", entry));
  EXPECT_FALSE(ParseDeviceUri("/tmp/x.sock", entry));
  EXPECT_FALSE(ParseDeviceUri("tcp:host", entry));
}

TEST(BackendOptions, OptionsAreTakenOutOfTheArguments) {
  // Both "--opt value" and "--opt=value" work. Specs come out in argument order and the other
  // arguments stay in place.
  std::vector<std::string> args = {"--simulate", "2:10", "live", "--device=unix:/s1",
                                   "--device", "unix:/s2", "--simulate=QuorN2"};
  std::vector<BackendSpec> specs;
  std::string error;
  ASSERT_TRUE(TakeBackendOptions(args, specs, error)) << error;
  EXPECT_EQ(args, std::vector<std::string>{"live"});
  ASSERT_EQ(specs.size(), 4u);
  EXPECT_EQ(specs[0].type, 2);
  EXPECT_EQ(specs[1].path, "/s1");
  EXPECT_EQ(specs[2].path, "/s2");
  EXPECT_EQ(specs[3].type, 7);

  // A missing value, a type out of range and a device without a scheme each fail with a message.
  for (std::vector<std::string> bad : {std::vector<std::string>{"--device"},
                                       std::vector<std::string>{"--simulate", "99"},
                                       std::vector<std::string>{"--device=/s"}}) {
    std::vector<BackendSpec> none;
    EXPECT_FALSE(TakeBackendOptions(bad, none, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(BackendOptions, EnvironmentServesWhenNoOptionIsGiven) {
  ::setenv("QUOR_DEVICES", "unix:/a,unix:/b", 1);
  ::setenv("QUOR_SIMULATE", "5:12,QuorA7", 1);
  // Both variables are comma lists. Devices come first and simulated loggers after: "QuorA7" is
  // type 10 at index 3.
  std::vector<std::string> args = {"list"};
  std::vector<BackendSpec> specs;
  std::string error;
  ASSERT_TRUE(SelectBackendSpecs(args, specs, error)) << error;
  ASSERT_EQ(specs.size(), 4u);
  EXPECT_EQ(specs[1].path, "/b");
  EXPECT_EQ(specs[2].records, 12);
  EXPECT_EQ(specs[3].type, 10);

  // A --simulate on the command line means the environment is not read at all, so only type 3
  // comes back.
  args = {"--simulate", "3"};
  specs.clear();
  ASSERT_TRUE(SelectBackendSpecs(args, specs, error));
  ASSERT_EQ(specs.size(), 1u);
  EXPECT_EQ(specs[0].type, 3);

  ::setenv("QUOR_SIMULATE", "5,,", 1);
  // An empty item in the list, as in "5,,", makes the whole selection fail.
  args.clear();
  specs.clear();
  EXPECT_FALSE(SelectBackendSpecs(args, specs, error));
  ::unsetenv("QUOR_DEVICES");
  ::unsetenv("QUOR_SIMULATE");
}

TEST(BackendOptions, BackendListsSocketsBeforeSimulatedLoggers) {
  ManualClock clock;
  // Sockets and simulated loggers are interleaved here. The backend still numbers the two sockets
  // 0 and 1, and the simulated types 2 and 7 as 2 and 3.
  std::vector<BackendSpec> specs = {{Kind::Simulated, "", 2, 5}, {Kind::Socket, "/nowhere/a", 0, -1},
                                    {Kind::Simulated, "", 7, -1}, {Kind::Socket, "/nowhere/b", 0, -1}};
  auto backend = MakeBackend(specs, clock);
  // No real loggers here: two sockets, then the two simulated loggers.
  ASSERT_EQ(backend->deviceCount(), 4);
  std::string product;
  // No one listens on the socket paths, so the product query fails, yet the socket still counts as
  // a device.
  EXPECT_FALSE(backend->productString(0, product));  // nobody listens on the sockets
  ASSERT_TRUE(backend->productString(2, product));
  EXPECT_EQ(product, "QuorA2 Data Logger");
  ASSERT_TRUE(backend->productString(3, product));
  EXPECT_EQ(product, "QuorN2 Data Logger");
  std::unique_ptr<HidConnection> connection = backend->open(3);
  ASSERT_TRUE(connection);
  // A simulated logger's path holds its type. The indices 4 and -1 are out of range, so open
  // returns null.
  EXPECT_EQ(connection->path(), "sim:7:1");
  EXPECT_FALSE(backend->open(4));
  EXPECT_FALSE(backend->open(-1));
}

}  // namespace
}  // namespace quor
