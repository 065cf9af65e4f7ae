// quorctl's device commands against simulated loggers, in process (--simulate) and
// served by another quorctl process over a Unix socket (--device).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "link/hid/clock.h"
#include "link/protocol/logger_link.h"
#include "model/device_types.h"
#include "model/param_block.h"
#include "model/record_set.h"
#include "run_command.h"
#include "sim/sim_backend.h"
#include "sim/sim_socket_server.h"

// The test process's environment is handed to posix_spawn below, so the simulator inherits
// variables such as TZ or QUOR_SIMULATE exactly as the test has them.
extern char** environ;

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::CommandResult;
using test::RunQuorctl;

// Gives each test a private directory for record files and sockets, which TearDown removes again.
class CliDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep concurrent runs of this binary, and the tests
    // within one run, from sharing files.
    dir_ = fs::path(::testing::TempDir()) /
           ("quor_cli_device_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // file("") yields the directory followed by a separator, which the long-path and trailing-slash
  // cases build on.
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
};

// An empty part is found in any text, so a case whose expected output is "" checks only the exit
// status.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(CliDeviceTest, DownloadSavesARecordFileThatShowOpens) {
  const std::string path = file("log.QuorRec");
  const CommandResult download =
      RunQuorctl({"--simulate", "1:500", "download", "-o", path, "--yes"});
  ASSERT_EQ(download.exitCode, 0) << download.err;
  // A fixed 96 bytes plus 3 bytes per record for type 1: 96 + 500 * 3 = 1596.
  EXPECT_EQ(fs::file_size(path), 96u + 500u * 3u);

  RecordSet set;
  DeviceType loadedType = 0;
  // Asserted, so the checks on the type and the parameter block never read a set that failed to
  // load.
  ASSERT_TRUE(LoadRecordFile(path, set, loadedType));
  EXPECT_EQ(loadedType, 1);
  EXPECT_EQ(set.params().u16(param::kStoredCount), 500);

  // A separate quorctl run reopens the saved file, proving it is readable without the simulator.
  const CommandResult show = RunQuorctl({"show", path});
  EXPECT_EQ(show.exitCode, 0) << show.err;
  EXPECT_TRUE(Contains(show.out, "实际记录数")) << show.out;
}

