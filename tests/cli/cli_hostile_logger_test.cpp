// quorctl against socket loggers that misbehave: a server that never accepts, loggers
// that answer after the output report's timeout or with garbage, and a logger of the
// family whose model is unknown. Each command ends with exit status 1 and says why.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "link/hid/clock.h"
#include "link/hid/hid_device.h"
#include "link/hid/socket_protocol.h"
#include "link/line_server.h"
#include "run_command.h"
#include "sim/sim_logger.h"
#include "sim/sim_socket_server.h"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::CommandResult;
using test::RunQuorctl;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A simulated logger served from a thread of the test. Each SET is answered only after
// `setDelay`.
class ServedLogger {
 public:
  explicit ServedLogger(const SimLoggerOptions& options,
                        std::chrono::milliseconds setDelay = std::chrono::milliseconds(0))
      : logger_(options, clock_),
        protocol_(logger_),
        server_([this, setDelay](const std::string& line) -> std::optional<std::string> {
          if (line.rfind("SET ", 0) == 0) std::this_thread::sleep_for(setDelay);
          return protocol_.handleLine(line);
        }) {}
  std::string device() const { return "unix:" + server_.path(); }

 private:
  SystemClock clock_;
  SimLogger logger_;
  SimSocketServer protocol_;  // only its replies; the test's server listens
  test::LineServer server_;
};

class CliHostileLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("quor_cli_hostile_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  // The commands that stop, write or download, against `device`; the download saves to
  // `record`.
  static std::vector<std::vector<std::string>> Transfers(const std::string& device,
                                                         const std::string& record) {
    return {{"--device", device, "stop", "--yes"},
            {"--device", device, "configure", "--records", "20", "--yes"},
            {"--device", device, "download", "-o", record, "--yes"}};
  }

 private:
  fs::path dir_;
};

// A server that stopped accepting (suspended, its backlog full) is given up after the
// transaction timeout instead of holding the command forever.
TEST_F(CliHostileLoggerTest, ServerThatNeverAcceptsIsAFailedOpen) {
  test::FullBacklog server;
  ASSERT_TRUE(server.full());
  const CommandResult result = RunQuorctl({"--device", "unix:" + server.path(), "status"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "没发现有效设备!\nunix:" + server.path() + ": Connection timed out\n");
}

// A logger that answers the live read in time but its output reports only after their
// timeout: a command that failed silently shows the status (on line) and the reason; the
// clock's own warning carries the reason under it.
TEST_F(CliHostileLoggerTest, LateRepliesToOutputReportsAreTold) {
  const std::string record = file("late.QuorRec");
  const struct {
    int command;     // of Transfers(), or -1 for set-clock
    bool recording;  // the clock is set only while the logger does not record
    const char* message;
  } cases[] = {
      {0, true, ":连接<联机>\n"},
      {1, true, ":连接<联机>\n"},
      {2, true, ":连接<联机>\n"},
      {-1, false, "通讯出错，不能校正仪器时钟!\n"},
  };
  // One logger per command, so that the commands run side by side.
  std::vector<std::unique_ptr<ServedLogger>> loggers;
  std::vector<std::future<CommandResult>> results;
  for (const auto& c : cases) {
    SimLoggerOptions options;
    options.type = 1;
    options.records = 40;
    options.recording = c.recording;
    loggers.push_back(std::make_unique<ServedLogger>(options, std::chrono::milliseconds(1200)));
    const std::string device = loggers.back()->device();
    const std::vector<std::string> args =
        c.command >= 0 ? Transfers(device, record)[static_cast<size_t>(c.command)]
                       : std::vector<std::string>{"--device", device, "set-clock"};
    results.push_back(std::async(std::launch::async, [args] { return RunQuorctl(args); }));
  }
  for (size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(i);
    const CommandResult result = results[i].get();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(
        Contains(result.err, cases[i].message + loggers[i]->device() + ": 1000 毫秒内没有应答\n"))
        << result.err;
  }
  EXPECT_FALSE(fs::exists(record));
}

// Replies that are no reports leave the logger off line, and say so.
TEST_F(CliHostileLoggerTest, GarbageRepliesAreTold) {
  test::LineServer server([](const std::string& line) -> std::optional<std::string> {
    if (line == "HELLO") {
      return FormatHelloReply({kLoggerVendorId, kLoggerProductId, 64, 64, "QuorA1 Data Logger"});
    }
    return std::string("OK \x1b[2J not a report");
  });
  const std::string device = "unix:" + server.path();
  std::vector<std::vector<std::string>> commands = Transfers(device, file("garbage.QuorRec"));
  commands.push_back({"--device", device, "status"});
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args[2]);
    const CommandResult result = RunQuorctl(args);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(Contains(result.err, ":连接<未联机>\n" + device + ": 记录仪的应答无效\n"))
        << result.err;
  }
  EXPECT_FALSE(fs::exists(file("garbage.QuorRec")));
}

// A logger of the family whose model matches no model string connects and shows its
// status, but its parameters and records have no known layout: reading, writing and
// downloading are refused, naming the product string, and nothing is written.
TEST_F(CliHostileLoggerTest, UnknownModelIsRefusedAndNothingWritten) {
  SimLoggerOptions options;
  options.type = 1;
  options.records = 40;
  options.productString = "QuorZ9 Data Logger";
  ServedLogger logger(options);
  const std::string record = file("unknown.QuorRec");
  std::vector<std::vector<std::string>> commands = Transfers(logger.device(), record);
  commands.erase(commands.begin());  // stopping a recording reads no parameters
  commands.push_back({"--device", logger.device(), "params"});
  commands.push_back({"--device", logger.device(), "params", "--recording"});
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args[2]);
    const CommandResult result = RunQuorctl(args);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_TRUE(Contains(result.err,
                         "不认识这台仪器的型号(QUORZ9 DATA LOGGER),"
                         "不能读写它的参数或下载它的数据!\n"))
        << result.err;
  }
  EXPECT_FALSE(fs::exists(record));

  const CommandResult status = RunQuorctl({"--device", logger.device(), "status"});
  EXPECT_EQ(status.exitCode, 0) << status.err;
  EXPECT_FALSE(status.out.empty());
}

}  // namespace
}  // namespace quor
