#include "front/library_options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace quor {
namespace {

// QUOR_LIBRARY set for the life of a test, and put back after.
class LibraryVariable {
 public:
  explicit LibraryVariable(const char* value) {
    if (const char* old = std::getenv("QUOR_LIBRARY")) saved_ = old, had_ = true;
    if (value) {
      setenv("QUOR_LIBRARY", value, 1);
    } else {
      unsetenv("QUOR_LIBRARY");
    }
  }
  ~LibraryVariable() {
    if (had_) {
      setenv("QUOR_LIBRARY", saved_.c_str(), 1);
    } else {
      unsetenv("QUOR_LIBRARY");
    }
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(LibraryOptionsTest, TheOptionNamesTheLibraryElseTheEnvironment) {
  struct Case {
    Args args;
    const char* variable;
    bool ok;
    std::string location;
    bool off;
    Args left;
  };
  const Case cases[] = {
      {{"list"}, nullptr, true, "", false, {"list"}},
      {{"list"}, "/env.sqlite", true, "/env.sqlite", false, {"list"}},
      {{"--library", "/a.sqlite", "list"}, "/env.sqlite", true, "/a.sqlite", false, {"list"}},
      {{"list", "--library", "postgresql://u@h/db"},
       nullptr,
       true,
       "postgresql://u@h/db",
       false,
       {"list"}},
      {{"--no-library", "x"}, nullptr, true, "", true, {"x"}},
      {{"--library"}, nullptr, false, "", false, {}},
      {{"--library", ""}, nullptr, false, "", false, {}},
      {{"--", "--library", "a"}, nullptr, true, "", false, {"--", "--library", "a"}},
  };
  for (const Case& c : cases) {
    LibraryVariable variable(c.variable);
    Args args = c.args;
    LibraryOptions options;
    std::string error;
    ASSERT_EQ(TakeLibraryOptions(args, options, error), c.ok) << c.args.size() << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(options.location, c.location);
    EXPECT_EQ(options.off, c.off);
    EXPECT_EQ(args, c.left);
  }
}

TEST(LibraryOptionsTest, WordsBeforeTheCommand) {
  EXPECT_EQ(LibraryOptionWords("--library"), 2);
  EXPECT_EQ(LibraryOptionWords("--no-library"), 1);
  EXPECT_EQ(LibraryOptionWords("--library=x"), 0);  // split before it is asked
  EXPECT_EQ(LibraryOptionWords("list"), 0);
}

TEST(LibraryOptionsTest, TurnedOffOpensNothing) {
  LibraryOptions options;
  options.off = true;
  std::string error = "stale";
  EXPECT_EQ(OpenChosenLibrary(options, error), nullptr);
  EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace quor
