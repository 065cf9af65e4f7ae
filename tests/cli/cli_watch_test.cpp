// The watch loop of quorctl against a simulated logger on a clock that only moves
// when the loop waits, so no test sleeps.
#include "cli/watch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "browser/tz_guard.h"
#include "link/hid/clock.h"
#include "link/protocol/logger_link.h"
#include "link/scripted_ui.h"
#include "sim/sim_backend.h"

namespace quor {
namespace {

// A manual clock that tells the test each time the loop waits.
class WatchedClock final : public Clock {
 public:
  // Called after each wait with the clock's elapsed milliseconds, so a test can unplug the logger
  // or raise the stop flag at a chosen simulated moment that falls between two readings.
  std::function<void(int64_t elapsedMs)> onWait;
  int64_t nowSeconds() const override { return clock_.nowSeconds(); }
  int64_t elapsedMs() const override { return clock_.elapsedMs(); }
  // The clock moves forward before the hook runs, so the hook sees the same time the loop will
  // read once the wait returns.
  void waitMs(int ms) override {
    clock_.advanceMs(ms);
    if (onWait) onWait(clock_.elapsedMs());
  }

 private:
  ManualClock clock_;
};

// Splits on '\n' only, so a CSV line keeps its trailing '\r'. Text after the last '\n' is dropped:
// "a\nb" gives {"a"}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The members are constructed in declaration order, which puts the clock before the backend, the
// backend before the link and the link before the controller. The TzGuard comes first, so every
// time written during the test is in UTC.
class WatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SimLoggerOptions options;
    // A type 1 simulated logger, whose readings carry the temperature and humidity that the text
    // and CSV tests look for.
    options.type = 1;
    // add returns a reference to a logger held by backend_. The pointer is kept so a test can
    // unplug that logger later.
    logger_ = &backend_.add(options);
    // Every watch needs a connected controller. Because this is an ASSERT, a failed connect ends
    // the test before its body runs.
    ASSERT_TRUE(controller_.connect());
  }

  // Runs the watch; what it wrote to standard output and standard error.
  int run(const cli::WatchOptions& options, std::string& out, std::string& err) {
    char* outText = nullptr;
    char* errText = nullptr;
    size_t outSize = 0, errSize = 0;
    // open_memstream gives FILE handles that write into buffers it grows itself. outText and
    // outSize are only settled once the streams are flushed or closed.
    FILE* outFile = open_memstream(&outText, &outSize);
    FILE* errFile = open_memstream(&errText, &errSize);
    const int status = cli::Watch(controller_, clock_, options, stop_, outFile, errFile);
    // The streams are closed before their buffers are read, so everything Watch wrote is counted
    // in outSize and errSize.
    std::fclose(outFile);
    std::fclose(errFile);
    out.assign(outText, outSize);
    err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return status;
  }

  test::TzGuard zone_{"UTC"};
  WatchedClock clock_;
  SimBackend backend_{clock_};
  LoggerLink link_{backend_, clock_, 0};
  test::ScriptedUi ui_;
  RecordDocument document_;
  InstrumentController controller_{link_, clock_, ui_, document_, InstrumentSettings{}};
  SimLogger* logger_ = nullptr;
  // Watch checks this flag. The signal test sets it from onWait to act as an interrupt.
  std::atomic<bool> stop_{false};
};

TEST_F(WatchTest, TakesCountReadingsEverySecondsWithOneCsvHeader) {
  cli::WatchOptions options;
  // With three readings 3 s apart, they come at 0, 3 and 6 s of simulated time. The output is one
  // header line plus three rows, four lines in all.
  options.everySeconds = 3;
  options.count = 3;
  options.format = cli::OutputFormat::Csv;
  const int64_t start = clock_.elapsedMs();
  std::string out, err;
  ASSERT_EQ(run(options, out, err), cli::kExitOk) << err;
  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), 4u) << out;
  EXPECT_EQ(lines[0].rfind("time,clock,records,temperature(℃),temperature_alarm,humidity(%RH),", 0),
            0u)
      << lines[0];
  // The first reading at once, then one every 3 s: the last one 6 s after the start.
  EXPECT_GE(clock_.elapsedMs() - start, 6000);
  // The upper bound makes sure the loop does not wait again after the third reading.
  EXPECT_LT(clock_.elapsedMs() - start, 7000);
  // Times "YYYY-MM-DDTHH:MM:SS+00:00" three seconds apart.
  std::vector<int> seconds;
  for (int i = 1; i <= 3; ++i) {
    // "YYYY-MM-DDTHH:MM:SS" is 19 characters long, so the offset ends at index 19. Hours begin at
    // 11, minutes at 14 and seconds at 17.
    ASSERT_EQ(lines[i].find("+00:00,"), 19u) << lines[i];
    // Converted to seconds of the day so that the gaps between rows can be compared: 12:00:03
    // gives 43203.
    seconds.push_back(std::stoi(lines[i].substr(11, 2)) * 3600 +
                      std::stoi(lines[i].substr(14, 2)) * 60 + std::stoi(lines[i].substr(17, 2)));
    EXPECT_EQ(lines[i].back(), '\r');  // RFC 4180 line ends
  }
  EXPECT_EQ(seconds[1] - seconds[0], 3);
  EXPECT_EQ(seconds[2] - seconds[1], 3);
}

TEST_F(WatchTest, TextLinesNameEveryQuantityWithItsUnit) {
  cli::WatchOptions options;
  // Only count is set, so this uses the default text format and the default interval.
  options.count = 2;
  std::string out, err;
  ASSERT_EQ(run(options, out, err), cli::kExitOk) << err;
  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), 2u) << out;
  for (const std::string& line : lines) {
    EXPECT_NE(line.find("  clock "), std::string::npos) << line;
    EXPECT_NE(line.find("  records "), std::string::npos) << line;
    EXPECT_NE(line.find(" ℃"), std::string::npos) << line;
    EXPECT_NE(line.find(" %RH"), std::string::npos) << line;
  }
}

TEST_F(WatchTest, ALoggerThatStopsAnsweringEndsWithStatusOne) {
  // The logger is unplugged at the first wait. The reading taken at the start succeeds and the
  // next one fails. In JSON each reading is one line, so exactly one line comes out.
  clock_.onWait = [this](int64_t) { logger_->unplug(); };
  cli::WatchOptions options;
  options.format = cli::OutputFormat::Json;
  std::string out, err;
  EXPECT_EQ(run(options, out, err), cli::kExitFailed);
  EXPECT_EQ(Lines(out).size(), 1u) << "the reading before the unplug";
  EXPECT_EQ(err, std::string(cli::kConnectionLost) + "\n");
}

TEST_F(WatchTest, ASignalEndsTheWatchCleanlyBetweenReadings) {
  const int64_t start = clock_.elapsedMs();
  clock_.onWait = [this, start](int64_t elapsed) {
    // The flag goes up at the first wait that reaches 2.5 s. That wait comes after the reading at
    // 2 s and before the one at 3 s.
    if (elapsed - start >= 2500) stop_ = true;
  };
  cli::WatchOptions options;  // until stopped
  std::string out, err;
  // Stopping by the flag is not a failure: the status is kExitOk and nothing is written to
  // standard error.
  EXPECT_EQ(run(options, out, err), cli::kExitOk);
  EXPECT_EQ(Lines(out).size(), 3u) << out;  // at 0, 1 and 2 s
  EXPECT_TRUE(err.empty()) << err;
}

}  // namespace
}  // namespace quor