TEST_F(CliDeviceTest, DownloadNeedsAFileAndConfirmation) {
  // Leaving out -o is a usage error (2) even when --yes is given.
  EXPECT_EQ(RunQuorctl({"--simulate", "1:50", "download", "--yes"}).exitCode, 2);

  const std::string path = file("log.QuorRec");
  // Without --yes and without a terminal, the prompt is printed to stderr and the command ends
  // with 2.
  const CommandResult unconfirmed = RunQuorctl({"--simulate", "1:50", "download", "-o", path});
  EXPECT_EQ(unconfirmed.exitCode, 2);
  EXPECT_TRUE(Contains(unconfirmed.err, "确定要下载数据吗?")) << unconfirmed.err;
  // The question is asked before the file is created, so a refusal leaves nothing behind.
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(CliDeviceTest, OverlongPathsAreCalledTooLong) {
  // The folders never exist, so the expected message shows that the length is checked before the
  // existence of the folder.
  std::string folder = file("");
  while (folder.size() <= PATH_MAX) folder += "a-folder-of-some-length/";
  const CommandResult download =
      RunQuorctl({"--simulate", "1:50", "download", "-o", folder + "log.QuorRec", "--yes"});
  EXPECT_EQ(download.exitCode, 2);
  EXPECT_TRUE(Contains(download.err, "the path is too long")) << download.err.substr(0, 200);
  EXPECT_FALSE(Contains(download.err, "does not exist")) << download.err.substr(0, 200);

  // A socket address holds at most 107 bytes.
  const std::string socket = file(std::string(120, 's'));
  // Unlike the download path, an overlong socket path is a failed open (status 1) that carries the
  // system's error text.
  const CommandResult status = RunQuorctl({"--device", "unix:" + socket, "status"});
  EXPECT_EQ(status.exitCode, 1);
  EXPECT_TRUE(Contains(status.err, "File name too long")) << status.err;
}

TEST_F(CliDeviceTest, DownloadFromALoggerWithoutRecordsFails) {
  const CommandResult result =
      RunQuorctl({"--simulate", "4:0", "download", "-o", file("x.QuorRec"), "--yes"});
  // An empty logger is a runtime failure (1), not a usage error.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(Contains(result.err, "没有数据记录,不能下载!")) << result.err;
}

TEST_F(CliDeviceTest, ListNamesEachLogger) {
  // --simulate may follow the command name and may repeat; each logger is numbered in the order
  // given.
  const CommandResult result = RunQuorctl({"list", "--simulate", "1", "--simulate", "6:10"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Columns are index, type, model, product and path; the path is "sim:" followed by the type and
  // the index.
  EXPECT_EQ(result.out,
            "0\t1\tQuorA1\tQUORA1 DATA LOGGER\tsim:1:0\n"
            "1\t6\tQuorP7\tQUORP7 DATA LOGGER\tsim:6:1\n");
}

TEST_F(CliDeviceTest, ExitStatusesOfTheReadingCommands) {
  struct Case {
    std::vector<std::string> args;
    test::EnvChanges env;
    int exitCode;
    std::string out;  // a text the output holds
  };
  // No logger gives 1; QUOR_SIMULATE stands in for --simulate; type 12, an unknown option and
  // --select 1 with one logger are usage errors (2).
  const Case cases[] = {
      {{"list"}, {}, 1, ""},
      {{"status"}, {}, 1, ""},
      {{"--simulate", "5", "status"}, {}, 0, "pressure"},
      {{"status"}, {{"QUOR_SIMULATE", "8:20"}}, 0, "co2"},
      {{"--simulate", "7", "params"}, {}, 0, "噪声报警值\tL:"},
      {{"--simulate", "2:30", "params", "--recording"}, {}, 0, "实际记录数\t30"},
      {{"--simulate", "12", "status"}, {}, 2, ""},
      {{"--simulate", "1", "params", "--bogus"}, {}, 2, ""},
      {{"--simulate", "1", "--select", "1", "status"}, {}, 2, ""},
  };
  for (const Case& c : cases) {
    // The last argument labels the case in failure messages.
    SCOPED_TRACE(c.args.back());
    const CommandResult result = RunQuorctl(c.args, c.env);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_TRUE(Contains(result.out, c.out)) << result.out;
  }
}

TEST_F(CliDeviceTest, SeveralLoggersNeedASelectionWhenNotInteractive) {
  // With two loggers and no terminal, both products are listed on stderr and the command stops
  // with 2 instead of asking.
  const CommandResult ask = RunQuorctl({"--simulate", "1", "--simulate", "4", "status"});
  EXPECT_EQ(ask.exitCode, 2);
  EXPECT_TRUE(Contains(ask.err, "QUORA1 DATA LOGGER")) << ask.err;
  EXPECT_TRUE(Contains(ask.err, "QUORA1B DATA LOGGER")) << ask.err;
  EXPECT_TRUE(Contains(ask.err,
                       "quorctl status: 2 loggers found; choose one with --select N"
                       " (see 'quorctl status --help')\n"))
      << ask.err;
  EXPECT_FALSE(Contains(ask.err, "没发现有效设备!")) << ask.err;  // nothing was cancelled

  const CommandResult beyond =
      RunQuorctl({"--simulate", "1", "--simulate", "4", "--select=2", "status"});
  EXPECT_EQ(beyond.exitCode, 2);
  EXPECT_TRUE(Contains(beyond.err, "quorctl status: --select 2: 2 loggers found (see"))
      << beyond.err;

  const CommandResult chosen =
      RunQuorctl({"--simulate", "1", "--simulate", "4", "--select", "1", "status"});
  EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
  EXPECT_TRUE(Contains(chosen.out, "QuorA1BMeter")) << chosen.out;
}

TEST_F(CliDeviceTest, EveryDeviceCommandDescribesItself) {
  for (const char* name : {"list", "status", "params", "set-clock", "stop", "download"}) {
    SCOPED_TRACE(name);
    const CommandResult result = RunQuorctl({name, "--help"});
    EXPECT_EQ(result.exitCode, 0);
    // rfind from position 0 checks that the help begins with the usage line.
    EXPECT_EQ(result.out.rfind(std::string("usage: quorctl ") + name, 0), 0u) << result.out;
    EXPECT_TRUE(Contains(result.out, "--simulate")) << result.out;
  }
}

// `quorctl simulate` serving one logger on a socket until the test ends.
class SimulatorProcess {
 public:
  // Starts the server as a child process with stdout sent to /dev/null; a failed spawn leaves pid_
  // at -1, which ready() and the destructor both check.
  SimulatorProcess(int type, const std::string& socketPath) : path_(socketPath) {
    std::vector<std::string> args = {QUORCTL_PATH,         "simulate", "--type",
                                     std::to_string(type), "--listen", "unix:" + socketPath};
    std::vector<char*> argv;
    // posix_spawn takes mutable char pointers ending in nullptr; they point into args, which
    // outlives the call.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, QUORCTL_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  // The server is stopped and reaped before the test body ends, so it is gone before TearDown
  // removes its socket's directory.
  ~SimulatorProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  // Waits until the socket exists (the server listens) or the process has ended.
  bool ready() const {
    // At most 500 polls of 10 ms, about five seconds; a child that has already exited makes the
    // wait fail at once.
    for (int i = 0; i < 500 && pid_ > 0; ++i) {
      if (fs::exists(path_)) return true;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  std::string path_;
  // -1 marks a process that never started.
  pid_t pid_ = -1;
};

TEST_F(CliDeviceTest, CommandsReachALoggerServedByAnotherProcess) {
  const std::string socket = file("logger.sock");
  // A type 5 logger served by a second quorctl process.
  SimulatorProcess simulator(5, socket);
  ASSERT_TRUE(simulator.ready());
  const std::string device = "unix:" + socket;

  const CommandResult list = RunQuorctl({"--device", device, "list"});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  // The tabs around the model make it match a whole column only.
  EXPECT_TRUE(Contains(list.out, "\tQuorA4\t")) << list.out;

  // The served logger keeps its state between runs.
  const CommandResult refused = RunQuorctl({"--device", device, "set-clock"});
  // The served logger is recording, so setting its clock is refused with status 1.
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(Contains(refused.err, "仪器正在做采样记录工作,不能更新时钟!")) << refused.err;

  // Without --yes and without a terminal, stop prints its question and ends with 2.
  const CommandResult unconfirmed = RunQuorctl({"--device", device, "stop"});
  EXPECT_EQ(unconfirmed.exitCode, 2);
  EXPECT_TRUE(Contains(unconfirmed.err,
                       "要停止记录数据吗?\nquorctl stop: not a terminal; confirm with --yes"
                       " (see 'quorctl stop --help')\n"))
      << unconfirmed.err;
  EXPECT_EQ(RunQuorctl({"--device", device, "stop", "--yes"}).exitCode, 0);
  // QUOR_DEVICES names the device instead of --device; this stop fails because the first one's
  // effect persisted in the server process.
  const CommandResult again = RunQuorctl({"stop", "--yes"}, {{"QUOR_DEVICES", device}});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_TRUE(Contains(again.err, "没有进行记录数据,不需要停止!")) << again.err;

  // Recording has stopped, so the clock can now be set; its success message goes to stderr.
  const CommandResult clock = RunQuorctl({"--device", device, "set-clock"});
  EXPECT_EQ(clock.exitCode, 0) << clock.err;
  EXPECT_TRUE(Contains(clock.err, "校正仪器时钟OK.")) << clock.err;

  const std::string path = file("served.QuorRec");
  const CommandResult download = RunQuorctl({"--device", device, "download", "-o", path, "--yes"});
  ASSERT_EQ(download.exitCode, 0) << download.err;
  RecordSet set;
  DeviceType loadedType = 0;
  ASSERT_TRUE(LoadRecordFile(path, set, loadedType));
  EXPECT_EQ(loadedType, 5);
  // The number of records comes from the saved file because the simulator picks it.
  const int count = set.params().u16(param::kStoredCount);
  EXPECT_GT(count, 0);
  // Type 5 stores 5 bytes per record; with 40 records, for example, 96 + 200 = 296.
  EXPECT_EQ(fs::file_size(path), 96u + static_cast<size_t>(count) * 5u);
}

// A logger whose product string and parameters hold control characters, served from a
// thread of the test. The socket protocol turns C0 characters of the product string into
// blanks, so C1 and a byte that is not UTF-8 stand for them there.
TEST_F(CliDeviceTest, TextsOfALoggerReachTheTerminalAsEscapes) {
  SystemClock clock;
  SimBackend backend(clock);
  SimLoggerOptions options;
  options.type = 1;
  options.productString = std::string("QuorA1\xC2\x9B") + "2J\x9B Logger";
  // The returned logger is later handed to the socket server.
  SimLogger& logger = backend.add(options);
  {
    // The link lives only inside this block and writes the crafted texts straight through the
    // backend before any socket exists.
    LoggerLink link(backend, clock, 0);
    // The chooser returns 0, picking the first logger found.
    ASSERT_TRUE(link.IdentifyLogger([](const std::vector<LoggerEntry>&) { return 0; }));
    ParamBlock block;
    // Current parameters are read, two text fields replaced and the block written back, so every
    // other field keeps its value.
    ASSERT_TRUE(link.ReadParams(ParamSource::Current, block));
    block.setInstrumentNumber("\x1b[31mRED");
    block.setMeasurementName("仓库\a\b");
    ASSERT_TRUE(link.WriteParams(block));
  }
  SimSocketServer server(logger);
  std::string error;
  ASSERT_TRUE(server.listen(file("crafted.sock"), error)) << error;
  std::atomic<bool> stop{false};
  // The thread serves until stop is set; it borrows server and stop by reference and is joined
  // before either goes out of scope.
  std::thread serving([&] { server.run(stop); });
  const std::string device = "unix:" + file("crafted.sock");

  // Run while the server thread is live; they are checked only after the join.
  const CommandResult list = RunQuorctl({"--device", device, "list"});
  const CommandResult params = RunQuorctl({"--device", device, "params"});
  // CSV escapes on a terminal only; JSON always, as \u escapes.
  struct Case {
    std::vector<std::string> args;
    // Whether quorctl's standard output is a terminal or a pipe.
    test::Output output;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {{"params", "--format", "csv"},
       test::Output::Terminal,
       {"仪器编号,\\x1b[31mRED\r\n", "测量名称,仓库\\x07\\x08\r\n"}},
      {{"list", "--long", "--format", "csv"},
       test::Output::Terminal,
       {",QUORA1\\u009b2J\\x9b LOGGER,", ",\\x1b[31mRED,仓库\\x07\\x08\r\n"}},
      {{"params", "--format", "csv"},
       test::Output::Pipe,
       {"仪器编号,\x1b[31mRED\r\n", "测量名称,仓库\a\b\r\n"}},
      {{"params", "--format", "json"},
       test::Output::Pipe,
       {R"("text":"\u001b[31mRED")", R"("text":"仓库\u0007\u0008")"}},
      {{"list", "--long", "--format", "json"},
       test::Output::Pipe,
       {R"("product":"QUORA1\u009b2J\ufffd LOGGER")", R"("number":"\u001b[31mRED")"}},
  };
  std::vector<CommandResult> results;
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--device", device};
    args.insert(args.end(), c.args.begin(), c.args.end());
    results.push_back(RunQuorctl(args, {}, c.output));
  }
  // Every command has run, so the server can stop before any result is judged.
  stop = true;
  serving.join();

  EXPECT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.out, "0\t1\tQuorA1\tQUORA1\\u009b2J\\x9b LOGGER\t" + device + "\n");
  EXPECT_EQ(params.exitCode, 0) << params.err;
  EXPECT_TRUE(Contains(params.out, "\t\\x1b[31mRED\n")) << params.out;
  EXPECT_TRUE(Contains(params.out, "\t仓库\\x07\\x08\n")) << params.out;
  // No control byte other than tab and newline survives in the plain parameter listing.
  for (char c : params.out)
    EXPECT_TRUE(c == '\t' || c == '\n' || static_cast<unsigned char>(c) >= 0x20);
  for (size_t i = 0; i < results.size(); ++i) {
    const Case& c = cases[i];
    const CommandResult& r = results[i];
    SCOPED_TRACE(c.args[0] + " " + c.args.back() +
                 (c.output == test::Output::Terminal ? " on a terminal" : ""));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& part : c.parts) EXPECT_TRUE(Contains(r.out, part)) << r.out;
    if (c.output == test::Output::Pipe && c.args.back() == "csv") continue;  // kept as it is
    // Accepts \n, and \r only directly before \n (CSV line ends); rejects other bytes below 0x20,
    // DEL and a raw 0x9B.
    for (size_t k = 0; k < r.out.size(); ++k) {
      const auto b = static_cast<unsigned char>(r.out[k]);
      const bool lineEnd = b == '\n' || (b == '\r' && k + 1 < r.out.size() && r.out[k + 1] == '\n');
      EXPECT_TRUE(lineEnd || (b >= 0x20 && b != 0x7F && b != 0x9B))
          << "byte " << k << " of " << r.out;
      // 0xC2 followed by a byte below 0xA0 encodes U+0080 to U+009F in UTF-8, so any such pair
      // means an unescaped C1 character.
      EXPECT_FALSE(b == 0xC2 && k + 1 < r.out.size() &&
                   static_cast<unsigned char>(r.out[k + 1]) < 0xA0)
          << "C1 at byte " << k << " of " << r.out;
    }
  }
}

}  // namespace
}  // namespace quor
