// The identities the device choice shows, read from simulated loggers.
#include "link/protocol/logger_identity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/tz_guard.h"
#include "link/hid/clock.h"
#include "link/protocol/logger_link.h"
#include "sim/sim_backend.h"
#include "sim/sim_logger.h"

namespace quor {
namespace {

class LoggerIdentityTest : public ::testing::Test {
 protected:
  SimLogger& addLogger(uint32_t seed, bool blank = false) {
    SimLoggerOptions options;
    options.type = 1;
    options.seed = seed;
    options.blank = blank;
    return backend.add(options);
  }
  std::vector<LoggerEntry> enumerate() {
    LoggerLink link(backend, clock, 0);
    link.EnumerateLoggers();
    return link.loggers();
  }
  std::vector<LoggerIdentity> read(const std::vector<LoggerEntry>& loggers) {
    return ReadLoggerIdentities(backend, clock, 0, loggers,
                                [this](int count) { counts.push_back(count); });
  }

  test::TzGuard zone_{"Asia/Shanghai"};
  ManualClock clock;
  SimBackend backend{clock};
  std::vector<int> counts;
};

TEST_F(LoggerIdentityTest, TellsLoggersOfOneModelApartAndSkipsOneThatDoesNotAnswer) {
  SimLogger& first = addLogger(7);
  addLogger(8);
  SimLogger& silent = addLogger(9);
  const std::vector<LoggerEntry> loggers = enumerate();
  ASSERT_EQ(loggers.size(), 3u);
  ASSERT_EQ(loggers[0].name, loggers[1].name);  // the product string alone cannot tell
  const int storedBefore = first.storedRecordCount();
  silent.failNextTransfers(1000);

  const std::vector<LoggerIdentity> identities = read(loggers);

  ASSERT_EQ(identities.size(), 3u);
  EXPECT_EQ(identities[0].instrumentNumber, "QA0007");
  EXPECT_EQ(identities[0].measurementName, "仓库7");
  EXPECT_EQ(identities[1].instrumentNumber, "QA0008");
  EXPECT_EQ(identities[1].measurementName, "仓库8");
  EXPECT_EQ(identities[2].instrumentNumber, "");
  EXPECT_EQ(identities[2].measurementName, "");
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  // Reading is not stopping: the recording runs on with every record kept.
  EXPECT_TRUE(first.isRecording());
  EXPECT_EQ(first.storedRecordCount(), storedBefore);
}

TEST_F(LoggerIdentityTest, BlankGoneOrRenamedLoggersHaveNoIdentity) {
  addLogger(1, /*blank=*/true);
  addLogger(2);
  SimLogger& gone = addLogger(3);
  std::vector<LoggerEntry> loggers = enumerate();
  ASSERT_EQ(loggers.size(), 3u);
  gone.unplug();
  loggers.push_back({"QUORA7 DATA LOGGER", 1});  // index 1 is a logger of another name

  const std::vector<LoggerIdentity> identities = read(loggers);

  ASSERT_EQ(identities.size(), 4u);
  EXPECT_EQ(identities[0].instrumentNumber, "");  // holds no settings yet
  EXPECT_EQ(identities[1].instrumentNumber, "QA0002");
  EXPECT_EQ(identities[2].instrumentNumber, "");  // unplugged since the enumeration
  EXPECT_EQ(identities[3].instrumentNumber, "");
}

}  // namespace
}  // namespace quor
