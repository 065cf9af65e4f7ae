// quorctl configure against simulated loggers: in process (--simulate) for what is
// refused, and served over a socket by this test, so that what was written can be
// read from the logger itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "link/hid/clock.h"
#include "model/device_types.h"
#include "model/param_block.h"
#include "run_command.h"
#include "sim/sim_logger.h"
#include "sim/sim_socket_server.h"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::CommandResult;
using test::RunQuorctl;

// quorctl's time zone: written with the parameters of types 2, 7, 8 and 11.
const test::EnvChanges kShanghai = {{"TZ", "Asia/Shanghai"}};
// The time zone word expected for Shanghai: −480 wrapped to an unsigned 16-bit word, 65536 − 480 =
// 65056. This matches the unmasked u16 reads in the checks below.
constexpr uint16_t kShanghaiMinutes = static_cast<uint16_t>(-480);

// Plain substring test used on the command's output and error text.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A simulated logger served on a socket from a thread of the test, until stopped.
class ServedLogger {
 public:
  // `blank`: a new logger, without parameters and records; else one holding `records`.
  ServedLogger(DeviceType type, const std::string& path, bool blank = false, int records = 100)
      : logger_(Options(type, blank, records), clock_), server_(logger_) {
    // The listen error is dropped. If listening fails, no thread starts and serving() stays false,
    // which each test asserts before going on.
    std::string error;
    // Taken before any client connects, so later tests can compare the final block against it and
    // tell whether anything was written.
    initial_ = logger_.currentParams();
    if (server_.listen(path, error)) thread_ = std::thread([this] { server_.run(stop_); });
    device_ = "unix:" + path;
  }
  // A std::thread still joinable at destruction ends the program, so the destructor stops and
  // joins it first. stop() returns at once if stopped() already did this.
  ~ServedLogger() { stop(); }

  static SimLoggerOptions Options(DeviceType type, bool blank, int records) {
    SimLoggerOptions options;
    options.type = type;
    options.records = records;
    options.blank = blank;
    return options;
  }

  // True only while the server thread runs, that is, only if listen succeeded and the logger has
  // not been stopped.
  bool serving() const { return thread_.joinable(); }
  // The parameters set in the logger before it was served.
  const ParamBlock& initial() const { return initial_; }
  const std::string& device() const { return device_; }
  // The logger, once no client can reach it any more.
  SimLogger& stopped() {
    // Raises the stop flag and joins the thread before handing the logger out. Its parameters and
    // state are then read with no server thread left running against it.
    stop();
    return logger_;
  }

 private:
  // Safe to call twice: after the first join the thread is no longer joinable, so the second call
  // only sets the flag again.
  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  // Declaration order is construction order. The clock comes before the logger built from it, and
  // the logger before the server that takes it. The thread starts only in the constructor body,
  // after every member exists.
  SystemClock clock_;
  SimLogger logger_;
  SimSocketServer server_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::string device_;
  ParamBlock initial_;
};

class CliConfigureTest : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test's name, so tests and parallel runs each get
  // their own socket path.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("quor_cli_configure_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string socket() const { return (dir_ / "logger.sock").string(); }

  // Puts the device and the subcommand in front of the test's own options. Every configure run
  // also gets the Shanghai time zone.
  CommandResult Configure(const std::string& device, std::vector<std::string> args) {
    args.insert(args.begin(), {"--device", device, "configure"});
    return RunQuorctl(args, kShanghai);
  }

 private:
  fs::path dir_;
};

// A value expected in the written block: the bits of `mask` of the byte or word.
struct Expect {
  size_t offset;
  int size;
  int value;
  // The default 0xFFFF keeps a whole word, and for one-byte reads it keeps all eight bits. Smaller
  // masks check only the unit bits of a shared byte, such as 0x30 for type 5 and 0xF0 for type 6.
  int mask = 0xFFFF;
};

