// quorctl's language: Chinese under a Chinese locale and under C, English under any
// other, --lang and QUOR_LANG above both; machine-readable output the same in all.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "cli/run_command.h"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::CommandResult;
using test::EnvChanges;
using test::RunQuorctl;

// The environment of someone whose system speaks `locale`, with no QUOR_LANG.
EnvChanges Locale(const std::string& locale) {
  // QUOR_LANG comes first and LANG last: the show-and-export test labels each case as "LANG /
  // QUOR_LANG" from back() and front(), so keep that order when adding variables.
  return {
      {"QUOR_LANG", ""}, {"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", locale}};
}

// Binary mode keeps the CSV's CR LF as written; a file that cannot be opened reads as an empty
// string, so a later find() simply fails.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `out` with its times (ISO 8601 and as shown) and a logger's readings, which change
// from one call to the next, written as "T" and "V", so that two runs compare.
std::string WithoutTimesAndReadings(const std::string& out) {
  // Matches both "2020-01-02T03:04:05+08:00" and "2020-01-02 03:04:05", with the offset optional;
  // fractional seconds are not part of the match.
  static const std::regex kTime(R"(\d{4}-\d\d-\d\d[T ]\d\d:\d\d:\d\d([+-]\d\d:\d\d)?)");
  // Only numbers with a decimal point become "V", so "-3.25" is masked while record numbers and
  // counts stay and must still agree between the two runs.
  static const std::regex kReading(R"(-?\d+\.\d+)");
  return std::regex_replace(std::regex_replace(out, kTime, "T"), kReading, "V");
}

// `out` with the texts shown to people emptied: JSON's "label" values, and CSV's last
// field in the tables whose header ends with "label".
std::string WithoutLabels(const std::string& out) {
  // The value may not contain a double quote, so a label holding an escaped quote would be left as
  // it is.
  static const std::regex kLabel(R"("label":"[^"]*")");
  std::string result;
  // getline leaves each CSV line's trailing "\r" in place, which is why the blank-line and header
  // tests below look for it.
  std::istringstream lines(std::regex_replace(out, kLabel, R"("label":"")"));
  bool labelled = false;
  for (std::string line; std::getline(lines, line);) {
    // A blank line separates two tables, so the columns after it are no longer treated as labelled
    // until another header is found.
    if (line.empty() || line == "\r") labelled = false;
    // This check runs before the header test, so the header keeps its own "label" column name.
    // Only the rows after it lose their last field together with the CR: "3,12.5,Temp.\r" becomes
    // "3,12.5".
    if (labelled) line.erase(line.rfind(','));
    if (line.ends_with(",label\r")) labelled = true;
    result += line + "\n";
  }
  return result;
}

// Each test gets a fresh folder holding rec.QuorRec, which quorctl itself generates as type 2 with
// 4 records; the expected summaries "总记录数:4" and "Total records: 4" depend on that count.
class CliLanguage : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quor_lang_XXXXXX";
    // mkdtemp fills in the XXXXXX in place, which is why the pattern is a writable array and not a
    // string literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const CommandResult made =
        RunQuorctl({"generate", "--type", "2", "--records", "4", "-o", path("rec.QuorRec")});
    ASSERT_EQ(made.exitCode, 0) << made.err;
  }
  // Removes the folder with everything the test wrote into it.
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(CliLanguage, ShowAndExportSpeakTheLocalesLanguage) {
  // Locale "C" and an empty LANG both give Chinese; an explicit QUOR_LANG wins over LANG in either
  // direction.
  const struct {
    EnvChanges env;
    const char* label;   // the first parameter's label
    const char* header;  // the data list's header of the temperature
    const char* summary;
  } cases[] = {
      {Locale("zh_CN.UTF-8"), "仪器地址:", "温度(℃)", "总记录数:4"},
      {Locale("C"), "仪器地址:", "温度(℃)", "总记录数:4"},
      {Locale(""), "仪器地址:", "温度(℃)", "总记录数:4"},
      {Locale("en_US.UTF-8"), "Address:", "Temp.(℃)", "Total records: 4"},
      {Locale("de_DE.UTF-8"), "Address:", "Temp.(℃)", "Total records: 4"},
      {{{"QUOR_LANG", "en"}, {"LANG", "zh_CN.UTF-8"}}, "Address:", "Temp.(℃)", "Total records: 4"},
      {{{"QUOR_LANG", "zh"}, {"LANG", "en_US.UTF-8"}}, "仪器地址:", "温度(℃)", "总记录数:4"},
  };
  for (const auto& c : cases) {
    // The label goes with every failure message, so a failing case can be told apart inside the
    // loop.
    const std::string where = c.env.back().second + " / " + c.env.front().second;
    const CommandResult shown = RunQuorctl({"show", path("rec.QuorRec")}, c.env);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // rfind(x, 0) == 0 means the output starts with the label, not just that it contains it.
    EXPECT_EQ(shown.out.rfind(c.label, 0), 0u) << where << "\n" << shown.out;
    EXPECT_NE(shown.out.find(c.header), std::string::npos) << where << "\n" << shown.out;
    EXPECT_NE(shown.out.find(c.summary), std::string::npos) << where << "\n" << shown.out;

    // Every case exports to the same out.csv, so export must accept an existing destination for
    // the later cases to pass.
    const CommandResult exported =
        RunQuorctl({"export", path("rec.QuorRec"), path("out.csv")}, c.env);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(ReadFile(path("out.csv")).find(c.header), std::string::npos) << where;
  }
}

