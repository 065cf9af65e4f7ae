// quorctl report: the pages the desktop program prints, written to a PDF by the drawing
// helper and read back with poppler's tools.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "model/record_set.h"
#include "run_command.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::RunCommand;
using test::RunQuorctl;

class CliReport : public testing::Test {
 protected:
  // Each test gets its own folder named after the test, so tests do not share files; remove_all
  // first clears whatever an earlier interrupted run left in it.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quor_report_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A record file of `records` one-minute records of type 1 starting 2020-09-13.
  std::string RecordFile(int records) {
    GeneratorOptions options;
    options.type = 1;
    options.records = records;
    RecordSet set = GenerateRecordSet(options);
    // Every call writes this same path, so a second call within one test replaces the first file.
    const std::string path = (dir_ / "记录.QuorRec").string();
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value; a
    // failed save is recorded and the path is still returned.
    EXPECT_TRUE(SaveRecordFile(path, set, 1));
    return path;
  }
  std::string Out(const std::string& name) const { return (dir_ / name).string(); }

  // pdfinfo's report, blanks squeezed.
  static std::string Info(const std::string& pdf) {
    // pdfinfo pads its fields with runs of blanks, and squeezing them lets the tests match "Page
    // size: 595 x 842 pts (A4)" with single spaces.
    return Squeeze(RunCommand("/usr/bin/pdfinfo", {pdf}).out);
  }
  static std::string PageText(const std::string& pdf, int page) {
    const std::string p = std::to_string(page);
    // -f and -l both set to the page limit the text to that one page, -layout keeps the two blocks
    // of a printed row on one text line, and "-" sends the text to standard output.
    return Squeeze(RunCommand("/usr/bin/pdftotext", {"-layout", "-f", p, "-l", p, pdf, "-"}).out);
  }
  static std::string Squeeze(const std::string& text) {
    std::string out;
    for (char c : text) {
      // Only runs of the space character collapse, while tabs and newlines stay; for example "a
      // b\n  c" becomes "a b\n c".
      if (c == ' ' && !out.empty() && out.back() == ' ') continue;
      out += c;
    }
    return out;
  }

  fs::path dir_;
};

TEST_F(CliReport, ReportPagesAsPrinted) {
  const std::string pdf = Out("report.pdf");
  const auto result = RunQuorctl({"report", RecordFile(300), pdf});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // 300 records at 110 rows a page fill three pages of 110, 110 and 80 rows; the "\n" after
  // "Pages: 3" keeps a count such as 30 from matching.
  const std::string info = Info(pdf);
  // A4 portrait: 55 rows a block, two blocks a page.
  EXPECT_NE(info.find("Pages: 3\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size: 595 x 842 pts (A4)"), std::string::npos) << info;
  const std::string page1 = PageText(pdf, 1);
  EXPECT_NE(page1.find("检测数据记录表"), std::string::npos) << page1;
  EXPECT_NE(page1.find("记录 时间 温度(℃) 湿度(%RH) 露点(℃)"), std::string::npos) << page1;
  // Page 2 starts with record 111 beside record 166.
  const std::string page2 = PageText(pdf, 2);
  // With 55 rows a block, page 1 holds records 1 to 110, so page 2's left block starts at 111 and
  // its right block at 111 + 55 = 166.
  EXPECT_NE(page2.find("\n111 "), std::string::npos) << page2;
  const size_t line = page2.find("\n111 ");
  // The slice runs from the newline before 111 up to the next newline, so 166 must sit on that
  // same text line.
  EXPECT_NE(page2.substr(line, page2.find('\n', line + 1) - line).find(" 166 "), std::string::npos)
      << page2;
}