// Temperature limits are written as (℃ + 40) × 10. For example, 14 ℉ = −10 ℃ gives 300 and 158 ℉ =
// 70 ℃ gives 1100, and for type 4, −40:80 gives 0 and 1200. Humidity and sound limits are written
// in tenths: 5:90 gives 50 and 900, 40:120 gives 400 and 1200. An interval of 2h gives value 2 and
// unit 2, and 30s gives 30 and unit 0. Circular recording writes 65535 as the count.
TEST_F(CliConfigureTest, EachTypeWritesItsSettings) {
  const struct {
    DeviceType type;
    std::vector<std::string> args;
    std::vector<Expect> expected;
  } cases[] = {
      {1,
       {"--address", "12", "--records", "500", "--interval", "2h", "--led", "60", "--temp-unit",
        "F", "--alarm-temp", "14:158", "--alarm-rh", "5:90", "--alarm-mode", "fast"},
       {{param::kAddress, 1, 12},
        {param::kConfiguredCount, 2, 500},
        {param::kIntervalValue, 1, 2},
        {param::kIntervalUnit, 1, 2},
        {param::kLedFlash, 1, 60},
        {param::kUnitByte, 1, 1, 0x0F},
        {param::kLowLimit, 2, 300},  // 14 ℉ = −10 ℃
        {param::kHighLimit, 2, 1100},
        {param::kLowHumLimit, 2, 50},
        {param::kHighHumLimit, 2, 900},
        {param::kAlarmIndication, 1, 2}}},
      {2,
       {"--circular", "--interval", "30s"},
       {{param::kConfiguredCount, 2, 65535},
        {param::kIntervalValue, 1, 30},
        {param::kIntervalUnit, 1, 0},
        {param::kTimeZone, 2, kShanghaiMinutes}}},
      {3,
       {"--records", "21000", "--alarm-rh", "0:100"},
       {{param::kConfiguredCount, 2, 21000},
        {param::kLowHumLimit, 2, 0},
        {param::kHighHumLimit, 2, 1000}}},
      {4,
       {"--records", "32512", "--led", "off", "--alarm-temp", "-40:80"},
       {{param::kConfiguredCount, 2, 32512},
        {param::kLedFlash, 1, 0},
        {param::kLowLimit, 2, 0},
        {param::kHighLimit, 2, 1200}}},
      {5,
       {"--pressure-unit", "PSI", "--records", "12700"},
       {{param::kUnitByte, 1, 0x20, 0x30}, {param::kConfiguredCount, 2, 12700}}},
      {6,
       {"--pressure-unit", "mmHg", "--flow-unit", "l/s", "--flow", "-1.5:0.25:12.5"},
       {{param::kUnitByte, 1, 0x60, 0xF0},
        {param::kWord81, 2, 0xFA24},  // −1500
        {param::kWord83, 2, 2500},
        {param::kWord85, 2, 12500},
        {param::kFlowHigh, 1, 0}}},
      {7,
       {"--alarm-sound", "40:120", "--speed", "slow", "--weighting", "C"},
       {{param::kLowLimit, 2, 400},
        {param::kHighLimit, 2, 1200},
        {param::kUnitByte, 1, 1},
        {param::kLowHumLimit, 1, 1, 0xFF},
        {param::kTimeZone, 2, kShanghaiMinutes}}},
      {8,
       {"--alarm-co2", "1500"},
       {{param::kGasLimit, 2, 1500}, {param::kTimeZone, 2, kShanghaiMinutes}}},
      {9,
       {"--alarm-sound", "0:150", "--alarm-mode", "slow", "--led", "sample"},
       {{param::kLowLimit, 2, 0},
        {param::kHighLimit, 2, 1500},
        {param::kAlarmIndication, 1, 1},
        {param::kLedFlash, 1, 1}}},
      {10, {"--delay", "30"}, {{param::kWord81, 2, 1800}}},
      {11,
       {"--alarm-hcho", "0.29"},
       {{param::kGasLimit, 2, 28}, {param::kTimeZone, 2, kShanghaiMinutes}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Each case serves a fresh logger of its type on the same socket path. The previous case's
    // logger was stopped by its destructor at the end of its iteration.
    ServedLogger served(c.type, socket());
    ASSERT_TRUE(served.serving());
    std::vector<std::string> args = c.args;
    // Without --yes a run that is not on a terminal stops at the confirmation with exit code 2, as
    // a later test shows, and writes nothing.
    args.push_back("--yes");
    const CommandResult result = Configure(served.device(), args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The logger is stopped before reading, so the block read is the one the command left behind.
    const ParamBlock& written = served.stopped().currentParams();
    for (const Expect& e : c.expected) {
      // The entry's size picks a byte or a little word read at the offset, and the mask is applied
      // before the compare.
      const int value = e.size == 1 ? written.u8(e.offset) : written.u16(e.offset);
      EXPECT_EQ(value & e.mask, e.value) << "offset " << e.offset;
    }
  }
}

// 21000 records at 5 s is 105000 s = 29 h 10 min, shown as 1 day 5 hours 10 minutes. "now" starts
// recording at once, and "button" leaves the logger armed and waiting for a press.
TEST_F(CliConfigureTest, PrintsTheParametersAndTheDurationAndStartsAsAsked) {
  const struct {
    std::vector<std::string> args;
    const char* information;
    bool recording;
    bool armed;
  } cases[] = {
      {{"--start", "now"}, "测试仪正在进行数据测量...", true, false},
      {{"--start", "button"},
       "如要开始记录数据，请按测试仪上的按钮一次，将进行数据测量.",
       false,
       true},
  };
  for (const auto& c : cases) {
    ServedLogger served(1, socket());
    ASSERT_TRUE(served.serving());
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--number", "QA-77", "--name", "冷库二号", "--records", "21000",
                             "--interval", "5s", "--yes"});
    const CommandResult result = Configure(served.device(), args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Contains(result.err, std::string(c.information) + "\n")) << result.err;
    EXPECT_TRUE(Contains(result.out, "仪器编号\tQA-77\n测量名称\t冷库二号\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, "设定记录总数\t21000\n采样间隔\t5 sec\n")) << result.out;
    EXPECT_TRUE(
        Contains(result.out, "立即/手动\t" + std::string(c.recording ? "立即测量" : "手动测量")));
    EXPECT_TRUE(Contains(result.out, "\nduration\t1天 5小时 10分钟 \n")) << result.out;
    // The report lists only settings. The logger's own time must not appear among them.
    EXPECT_FALSE(Contains(result.out, "设置时间")) << "the logger's state is not a setting";

    SimLogger& logger = served.stopped();
    EXPECT_EQ(logger.currentParams().instrumentNumber(), "QA-77");
    EXPECT_EQ(logger.currentParams().measurementName(), "冷库二号");
    EXPECT_EQ(logger.isRecording(), c.recording);
    EXPECT_EQ(logger.waitingForButton(), c.armed);
  }
}

// --address 7 comes before --defaults on the command line yet is the value written. The defaults
// are therefore laid down first whatever their place, and the other options go on top.
TEST_F(CliConfigureTest, DefaultsComeFirst) {
  ServedLogger served(3, socket());
  ASSERT_TRUE(served.serving());
  const CommandResult result =
      Configure(served.device(), {"--address", "7", "--defaults", "--yes"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const ParamBlock& p = served.stopped().currentParams();
  EXPECT_EQ(p.u8(param::kAddress), 7) << "--defaults is applied before the other options";
  EXPECT_EQ(p.u16(param::kConfiguredCount), 100);
  EXPECT_EQ(p.u8(param::kIntervalValue), 5);
  EXPECT_EQ(p.u8(param::kIntervalUnit), 0);
  EXPECT_EQ(p.u16(param::kLowLimit), 400);
  EXPECT_EQ(p.u16(param::kHighLimit), 1100);
  EXPECT_EQ(p.u16(param::kLowHumLimit), 100);
  EXPECT_EQ(p.u16(param::kHighHumLimit), 950);
  EXPECT_EQ(p.u8(param::kStartMode), 0);
}

// A blank logger has no parameters, so the command warns and starts from the defaults. The written
// high limit of 1300 is 130 dB in tenths, and the shown duration of 8 minutes 20 seconds is 500 s.
TEST_F(CliConfigureTest, ANewLoggerStartsFromTheDefaults) {
  ServedLogger served(9, socket(), true);
  ASSERT_TRUE(served.serving());
  const CommandResult result = Configure(served.device(), {"--yes"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(Contains(result.err, "仪器没有参数信息,可能是一台新用的设备!\n")) << result.err;
  EXPECT_TRUE(Contains(result.out, "仪器地址\t1\n")) << result.out;
  EXPECT_TRUE(Contains(result.out, "噪声报警值\tL:30 H:130 dB\n")) << result.out;
  EXPECT_TRUE(Contains(result.out, "duration\t8分钟 20秒 \n")) << result.out;
  SimLogger& logger = served.stopped();
  // The low bit of the held-blocks mask is expected set once parameters are written.
  EXPECT_EQ(logger.heldBlocks() & 1, 1) << "the logger holds parameters now";
  EXPECT_EQ(logger.currentParams().u16(param::kHighLimit), 1300);
  EXPECT_TRUE(logger.waitingForButton());
}

// The served logger holds 100 records, the count ServedLogger uses by default, which the erase
// warning must name.
TEST_F(CliConfigureTest, DryRunAndAnUnansweredQuestionWriteNothing) {
  const std::string erase =
      "仪器中有100条记录尚未下载，设置参数后这些记录将被清除。确定要继续吗?\n";
  ServedLogger served(2, socket());
  ASSERT_TRUE(served.serving());
  const CommandResult dry =
      Configure(served.device(), {"--records", "20", "--start", "now", "--dry-run"});
  EXPECT_EQ(dry.exitCode, 0) << dry.err;
  EXPECT_TRUE(Contains(dry.out, "设定记录总数\t20\n")) << dry.out;
  EXPECT_TRUE(Contains(dry.out, "duration\t")) << dry.out;
  // A dry run prints no status line about the logger, since nothing is sent to start it.
  EXPECT_FALSE(Contains(dry.err, "测试仪")) << dry.err;
  EXPECT_TRUE(Contains(dry.err, erase)) << "a dry run says which records a write would clear";

  // The records are asked about first, before the parameters are shown.
  const CommandResult unanswered = Configure(served.device(), {"--records", "20"});
  // With no --yes and no terminal to ask, the run refuses with exit 2. It prints the records
  // question before refusing and prints nothing on standard output.
  EXPECT_EQ(unanswered.exitCode, 2);
  EXPECT_TRUE(Contains(unanswered.err,
                       erase + "quorctl configure: not a terminal; confirm with --yes (see"))
      << unanswered.err;
  EXPECT_TRUE(unanswered.out.empty()) << unanswered.out;

  SimLogger& logger = served.stopped();
  // Neither run changed a byte of the block, and the recording the logger held is left running.
  EXPECT_EQ(logger.currentParams().bytes, served.initial().bytes);
  EXPECT_TRUE(logger.isRecording()) << "the recording the logger held still runs";
}

TEST_F(CliConfigureTest, ALoggerWithoutRecordsIsAskedOnlyToWrite) {
  // Built with zero records, so nothing is waiting to be cleared. Only the write confirmation
  // should be asked.
  ServedLogger served(1, socket(), false, 0);
  ASSERT_TRUE(served.serving());
  const CommandResult dry = Configure(served.device(), {"--records", "20", "--dry-run"});
  EXPECT_EQ(dry.exitCode, 0) << dry.err;
  EXPECT_FALSE(Contains(dry.err, "记录尚未下载")) << dry.err;

  const CommandResult unanswered = Configure(served.device(), {"--records", "20"});
  EXPECT_EQ(unanswered.exitCode, 2);
  EXPECT_TRUE(
      Contains(unanswered.err,
               "确定要写入这些参数吗?\nquorctl configure: not a terminal; confirm with --yes (see"))
      << unanswered.err;
  EXPECT_FALSE(Contains(unanswered.err, "记录尚未下载")) << unanswered.err;
  EXPECT_EQ(served.stopped().currentParams().bytes, served.initial().bytes);
}

// These run with --simulate inside the process, not against the served logger. An option the type
// lacks is a usage error: exit 2 and a message ending in " (see". No status line from the logger
// is printed.
TEST_F(CliConfigureTest, SettingsTheTypeDoesNotHaveAreUsageErrors) {
  const struct {
    DeviceType type;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {1, {"--circular"}, "type 1 (QuorA1) has no --circular"},
      {1, {"--no-circular"}, "type 1 (QuorA1) has no --no-circular"},
      {1, {"--flow", "1:2:3"}, "type 1 (QuorA1) has no --flow"},
      {2, {"--led", "5"}, "type 2 (QuorA2) has no --led"},
      {3, {"--alarm-mode", "fast"}, "type 3 (QuorA3) has no --alarm-mode"},
      {4, {"--alarm-rh", "10:20"}, "type 4 (QuorA1B) has no --alarm-rh"},
      {5, {"--flow-unit", "l/s"}, "type 5 (QuorA4) has no --flow-unit"},
      {6, {"--alarm-co2", "100"}, "type 6 (QuorP7) has no --alarm-co2"},
      {7, {"--alarm-temp", "0:50"}, "type 7 (QuorN2) has no --alarm-temp"},
      {7, {"--temp-unit", "C"}, "type 7 (QuorN2) has no --temp-unit"},
      {8, {"--alarm-hcho", "1"}, "type 8 (QuorG5) has no --alarm-hcho"},
      {9, {"--speed", "fast"}, "type 9 (QuorA6) has no --speed"},
      {9, {"--weighting", "A"}, "type 9 (QuorA6) has no --weighting"},
      {10, {"--pressure-unit", "hPa"}, "type 10 (QuorA7) has no --pressure-unit"},
      {11, {"--delay", "5"}, "type 11 (QuorF3) has no --delay"},
      {11, {"--alarm-sound", "1:2"}, "type 11 (QuorF3) has no --alarm-sound"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--simulate", std::to_string(c.type), "configure"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("--yes");
    const CommandResult result = RunQuorctl(args);
    SCOPED_TRACE(c.message);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(Contains(result.err, std::string("quorctl configure: ") + c.message + " (see"))
        << result.err;
    EXPECT_FALSE(Contains(result.err, "测试仪")) << "nothing written";
  }
}

// Each case must fail with exit 2 and empty standard output. 177 ℉ is refused because 80 ℃ × 9/5 +
// 32 = 176 is the top of the ℉ range. When --interval is given twice, the later 61min is the value
// checked. Eleven characters exceed the number's limit of 10, and nineteen exceed the name's limit
// of 18.
TEST_F(CliConfigureTest, ValuesTheFormRefusesGiveItsMessage) {
  const struct {
    DeviceType type;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {1, {"--interval", "61s"}, "--interval: 数值范围应在1-60之间!"},
      {1, {"--interval", "25h"}, "--interval: 数值范围应在1-24之间!"},
      {1, {"--interval", "24h", "--interval", "61min"}, "--interval: 数值范围应在1-60之间!"},
      {1, {"--records", "21001"}, "--records: 数值范围应在1-21000之间!"},
      {4, {"--records", "0"}, "--records: 数值范围应在1-32512之间!"},
      {1, {"--alarm-temp", "-41:50"}, "--alarm-temp: 数值范围应在-40-80之间!"},
      {1, {"--alarm-temp", "0:177", "--temp-unit", "F"}, "--alarm-temp: 数值范围应在-40-176之间!"},
      {1, {"--alarm-temp", "8:2"}, "--alarm-temp: 温度报警域值的低值不能大于高值!"},
      {1, {"--alarm-temp", "2.5:8"}, "--alarm-temp: 请输入整数,不能带小数!"},
      {1, {"--alarm-rh", "60:40"}, "--alarm-rh: 湿度报警域值的低值不能大于高值!"},
      {9, {"--alarm-sound", "120:40"}, "--alarm-sound: 噪声报警域值的低值不能大于高值!"},
      {8, {"--alarm-co2", "1000.5"}, "--alarm-co2: 请输入整数,不能带小数!"},
      {1, {"--address", "255"}, "--address: 请输入一个介于1和254之间的整数。"},
      {1, {"--number", "ABCDEFGHIJK"}, "--number: 请输入不超过10个字符。"},
      {1, {"--name", "一二三四五六七八九十一二三四五六七八九"}, "--name: 请输入不超过18个字符。"},
      {3, {"--alarm-rh", "0:101"}, "--alarm-rh: 请输入一个介于0和100之间的整数。"},
      {7, {"--alarm-sound", "0:151"}, "--alarm-sound: 请输入一个介于0和150之间的整数。"},
      {8, {"--alarm-co2", "0"}, "--alarm-co2: 请输入一个介于1和9999之间的整数。"},
      {11, {"--alarm-hcho", "0.001"}, "--alarm-hcho: 请输入一个介于0.01和10之间的数字。"},
      {6, {"--flow", "10:0:0"}, "--flow: 请输入一个介于-9.999和9.999之间的数字。"},
      {10, {"--delay", "1001"}, "--delay: 请输入一个介于0和1000之间的整数。"},
      // The defaults hold no carbon dioxide limit; the dialog asks for one at OK.
      {8, {"--defaults"}, "--alarm-co2: 请输入一个介于1和9999之间的整数。"},
      {2,
       {"--circular", "--records", "100"},
       "--records does not apply to circular recording; give --no-circular"},
      {1,
       {"--temp-unit", "F"},
       "--temp-unit changes the unit of the alarm limits; give --alarm-temp LOW:HIGH in ℉ too"},
      // Words the option does not know are refused before the logger is reached.
      {1, {"--interval", "5"}, "invalid --interval value '5'"},
      {1, {"--interval", "min"}, "invalid --interval value 'min'"},
      {1, {"--alarm-temp", "10"}, "invalid --alarm-temp value '10'"},
      {6, {"--flow", "1:2"}, "invalid --flow value '1:2'"},
      {1, {"--led", "15"}, "invalid --led value '15'"},
      {1, {"--start", "later"}, "invalid --start value 'later'"},
      {6, {"--pressure-unit", "bar"}, "invalid --pressure-unit value 'bar' (kPa, psi, mmHg, hPa)"},
      {5, {"--pressure-unit", "kPa"}, "invalid --pressure-unit value 'kPa' (mbar, hPa, psi)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--simulate", std::to_string(c.type), "configure"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("--yes");
    const CommandResult result = RunQuorctl(args);
    SCOPED_TRACE(c.message);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(Contains(result.err, std::string("quorctl configure: ") + c.message + " (see"))
        << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
  }
}

// Each listed option must appear in the help text as a whole word.
TEST_F(CliConfigureTest, DescribesEverySetting) {
  const CommandResult result = RunQuorctl({"configure", "--help"});
  EXPECT_EQ(result.exitCode, 0);
  for (const char* option :
       {"--address",  "--number",      "--name",          "--records",    "--interval",
        "--circular", "--no-circular", "--led",           "--temp-unit",  "--alarm-temp",
        "--alarm-rh", "--alarm-sound", "--alarm-co2",     "--alarm-hcho", "--alarm-mode",
        "--speed",    "--weighting",   "--pressure-unit", "--flow-unit",  "--flow",
        "--start",    "--delay",       "--defaults",      "--dry-run",    "--yes",
        "--simulate"}) {
    // The option as a word of its own (--flow is not --flow-unit).
    bool found = false;
    // The leading space keeps, for example, --circular from matching inside --no-circular. The
    // check on the next character keeps --flow from matching --flow-unit.
    const std::string word = std::string(" ") + option;
    for (size_t at = result.out.find(word); at != std::string::npos && !found;
         at = result.out.find(word, at + 1)) {
      // When a match ends the output, this reads the string's terminating null character, which is
      // none of the accepted characters, so the match does not count.
      const char next = result.out[at + word.size()];
      found = next == ' ' || next == ',' || next == '\n';
    }
    EXPECT_TRUE(found) << option;
  }
}

}  // namespace
}  // namespace quor