// --lang is accepted both before the command and after it as "--lang=zh", and it beats QUOR_LANG
// as well as LANG; an error message is printed in the chosen language too.
TEST_F(CliLanguage, OptionOutranksTheVariableAndMessagesFollow) {
  const CommandResult english =
      RunQuorctl({"--lang", "en", "show", path("missing.QuorRec")}, {{"QUOR_LANG", "zh"}});
  EXPECT_EQ(english.exitCode, 1);
  EXPECT_EQ(english.err.rfind("File: " + path("missing.QuorRec") + "\ncannot be opened!\n", 0), 0u)
      << english.err;
  const CommandResult chinese =
      RunQuorctl({"show", path("missing.QuorRec"), "--lang=zh"}, Locale("en_US.UTF-8"));
  EXPECT_EQ(chinese.err.rfind("文件:" + path("missing.QuorRec") + "\n不能打开!\n", 0), 0u)
      << chinese.err;

  // An unsupported language, whether given by option or by variable, is a usage error (exit 2) and
  // not a failure to read (exit 1).
  EXPECT_EQ(RunQuorctl({"show", path("rec.QuorRec"), "--lang", "fr"}).exitCode, 2);
  const CommandResult bad = RunQuorctl({"show", path("rec.QuorRec")}, {{"QUOR_LANG", "english"}});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err, "quorctl: invalid QUOR_LANG 'english'\n");
}

TEST_F(CliLanguage, MachineReadableOutputIsTheSameInEveryLanguage) {
  for (const char* format : {"csv", "json"}) {
    const CommandResult zh =
        RunQuorctl({"show", path("rec.QuorRec"), "--format", format}, Locale("zh_CN.UTF-8"));
    const CommandResult en =
        RunQuorctl({"show", path("rec.QuorRec"), "--format", format}, Locale("en_US.UTF-8"));
    ASSERT_EQ(zh.exitCode, 0) << zh.err;
    ASSERT_EQ(en.exitCode, 0) << en.err;
    // CSV must match byte for byte between the languages, including its English header line ending
    // in CR LF.
    if (std::string(format) == "csv") {
      EXPECT_EQ(zh.out, en.out);
      EXPECT_EQ(en.out.rfind("record,time,temp(℃),rh(%RH),dew(℃)\r\n", 0), 0u) << en.out;
    } else {
      // Only the shown texts (labels, parameter texts, condition, summary) differ.
      EXPECT_NE(en.out.find("{\"key\":\"temp\",\"unit\":\"℃\",\"label\":\"Temp.(℃)\"}"),
                std::string::npos)
          << en.out;
      EXPECT_NE(zh.out.find("{\"key\":\"temp\",\"unit\":\"℃\",\"label\":\"温度(℃)\"}"),
                std::string::npos)
          << zh.out;
      // Cuts the JSON from "records": up to "condition", so the records are compared while the
      // translated condition and summary are left out. It relies on "records" coming first.
      const auto records = [](const std::string& json) {
        const size_t at = json.find("\"records\":");
        return json.substr(at, json.find("\"condition\"") - at);
      };
      EXPECT_EQ(records(en.out), records(zh.out));
    }
  }
}