TEST_F(CliReport, ChartPageAndPageSetUp) {
  const std::string file = RecordFile(200);
  const std::string chart = Out("chart.pdf");
  // --chart alone switches to landscape: 842 x 595 is A4 with width and height swapped.
  auto result = RunQuorctl({"report", file, chart, "--chart"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(Info(chart).find("Page size: 842 x 595 pts (A4)"), std::string::npos);
  EXPECT_NE(PageText(chart, 1).find("检测曲线图"), std::string::npos);

  const std::string letter = Out("letter.pdf");
  // Options are accepted both as "--opt value" and as "--opt=value".
  result = RunQuorctl({"report", file, letter, "--orientation", "landscape", "--page-size=Letter"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Letter landscape: 23 rows a block.
  EXPECT_NE(Info(letter).find("Page size: 792 x 612 pts (letter)"), std::string::npos);
  // Two blocks of 23 give 46 rows a page, so 200 records fill four pages of 46 and a fifth of 16.
  EXPECT_NE(Info(letter).find("Pages: 5\n"), std::string::npos) << Info(letter);
}

TEST_F(CliReport, SummaryInFrontOrAlone) {
  const std::string file = RecordFile(2000);
  const std::string pdf = Out("summary.pdf");
  auto result = RunQuorctl({"report", file, pdf, "--summary"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string page1 = PageText(pdf, 1);
  EXPECT_NE(page1.find("检测数据摘要"), std::string::npos) << page1;
  EXPECT_NE(page1.find("记录仪型号: QuorA1Meter"), std::string::npos) << page1;
  EXPECT_NE(Info(pdf).find("Title: 检测数据摘要\n"), std::string::npos) << Info(pdf);

  const std::string alone = Out("alone.pdf");
  result = RunQuorctl({"report", file, alone, "--summary-only"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string pages = Info(alone).substr(Info(alone).find("Pages: "));
  // Skips the 7 characters of "Pages: " and parses the number after them.
  const int count = std::stoi(pages.substr(7));
  ASSERT_GE(count, 1);
  ASSERT_LT(count, 5);
  // The summary pages alone are those in front of the report (up to the print times
  // and page numbers).
  const auto head = [](const std::string& text) { return text.substr(0, text.find("打印时间")); };
  for (int page = 1; page <= count; ++page)
    EXPECT_EQ(head(PageText(alone, page)), head(PageText(pdf, page)));
  // The first table page follows directly after the summary pages.
  EXPECT_NE(PageText(pdf, count + 1).find("检测数据记录表"), std::string::npos);
}

// A recording of 33 hours: the chart page shows all of it with a legend.
TEST_F(CliReport, ChartPageOfTheWholeRangeWithALegend) {
  const std::string pdf = Out("chart.pdf");
  const test::EnvChanges zone = {{"TZ", "Asia/Shanghai"}};
  // TZ is set only in the child's environment; the dates printed on the chart are local times in
  // that zone.
  ASSERT_EQ(RunQuorctl({"report", RecordFile(2000), pdf, "--chart"}, zone).exitCode, 0);
  const std::string page = PageText(pdf, 1);
  // The first record 2020-09-13 20:26:40, the last 2000 minutes later.
  EXPECT_NE(page.find("20:26:40"), std::string::npos) << page;
  // 2000 records a minute apart span 1999 minutes, which is 33 h 19 min, and 20:26:40 plus that is
  // 05:45:40.
  EXPECT_NE(page.find("05:45:40"), std::string::npos) << page;
  EXPECT_NE(page.find("温度(℃) 温度下限 15 温度上限 25"), std::string::npos) << page;
}

TEST_F(CliReport, RangeSelectsTheRows) {
  const std::string file = RecordFile(300);
  const std::string pdf = Out("range.pdf");
  // The records start 2020-09-13 20:26:40 in Asia/Shanghai, a minute apart.
  const test::EnvChanges zone = {{"TZ", "Asia/Shanghai"}};
  auto result =
      RunQuorctl({"report", file, pdf, "--from", "2020-09-14", "--to", "2020-09-14"}, zone);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string page1 = PageText(pdf, 1);
  // The report prints dates with a two-digit year, so this prefix would match any row from 13
  // September.
  EXPECT_EQ(page1.find("20-09-13 "), std::string::npos) << page1;
  // The first record on the 14th comes 214 minutes after 20:26:40, at 00:00:40.
  EXPECT_NE(page1.find("20-09-14 00:00:40"), std::string::npos) << page1;

  result = RunQuorctl(
      {"report", file, Out("none.pdf"), "--from", "2001-01-01", "--to", "2001-01-02"}, zone);
  // An empty range counts as a failure (exit 1), not as a usage error (exit 2), and no PDF is left
  // behind.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "所选时间范围内没有数据记录,没有报表可写!\n");
  EXPECT_FALSE(fs::exists(Out("none.pdf")));
}

TEST_F(CliReport, UsageErrorsAndFailures) {
  const std::string file = RecordFile(20);
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  // Usage errors exit with 2. Files that cannot be opened or written exit with 1. Naming the
  // record file as the output is a usage error.
  const Case cases[] = {
      {{"report", file}, 2, "give a record file and an output file"},
      {{"report", file, Out("a.pdf"), "--orientation", "upright"}, 2, "invalid --orientation"},
      {{"report", file, Out("a.pdf"), "--page-size", "A3"}, 2, "invalid --page-size"},
      {{"report", file, Out("a.pdf"), "--summary", "--summary-only"}, 2, "not both"},
      {{"report", file, file}, 2, "is the record file itself"},
      {{"report", Out("missing.QuorRec"), Out("a.pdf")}, 1, "不能打开!"},
      {{"report", file, Out("no/such/folder/a.pdf")}, 1, "导出失败!"},
  };
  for (const Case& c : cases) {
    // The last argument labels each case in the failure output.
    SCOPED_TRACE(c.args.back());
    const auto result = RunQuorctl(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  // Help goes to standard output and exits with 0.
  const auto help = RunQuorctl({"report", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: quorctl report FILE OUT.pdf"), std::string::npos);
}

}  // namespace
}  // namespace quor
