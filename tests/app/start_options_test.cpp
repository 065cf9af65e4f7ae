/*
 * Checks ParseStartOptions on argument lists with the program name put in front. It covers loggers
 * from --simulate and --device, a --select position, a single record file, and the language from
 * --lang or QUOR_LANG. It also checks the Help, Version and UsageError outcomes, with a non-empty
 * error text on failure.
 */
#include "app/start_options.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quor {
namespace {

class StartOptionsTest : public testing::Test {
 protected:
  // The environment must not name loggers for these cases.
  void SetUp() override {
    // Clears the variables that could add loggers or a language to every parse and so make the
    // expected results depend on the environment.
    unsetenv("QUOR_SIMULATE");
    unsetenv("QUOR_DEVICES");
    unsetenv("QUOR_LANG");
  }
  StartRequest Parse(Args args) {
    // The program name goes first, as in argv, and parsing starts after it.
    args.insert(args.begin(), "quor");
    return ParseStartOptions(args, options_, error_);
  }
  StartOptions options_;
  QString error_;
};

TEST_F(StartOptionsTest, LoggersSelectionAndRecordFile) {
  // "--simulate 5:2000" gives a simulated logger of type 5 with 2000 records, and
  // "--device=unix:PATH" gives a socket logger at PATH. Choices keep the order they have on the
  // command line.
  ASSERT_EQ(Parse({"--simulate", "5:2000", "--device=unix:/tmp/a.sock", "--select", "1",
                   "/d/log 1.QuorRec"}),
            StartRequest::Run)
      << error_.toStdString();
  ASSERT_EQ(options_.loggers.choices.size(), 2u);
  EXPECT_EQ(options_.loggers.choices[0].kind, BackendChoice::Kind::Simulated);
  EXPECT_EQ(options_.loggers.choices[0].type, 5);
  EXPECT_EQ(options_.loggers.choices[0].records, 2000);
  EXPECT_EQ(options_.loggers.choices[1].kind, BackendChoice::Kind::Socket);
  EXPECT_EQ(options_.loggers.choices[1].path, "/tmp/a.sock");
  EXPECT_EQ(options_.loggers.select, 1);
  EXPECT_EQ(options_.recordFile, "/d/log 1.QuorRec");
}

// A GBK name copied from Windows: its bytes are no UTF-8 and stay as they are.
TEST_F(StartOptionsTest, RecordFileKeepsItsBytes) {
  ASSERT_EQ(Parse({"/d/\xb2\xe2\xca\xd4.QuorRec"}), StartRequest::Run) << error_.toStdString();
  EXPECT_EQ(options_.recordFile, "/d/\xb2\xe2\xca\xd4.QuorRec");
}

TEST_F(StartOptionsTest, LanguageFromTheOptionOrTheVariable) {
  ASSERT_EQ(Parse({"--lang", "en", "a.QuorRec"}), StartRequest::Run) << error_.toStdString();
  EXPECT_EQ(options_.language, Language::English);
  EXPECT_EQ(options_.recordFile, "a.QuorRec");
  // With no --lang option the variable decides the language; the 1 passed to setenv overwrites any
  // earlier value.
  setenv("QUOR_LANG", "zh", 1);
  ASSERT_EQ(Parse({}), StartRequest::Run) << error_.toStdString();
  EXPECT_EQ(options_.language, Language::Chinese);
}

// Without arguments, select is -1, no logger choices are made and the record file is empty.
TEST_F(StartOptionsTest, NothingGivenRunsWithoutLoggersOrFile) {
  ASSERT_EQ(Parse({}), StartRequest::Run);
  EXPECT_TRUE(options_.loggers.choices.empty());
  EXPECT_EQ(options_.loggers.select, -1);
  EXPECT_TRUE(options_.recordFile.empty());
}

TEST_F(StartOptionsTest, UsageErrors) {
  // Each list must fail on its own and fill the error text. The lists hold values rejected by
  // --simulate, --device, --select or --lang, an unknown option, and a second record file.
  for (const Args& args : {Args{"--simulate", "12"}, Args{"--device", "usb:1"},
                           Args{"--select", "x"}, Args{"--select=-1"}, Args{"--bogus"},
                           Args{"a.QuorRec", "b.QuorRec"}, Args{"--lang", "fr"}}) {
    // Clearing the error first ensures each list's error text comes from that list's parse.
    error_.clear();
    EXPECT_EQ(Parse(args), StartRequest::UsageError) << args.front();
    EXPECT_FALSE(error_.isEmpty());
  }
}

TEST_F(StartOptionsTest, HelpAndVersion) {
  EXPECT_EQ(Parse({"--help"}), StartRequest::Help);
  EXPECT_EQ(Parse({"-h"}), StartRequest::Help);
  EXPECT_EQ(Parse({"--version"}), StartRequest::Version);
  // The usage text shows the simulate form with its optional record count.
  EXPECT_TRUE(StartUsage().contains("--simulate TYPE[:RECORDS]"));
}

}  // namespace
}  // namespace quor
