// The cache folder of every test program (and of the programs its tests start): a folder
// of the build tree, so that no test writes into the user's cache folder.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class TestCacheHome : public testing::Environment {
 public:
  void SetUp() override { setenv("XDG_CACHE_HOME", QUOR_TEST_CACHE_HOME, 1); }
};

const testing::Environment* const kTestCacheHome =
    testing::AddGlobalTestEnvironment(new TestCacheHome);

}  // namespace