// A logger's reading and a file's statistics: English or Chinese messages and channel
// names, the machine-readable outputs the same but for the names shown to people.
TEST_F(CliLanguage, StatusAndStatsSpeakTheLocalesLanguageOnly) {
  // Locale C stands for Chinese here, as the show-and-export test establishes.
  const EnvChanges english = Locale("en_US.UTF-8"), chinese = Locale("C");
  // EXPECT rather than ASSERT, because a failure inside a lambda returning a value cannot stop the
  // test; both results are returned for comparison.
  const auto both = [&](const std::vector<std::string>& args) {
    const CommandResult en = RunQuorctl(args, english), zh = RunQuorctl(args, chinese);
    EXPECT_EQ(en.exitCode, 0) << en.err;
    EXPECT_EQ(zh.exitCode, 0) << zh.err;
    return std::make_pair(en, zh);
  };
  for (const char* format : {"text", "csv", "json"}) {
    SCOPED_TRACE(format);
    // A simulated logger of type 1: the connection message goes to standard error in the chosen
    // language, while the readings on standard output change between calls.
    const auto [en, zh] = both({"status", "--simulate", "1", "--format", format});
    EXPECT_EQ(en.err, "Connected to the device.\n");
    EXPECT_EQ(zh.err, "连接到设备.\n");
    EXPECT_FALSE(en.out.empty());
    // After masking times and readings, the output of each format must be identical between the
    // two languages.
    EXPECT_EQ(WithoutTimesAndReadings(en.out), WithoutTimesAndReadings(zh.out));
  }
  const auto [enText, zhText] = both({"stats", path("rec.QuorRec")});
  // Text statistics begin with the channel's label in full, unit included, and then its count of 4
  // records.
  EXPECT_EQ(enText.out.rfind("Temp.(℃)\n  count   4\n", 0), 0u) << enText.out;
  EXPECT_EQ(zhText.out.rfind("温度(℃)\n  count   4\n", 0), 0u) << zhText.out;
  const auto [enCsv, zhCsv] =
      both({"stats", path("rec.QuorRec"), "--excursions", "--format", "csv"});
  EXPECT_NE(enCsv.out.find(",Temp.\r\n"), std::string::npos) << enCsv.out;
  EXPECT_NE(zhCsv.out.find(",温度\r\n"), std::string::npos) << zhCsv.out;
  // The excursion tables differ only in their label column, here "Temp." against "温度".
  EXPECT_EQ(WithoutLabels(enCsv.out), WithoutLabels(zhCsv.out));
  const auto [enJson, zhJson] =
      both({"stats", path("rec.QuorRec"), "--excursions", "--format", "json"});
  EXPECT_NE(enJson.out.find(R"("label":"Temp.")"), std::string::npos) << enJson.out;
  EXPECT_NE(zhJson.out.find(R"("label":"温度")"), std::string::npos) << zhJson.out;
  EXPECT_EQ(WithoutLabels(enJson.out), WithoutLabels(zhJson.out));
}

#ifdef QUORCTL_DRAW_BUILT
TEST_F(CliLanguage, TheDrawingHelperGetsTheLanguage) {
  const std::string pdf = path("report.pdf");
  const CommandResult r =
      RunQuorctl({"report", path("rec.QuorRec"), pdf, "--lang", "en"}, Locale("zh_CN.UTF-8"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // pdftotext writes the PDF's text to standard output when "-" is given, so the English texts can
  // be searched for there.
  const CommandResult text = test::RunCommand("/usr/bin/pdftotext", {pdf, "-"});
  EXPECT_NE(text.out.find("Measurement Record Table"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Temp.(℃)"), std::string::npos) << text.out;
}
#endif

}  // namespace
}  // namespace quor
