/*
 * Exercises every export of a shown sample table: UTF-16 text, UTF-8 CSV, .xlsx and .xls
 * workbooks, and the choice of writer by file name. Each test builds a table from the shared
 * fixtures, hands it to a TableTexts view through showTable, and may narrow the shown records with
 * Fill or reorder the parameter rows before exporting. Workbooks are read back by piping members
 * out of unzip and matching their XML with regular expressions, or through ReadXls for .xls. A
 * fresh temporary folder per test, listed by Files, shows that no temporary file is left behind;
 * time zone and locale guards pin the formatting.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "browser/csv_text.h"
#include "browser/export_choice.h"
#include "browser/export_csv.h"
#include "browser/export_text.h"
#include "browser/export_workbook.h"
#include "browser/utf_text.h"
#include "csv_records.h"
#include "locale_guard.h"
#include "table_fixture.h"
#include "tz_guard.h"
#include "xls_reader.h"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::kStart;
using test::MakeParams;
using test::MakeTable;
using test::ParseCsv;
using test::Row;
using test::Share;

// Each unit as its low byte then its high byte: 'A' becomes 41 00; a surrogate pair passes as two
// units.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// The whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExportTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quor_export_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  // Sorted names of everything in the folder, so a leftover temporary file shows as an extra name.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A type 1 table: one record at 2010-05-12 10:00:00 of 23.5 °C and 61 %.
  static SampleTable TypeOneTable(const std::string& name = "室内") {
    ParamBlock p = MakeParams(1);
    p.setMeasurementName(name);
    // The setting time is an hour before the first record, so at UTC+8 it prints as 09:00:00 and
    // the record as 10:00:00.
    p.setU32(param::kSettingTime, kStart - 3600);
    return MakeTable(1, p, {Row({23.5f, 61.0f})});
  }

  fs::path dir_;
};

// ---------------------------------------------------------------------------
// Text export

TEST_F(ExportTest, TextIsUtf16WithParameterRowsHeaderAndRecords) {
  // Pins the printed times to UTC+8 for the duration of the test.
  const test::TzGuard zone("Asia/Shanghai");
  const SampleTable table = TypeOneTable();
  TableTexts view;
  view.showTable(Share(table));
  const std::string path = PathOf("data.txt");
  ASSERT_TRUE(ExportText(path, view));

  // The little-endian byte order mark, then parameter rows as label,text with an empty text
  // leaving a trailing comma, then the quoted header and unquoted records, each line ending in
  // CRLF.
  const std::string expected =
      "\xFF\xFE" + Utf16Le(
                       u"仪器地址,1\r\n"
                       u"仪器编号,A123\r\n"
                       u"测量名称,室内\r\n"
                       u"设置时间,2010-05-12 09:00:00\r\n"
                       u"设定记录总数,100\r\n"
                       u"采样间隔,1 min\r\n"
                       u"工作LED闪烁,无\r\n"
                       u"立即/手动,立即测量\r\n"
                       u"温度报警值,L:20 H:30 ℃\r\n"
                       u"湿度报警值,L:40 H:50 %RH\r\n"
                       u"报警方式,不闪\r\n"
                       u"记录开始时间,2010-05-12 10:00:00\r\n"
                       u"实际记录数,1\r\n"
                       u"有无温度报警,\r\n"
                       u"有无湿度报警,\r\n"
                       u"\"记录\",\"时间\",\"温度(℃)\",\"湿度(%RH)\",\"露点(℃)\"\r\n"
                       u"1,10-05-12 10:00:00,23.5,61.0,15.5\r\n");
  EXPECT_EQ(ReadFile(path), expected);
  // The in-memory text is byte for byte what the file holds.
  EXPECT_EQ(MakeExportText(view), expected);
}

TEST_F(ExportTest, TextWithoutShownRecordsEndsWithTheHeaderLine) {
  const SampleTable table = TypeOneTable();
  TableTexts view;
  view.showTable(Share(table));
  // Showing from one second after the only record leaves no record shown.
  view.Fill({int32_t(kStart + 1), -1});
  const std::string text = MakeExportText(view);
  const std::string header =
      Utf16Le(u"\"记录\",\"时间\",\"温度(℃)\",\"湿度(%RH)\",\"露点(℃)\"\r\n");
  ASSERT_GE(text.size(), header.size());
  EXPECT_EQ(text.substr(text.size() - header.size()), header);
}

TEST_F(ExportTest, TextReplacesAnExistingFileAndLeavesNoTemporaryFile) {
  const SampleTable table = TypeOneTable();
  TableTexts view;
  view.showTable(Share(table));
  const std::string path = PathOf("data.txt");
  { std::ofstream(path) << std::string(100000, 'x'); }
  ASSERT_TRUE(ExportText(path, view));
  EXPECT_EQ(ReadFile(path), MakeExportText(view));
  EXPECT_EQ(Files(), std::vector<std::string>{"data.txt"});
}

TEST_F(ExportTest, TextIntoAMissingFolderFails) {
  const SampleTable table = TypeOneTable();
  TableTexts view;
  view.showTable(Share(table));
  // The failure reason is the system's error text for the missing folder; an empty path fails as
  // well.
  EXPECT_EQ(ExportText(PathOf("missing/data.txt"), view).reason, "No such file or directory");
  EXPECT_FALSE(ExportText("", view));
  EXPECT_TRUE(Files().empty());
}

// Both exports write a temporary file first: a write that fails half-way (here the
// file size limit, as a full disk would) leaves the earlier export as it was.
// Descriptors this process holds open.
size_t OpenDescriptors() {
  // Counted from /proc/self/fd; the iterator's own descriptor is counted both times, so the
  // comparison still holds.
  return static_cast<size_t>(
      std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// A failed write leaves the earlier file, no temporary file, no file open and nothing
// printed: the caller shows its own message with the reason.
TEST_F(ExportTest, FailedExportKeepsTheEarlierFile) {
  // 3000 rows make every export far longer than the 1024-byte limit set below.
  std::vector<SampleRow> rows(3000, Row({23.5f, 61}));
  TableTexts view;
  view.showTable(Share(MakeTable(1, MakeParams(3000), rows)));
  for (const char* name : {"data.txt", "data.xlsx", "data.xls"}) {
    SCOPED_TRACE(name);
    const std::string path = PathOf(name);
    { std::ofstream(path) << "earlier export"; }
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, writing past the limit fails with EFBIG, reported as File too large,
    // instead of ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 1024;  // the workbook fails before its second sheet is written
    const size_t descriptors = OpenDescriptors();
    testing::internal::CaptureStderr();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const ExportOutcome outcome = ExportByName(path, view);
    // The limit and the handler are restored before any check, so test output is not cut off by
    // the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(OpenDescriptors(), descriptors);

    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.result.reason, "File too large");
    EXPECT_EQ(ReadFile(path), "earlier export");
    EXPECT_EQ(Files(), std::vector<std::string>{name});
    // Removed so that the next name in the loop is again the only file.
    fs::remove(path);
  }
}

// ---------------------------------------------------------------------------
// CSV export

TEST_F(ExportTest, CsvIsUtf8WithOneHeaderRowAndNumbersAsTheyAre) {
  const test::TzGuard zone("Asia/Shanghai");
  ParamBlock p = MakeParams(2);
  TableTexts view;
  view.showTable(Share(MakeTable(1, p, {Row({23.5f, 61.0f}), Row({-5.5f, 0.0f})})));
  const std::string path = PathOf("data.csv");
  // Fields are bare unless CsvField quotes them.
  ASSERT_TRUE(ExportCsv(path, view));
  // A negative temperature is a number; the dew point without a value is text.
  const std::string expected =
      "\xEF\xBB\xBF"
      "记录,时间,温度(℃),湿度(%RH),露点(℃)\r\n"
      "1,10-05-12 10:00:00,23.5,61.0,15.5\r\n"
      "2,10-05-12 10:01:00,-5.5,0.0,'--\r\n";
  EXPECT_EQ(ReadFile(path), expected);
  EXPECT_EQ(MakeExportCsv(view), expected);

  view.Fill({int32_t(kStart + 3600), -1});
  // With no record shown only the byte order mark and the header line remain.
  EXPECT_EQ(MakeExportCsv(view), "\xEF\xBB\xBF记录,时间,温度(℃),湿度(%RH),露点(℃)\r\n");
}

// The instrument number and measurement name come from the logger: in a CSV they
// could split rows or run as formulas, so the CSV holds the data list only.
TEST_F(ExportTest, CsvOfHostileParameterTextsIsOneTable) {
  ParamBlock p = MakeParams(1);
  p.setInstrumentNumber("=cmd|' /C calc'!A0");
  p.setMeasurementName("a,b\r\n@SUM(1)");
  TableTexts view;
  view.showTable(Share(MakeTable(1, p, {Row({23.5f, 61.0f})})));
  const std::string path = PathOf("data.csv");
  ASSERT_EQ(ExportByName(path, view).kind, ExportKind::Csv);
  const std::string bytes = ReadFile(path);
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  // Parsed after the 3-byte byte order mark.
  const auto rows = ParseCsv(bytes.substr(3));
  // Exactly the header and one record, each as wide as the view, so neither text split a row or
  // reached the file.
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), view.columns().size());
  EXPECT_EQ(rows[1], view.rowTexts(0));
  EXPECT_EQ(bytes.find("cmd"), std::string::npos);
  EXPECT_EQ(bytes.find("SUM"), std::string::npos);
}

// Leading =, +, -, @, tab and CR get an apostrophe; a comma, quote or line break makes the field
// quoted with inner quotes doubled, which happens after the apostrophe, as with \rx and =a,b.
TEST(CsvText, FieldsAreQuotedAndFormulasDefused) {
  const struct {
    std::string in;
    std::string field;  // CsvField(SpreadsheetText(in))
  } cases[] = {
      {"10-05-12 10:00:00", "10-05-12 10:00:00"},
      {"温度(℃)", "温度(℃)"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"one\r\ntwo", "\"one\r\ntwo\""},
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"+1", "'+1"},
      {"-1+2", "'-1+2"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"=a,b", "\"'=a,b\""},
      {"a=b", "a=b"},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(SpreadsheetText(c.in)), c.field) << c.in;
  // Fields joined by commas with a CRLF after the last, so an empty last field leaves a trailing
  // comma.
  EXPECT_EQ(CsvLine({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

// Accepted: an optional minus, digits without a leading zero unless the whole part is 0, and an
// optional fraction with digits on both sides of the point.
TEST(CsvText, ListNumbersAreThoseTheListsWrite) {
  for (const char* number : {"0", "7", "-5.5", "23.50", "1013.2", "-0.001", "32768"}) {
    EXPECT_TRUE(IsListNumber(number)) << number;
  }
  for (const char* text :
       {"", "-", "--", "00", "01", "1.", ".5", "+1", "1e5", " 1", "1 ", "inf", "nan", "1,5"}) {
    EXPECT_FALSE(IsListNumber(text)) << text;
  }
}

TEST(DisplayWidth, WideCharactersTakeTwoColumns) {
  EXPECT_EQ(DisplayWidth(""), 0);
  EXPECT_EQ(DisplayWidth("10-05-12 10:00:00"), 17);
  // 2 for each of the two wide characters plus 1 each for the parentheses and the degree sign.
  EXPECT_EQ(DisplayWidth("温度(℃)"), 7);            // the degree sign is narrow
  EXPECT_EQ(DisplayWidth("ＡＢ한"), 6);             // full-width forms and Hangul
  // A 4-byte UTF-8 character outside the 16-bit range still counts as one wide character, 2
  // columns, plus 1 for x.
  EXPECT_EQ(DisplayWidth("\xF0\xA0\x80\x80x"), 3);  // U+20000, beyond the 16-bit range
  EXPECT_EQ(DisplayWidth("A\x80Z"), 3);             // a malformed byte is one replacement
}

TEST(Utf16Text, CellsAreCutToWholeUnits) {
  struct Case {
    std::string utf8;
    size_t maxUnits;
    std::u16string expected;
  };
  // A character is never split: 48 a plus the emoji's two units would need 50 of 49 units, so the
  // emoji is dropped, while 47 a plus it fits exactly.
  const Case cases[] = {
      {std::string(60, 'a'), 49, std::u16string(49, u'a')},
      {"温度(℃)", 49, u"温度(℃)"},
      {"温度(℃)", 3, u"温度("},
      {std::string(48, 'a') + "\xF0\x9F\x98\x80", 49, std::u16string(48, u'a')},
      {std::string(47, 'a') + "\xF0\x9F\x98\x80", 49, std::u16string(47, u'a') + u"\U0001F600"},
      {"a\xFF"
       "b\xE6\xB8",
       49, u"a\uFFFDb\uFFFD\uFFFD"},
      {"\xC0\xAF", 49, u"\uFFFD\uFFFD"},            // overlong form of '/'
      {"\xED\xA0\x80", 49, u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
  };
  for (const Case& c : cases) {
    std::string out;
    AppendUtf16Le(c.utf8, c.maxUnits, out);
    EXPECT_EQ(out, Utf16Le(c.expected)) << c.utf8;
  }
  EXPECT_EQ(ValidUtf8("ok 室内"), "ok 室内");
  // The stray byte becomes U+FFFD encoded as EF BF BD.
  EXPECT_EQ(ValidUtf8("A\x80Z"), "A\xEF\xBF\xBDZ");
}

// ---------------------------------------------------------------------------
// Workbook export

std::string Unzip(const std::string& path, const char* member) {
  // unzip -p writes the member to standard output; a member absent from the archive gives an empty
  // string, which the shared-strings check below relies on.
  const std::string command = "unzip -p '" + path + "' " + member;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::string Unescape(std::string text) {
  // &amp; is replaced last so that an escaped entity such as &amp;lt; ends as the text &lt; rather
  // than <.
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, strlen(entity), plain);
  }
  return text;
}

// A worksheet's cells by reference: inline strings (as constant-memory mode writes
// them), shared strings and numbers.
struct Cell {
  bool text = false;
  std::string value;
};

// Holds the four XML members of one .xlsx and its two sheets' cells keyed by reference such as B3.
class Workbook {
 public:
  explicit Workbook(const std::string& path)
      : workbook_(Unzip(path, "xl/workbook.xml")),
        sharedStrings_(Unzip(path, "xl/sharedStrings.xml")),
        recordsXml_(Unzip(path, "xl/worksheets/sheet1.xml")),
        paramsXml_(Unzip(path, "xl/worksheets/sheet2.xml")) {
    // Shared strings keep their order, since a cell refers to one by its position; only items
    // holding a single plain text element match.
    const std::regex item("<si><t[^>]*>([^<]*)</t></si>");
    for (std::sregex_iterator it(sharedStrings_.begin(), sharedStrings_.end(), item), end;
         it != end; ++it) {
      strings_.push_back(Unescape((*it)[1]));
    }
    // The shared strings must be read first: ReadSheet looks up cells marked t="s" in them.
    ReadSheet(recordsXml_, records_);
    ReadSheet(paramsXml_, params_);
  }

  const std::string& workbookXml() const { return workbook_; }
  const std::string& sharedStringsXml() const { return sharedStrings_; }
  const std::string& recordsXml() const { return recordsXml_; }
  const std::string& paramsXml() const { return paramsXml_; }
  const std::map<std::string, Cell>& records() const { return records_; }
  const std::map<std::string, Cell>& params() const { return params_; }

 private:
  void ReadSheet(const std::string& xml, std::map<std::string, Cell>& cells) {
    // Groups: the reference, the other attributes, a <v> value, or an inline string's text.
    const std::regex cell(
        "<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(?:<v>([^<]*)</v>|<is><t[^>]*>([^<]*)</t></is>)</c>");
    for (std::sregex_iterator it(xml.begin(), xml.end(), cell), end; it != end; ++it) {
      Cell c;
      if ((*it)[4].matched) {
        c = {true, Unescape((*it)[4])};
      } else {
        // A t="s" cell's value is an index into the shared strings, and at throws on one out of
        // range; any other <v> is a number kept as written.
        c.text = (*it)[2].str().find("t=\"s\"") != std::string::npos;
        c.value = c.text ? strings_.at(std::stoul((*it)[3])) : (*it)[3].str();
      }
      cells[(*it)[1]] = c;
    }
  }

  std::string workbook_;
  std::string sharedStrings_;
  std::string recordsXml_;
  std::string paramsXml_;
  std::vector<std::string> strings_;
  std::map<std::string, Cell> records_;
  std::map<std::string, Cell> params_;
};

// The widths a sheet's <cols> give its columns A, B, ... (0 where none is set).
std::vector<double> ColumnWidths(const std::string& sheetXml) {
  // For <col min="2" max="3" width="9.5"> alone the result is 0, 9.5, 9.5.
  std::vector<double> widths;
  const std::regex col("<col min=\"([0-9]+)\" max=\"([0-9]+)\" width=\"([0-9.]+)\"");
  for (std::sregex_iterator it(sheetXml.begin(), sheetXml.end(), col), end; it != end; ++it) {
    const size_t last = std::stoul((*it)[2]);
    if (widths.size() < last) widths.resize(last, 0);
    for (size_t c = std::stoul((*it)[1]); c <= last; ++c) widths[c - 1] = std::stod((*it)[3]);
  }
  return widths;
}

TEST_F(ExportTest, WorkbookHoldsBothSheetsWithTypedCells) {
  const test::TzGuard zone("Asia/Shanghai");
  ParamBlock p = MakeParams(2);
  p.setMeasurementName("O'Brien [测试] &<");
  const SampleTable table = MakeTable(1, p, {Row({23.5f, 61.0f}), Row({-4.25f, 0.0f})});
  TableTexts view;
  view.showTable(Share(table));
  const std::string path = PathOf("data.xlsx");
  ASSERT_TRUE(ExportWorkbook(path, view));

  const Workbook book(path);
  const std::string& xml = book.workbookXml();
  const size_t records = xml.find("<sheet name=\"数据记录\"");
  const size_t params = xml.find("<sheet name=\"参数表\"");
  ASSERT_NE(records, std::string::npos);
  ASSERT_NE(params, std::string::npos);
  // The records sheet comes before the parameters sheet.
  EXPECT_LT(records, params);

  // Numbers are the list's shown values written as numbers, so -4.25 lands as -4.2 and 61.0 as 61,
  // while the time and the missing dew point -- are texts.
  const std::map<std::string, Cell> expectedRecords = {
      {"A1", {true, "记录"}},
      {"B1", {true, "时间"}},
      {"C1", {true, "温度(℃)"}},
      {"D1", {true, "湿度(%RH)"}},
      {"E1", {true, "露点(℃)"}},
      {"A2", {false, "1"}},
      {"B2", {true, "10-05-12 10:00:00"}},
      {"C2", {false, "23.5"}},
      {"D2", {false, "61"}},
      {"E2", {false, "15.5"}},
      {"A3", {false, "2"}},
      {"B3", {true, "10-05-12 10:01:00"}},
      {"C3", {false, "-4.2"}},
      {"D3", {false, "0"}},
      {"E3", {true, "--"}},
  };
  ASSERT_EQ(book.records().size(), expectedRecords.size());
  for (const auto& [ref, want] : expectedRecords) {
    SCOPED_TRACE(ref);
    const Cell& got = book.records().at(ref);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.value, want.value);
  }

  EXPECT_EQ(book.params().at("A1").value, "记录的参数");
  EXPECT_EQ(book.params().at("B1").value, "内容");
  // Two header cells, then one label per parameter row and a second cell only where its text is
  // non-empty.
  size_t cells = 2;
  for (size_t i = 0; i < view.paramRows().size(); ++i) {
    const auto& [label, text] = view.paramRows()[i];
    const std::string row = std::to_string(i + 2);
    EXPECT_EQ(book.params().at("A" + row).value, label);
    ++cells;
    if (text.empty()) continue;  // an empty text is an empty cell
    const Cell& cell = book.params().at("B" + row);
    EXPECT_TRUE(cell.text);
    EXPECT_EQ(cell.value, text);
    ++cells;
  }
  EXPECT_EQ(book.params().size(), cells);
  // Row 4 holds the third parameter row, the measurement name, with its quote, brackets and
  // XML-special characters intact.
  EXPECT_EQ(book.params().at("B4").value, "O'Brien [测试] &<");
  // Constant-memory mode writes every text in its cell, none in a shared table.
  EXPECT_EQ(book.sharedStringsXml(), "");
  EXPECT_EQ(Files(), std::vector<std::string>{"data.xlsx"});
}

TEST_F(ExportTest, WorkbookColumnsFitTheirTextsUnderAFrozenHeaderRow) {
  const test::TzGuard zone("Asia/Shanghai");
  ParamBlock p = MakeParams(2);
  p.setMeasurementName("很长的测量名字ABCDEFGHIJK");
  const SampleTable table = MakeTable(1, p, {Row({23.5f, 61.0f}), Row({-4.25f, 0.0f})});
  TableTexts view;
  view.showTable(Share(table));
  const std::string path = PathOf("widths.xlsx");
  ASSERT_TRUE(ExportWorkbook(path, view));
  const Workbook book(path);

  // Each column as wide as its widest text (a Chinese character counts two) and two
  // more: 记录 / 10-05-12 10:00:00 / 温度(℃) / 湿度(%RH) / 露点(℃). Excel stores a
  // width in characters plus a few pixels' worth.
  const std::vector<int> records = {4 + 2, 17 + 2, 7 + 2, 9 + 2, 7 + 2};
  // Every one of the five columns has a width just above its text width plus two.
  const std::vector<double> recordWidths = ColumnWidths(book.recordsXml());
  ASSERT_EQ(recordWidths.size(), records.size());
  for (size_t c = 0; c < records.size(); ++c) {
    EXPECT_GT(recordWidths[c], records[c]) << c;
    EXPECT_LT(recordWidths[c], records[c] + 1) << c;
  }
  // The text column is at least as wide as its header.
  int label = 0, text = DisplayWidth("内容");
  for (const auto& [l, t] : view.paramRows()) {
    label = std::max(label, DisplayWidth(l));
    text = std::max(text, DisplayWidth(t));
  }
  EXPECT_EQ(text, DisplayWidth("很长的测量名字ABCDEFGHIJK"));
  const std::vector<double> paramWidths = ColumnWidths(book.paramsXml());
  ASSERT_EQ(paramWidths.size(), 2u);
  EXPECT_GT(paramWidths[0], label + 2);
  EXPECT_LT(paramWidths[0], label + 3);
  EXPECT_GT(paramWidths[1], text + 2);
  EXPECT_LT(paramWidths[1], text + 3);

  // The header row stays in view while the rows scroll.
  for (const std::string* xml : {&book.recordsXml(), &book.paramsXml()}) {
    EXPECT_NE(
        xml->find(
            "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
        std::string::npos)
        << *xml;
  }
}

TEST_F(ExportTest, WorkbookWithoutShownRecordsHasTheHeaderRowOnly) {
  const SampleTable table = TypeOneTable();
  TableTexts view;
  view.showTable(Share(table));
  view.Fill({int32_t(kStart + 1), -1});
  const std::string path = PathOf("empty.xls");
  // ExportWorkbook writes the zipped workbook whatever the extension, which is why it is read back
  // with unzip.
  ASSERT_TRUE(ExportWorkbook(path, view));
  const Workbook book(path);
  // Five cells: the header row alone.
  EXPECT_EQ(book.records().size(), 5u);
  EXPECT_EQ(book.records().at("E1").value, "露点(℃)");
}

TEST_F(ExportTest, WorkbookIntoAMissingFolderFails) {
  const SampleTable table = TypeOneTable();
  TableTexts view;
  view.showTable(Share(table));
  // Only the system's error text comes back and nothing is left in the folder.
  EXPECT_EQ(ExportWorkbook(PathOf("missing/data.xlsx"), view).reason, "No such file or directory");
  EXPECT_TRUE(Files().empty());
}

// The exports hold the same bytes and the same typed cells whatever the locale.
TEST_F(ExportTest, ExportsAreTheSameInACommaLocale) {
  const test::TzGuard zone("Asia/Shanghai");
  ParamBlock p = MakeParams(2);
  SetFlowCoefficients(p, 1.5f, -0.25f, 0.001f);
  TableTexts view;
  view.showTable(Share(MakeTable(6, p, {Row({23.5f, 61, 1013.2f, 0.52f, 45.5f, 0.125f})})));
  // The text made in the C locale is the reference.
  const std::string inC = MakeExportText(view);
  const test::CommaLocaleGuard locale;
  // Skipped when no locale with a decimal comma can be set.
  if (!locale.problem().empty()) GTEST_SKIP() << locale.problem();

  // Shown again so that every text is rebuilt under the comma locale.
  view.showTable(Share(MakeTable(6, p, {Row({23.5f, 61, 1013.2f, 0.52f, 45.5f, 0.125f})})));
  EXPECT_EQ(MakeExportText(view), inC);
  // The shown text keeps a decimal point.
  EXPECT_EQ(view.cellText(0, 2), "23.5");
  const std::string path = PathOf("data.xlsx");
  ASSERT_TRUE(ExportWorkbook(path, view));
  const Workbook book(path);
  EXPECT_FALSE(book.records().at("C2").text);
  EXPECT_EQ(book.records().at("C2").value, "23.5");
  EXPECT_FALSE(book.records().at("F2").text);
  EXPECT_EQ(book.records().at("F2").value, view.cellText(0, 5));
}

// The .xls workbook holds the .xlsx workbook's sheets, cells, widths and frozen rows:
// numbers as numbers, texts (Chinese, quotes, the time column, "--") as texts.
TEST_F(ExportTest, XlsWorkbookHoldsWhatTheXlsxHolds) {
  const test::TzGuard zone("Asia/Shanghai");
  ParamBlock p = MakeParams(3000);
  p.setMeasurementName("O'Brien [测试] &<");
  std::vector<SampleRow> rows;
  for (int i = 0; i < 3000; ++i)
    rows.push_back(i % 3 == 1 ? Row({-4.25f, 0.0f}) : Row({23.5f + i % 7, 61.0f}));
  TableTexts view;
  view.showTable(Share(MakeTable(1, p, rows)));
  ASSERT_TRUE(ExportWorkbook(PathOf("data.xlsx"), view));
  ASSERT_TRUE(ExportXlsWorkbook(PathOf("data.xls"), view));
  const Workbook xlsx(PathOf("data.xlsx"));
  const test::XlsBook xls = test::ReadXls(PathOf("data.xls"));
  EXPECT_TRUE(xls.otherLines.empty()) << xls.otherLines.front();
  ASSERT_EQ(xls.sheets.size(), 2u);
  EXPECT_EQ(xls.sheets[0].name, "数据记录");
  EXPECT_EQ(xls.sheets[1].name, "参数表");

  const std::pair<const std::map<std::string, Cell>*, const std::string*> xlsxSheets[] = {
      {&xlsx.records(), &xlsx.recordsXml()}, {&xlsx.params(), &xlsx.paramsXml()}};
  for (size_t s = 0; s < 2; ++s) {
    SCOPED_TRACE(xls.sheets[s].name);
    const std::map<std::string, Cell>& want = *xlsxSheets[s].first;
    const std::map<std::string, test::XlsCell>& got = xls.sheets[s].cells;
    ASSERT_EQ(got.size(), want.size());
    for (const auto& [ref, cell] : want) {
      SCOPED_TRACE(ref);
      ASSERT_EQ(got.count(ref), 1u);
      ASSERT_EQ(got.at(ref).text, cell.text);
      if (cell.text) {
        EXPECT_EQ(got.at(ref).value, cell.value);
      } else {
        // Numbers are compared as values, as the two readers print them differently, such as 1
        // against 1.0.
        EXPECT_EQ(std::stod(got.at(ref).value), std::stod(cell.value));
      }
    }
    // The .xlsx stores a width in characters plus a few pixels' worth.
    const std::vector<double> widths = ColumnWidths(*xlsxSheets[s].second);
    ASSERT_EQ(xls.sheets[s].widths.size(), widths.size());
    for (size_t c = 0; c < widths.size(); ++c)
      EXPECT_EQ(xls.sheets[s].widths.at(static_cast<int>(c)), std::floor(widths[c]));
    EXPECT_EQ(xls.sheets[s].frozenRows, 1);
  }
  // B3001 is the time of the last of the 3000 records.
  EXPECT_EQ(xls.sheets[0].cells.at("B3001").value, view.cellText(2999, 1));
  EXPECT_EQ(xls.sheets[0].cells.at("E3").value, "--");
  EXPECT_EQ(xls.sheets[1].cells.at("B4").value, "O'Brien [测试] &<");
}

// Every export lists the parameter rows in the order the parameter list shows.
TEST_F(ExportTest, ExportsTakeTheParameterRowsInTheShownOrder) {
  const SampleTable table = TypeOneTable();
  TableTexts view;
  view.showTable(Share(table));
  const auto typeOrder = view.paramRows();
  std::vector<int> order(typeOrder.size());
  // A rotation by three: with 15 rows the order starts 3, 4 and ends with 0, 1, 2.
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>((i + 3) % order.size());
  view.setParamOrder(order);

  const std::string text = MakeExportText(view);
  // Starts after the 2-byte byte order mark.
  size_t at = 2;
  for (size_t i = 0; i < order.size(); ++i) {
    const auto& [label, content] = typeOrder[static_cast<size_t>(order[i])];
    std::string line;
    // 1000 units is far above any line here, so nothing is cut.
    AppendUtf16Le(label + "," + content + "\r\n", 1000, line);
    ASSERT_EQ(text.substr(at, line.size()), line) << i;
    at += line.size();
  }

  ASSERT_TRUE(ExportWorkbook(PathOf("data.xlsx"), view));
  ASSERT_TRUE(ExportXlsWorkbook(PathOf("data.xls"), view));
  const Workbook xlsx(PathOf("data.xlsx"));
  const test::XlsBook xls = test::ReadXls(PathOf("data.xls"));
  ASSERT_EQ(xls.sheets.size(), 2u);
  for (size_t i = 0; i < order.size(); ++i) {
    // Parameter rows start at row 2, below the header, in both workbooks.
    const std::string ref = "A" + std::to_string(i + 2);
    const std::string& label = typeOrder[static_cast<size_t>(order[i])].first;
    EXPECT_EQ(xlsx.params().at(ref).value, label) << ref;
    EXPECT_EQ(xls.sheets[1].cells.at(ref).value, label) << ref;
  }
}

// ---------------------------------------------------------------------------
// Choice by name

TEST_F(ExportTest, ByNameChoosesTheWriterByExtension) {
  struct Case {
    std::string name;  // inside the test folder unless it starts with white space
    ExportKind kind;
    std::string written;  // file name expected afterwards, "" for none
  };
  // Only the last extension counts and its case is ignored; a name ending in a dot is written as
  // text, while a name with no dot in its last part, or only a leading one, is skipped and not ok.
  const Case cases[] = {
      {"data.xls", ExportKind::XlsWorkbook, "data.xls"},
      {"data.XLS", ExportKind::XlsWorkbook, "data.XLS"},
      {"data.xlsx", ExportKind::Workbook, "data.xlsx"},
      {"data.XlsX", ExportKind::Workbook, "data.XlsX"},
      {"a.b.xls", ExportKind::XlsWorkbook, "a.b.xls"},
      {"a.xls.xlsx", ExportKind::Workbook, "a.xls.xlsx"},
      {"data.txt", ExportKind::Text, "data.txt"},
      {"data.csv", ExportKind::Csv, "data.csv"},
      {"data.CSV", ExportKind::Csv, "data.CSV"},
      {"data.csv.txt", ExportKind::Text, "data.csv.txt"},
      {"data.xls.txt", ExportKind::Text, "data.xls.txt"},
      {"data.", ExportKind::Text, "data."},
      {"data", ExportKind::Skipped, ""},
      {".xls", ExportKind::Skipped, ""},
      {"folder.d/data", ExportKind::Skipped, ""},
  };
  const SampleTable table = TypeOneTable();
  TableTexts view;
  view.showTable(Share(table));
  // The dot in the folder name must not count as an extension for folder.d/data.
  fs::create_directory(dir_ / "folder.d");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf(c.name);
    const ExportOutcome outcome = ExportByName(path, view);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.result.ok, c.kind != ExportKind::Skipped);
    EXPECT_EQ(outcome.path, path);
    if (c.written.empty()) {
      EXPECT_FALSE(fs::exists(path));
      continue;
    }
    const std::string bytes = ReadFile(PathOf(c.written));
    // Each kind's opening bytes: the zip signature, the compound file signature, the UTF-8 and the
    // UTF-16LE byte order marks.
    const std::map<ExportKind, std::string> magic = {{ExportKind::Workbook, "PK"},
                                                     {ExportKind::XlsWorkbook, "\xD0\xCF\x11\xE0"},
                                                     {ExportKind::Csv, "\xEF\xBB\xBF"},
                                                     {ExportKind::Text, "\xFF\xFE"}};
    EXPECT_EQ(bytes.substr(0, magic.at(c.kind).size()), magic.at(c.kind));
    fs::remove(PathOf(c.written));
  }
}

TEST_F(ExportTest, ByNameTrimsWhiteSpace) {
  const SampleTable table = TypeOneTable();
  TableTexts view;
  view.showTable(Share(table));
  // Leading and trailing white space is dropped before the name is used, and the trimmed path is
  // the one reported.
  const ExportOutcome outcome = ExportByName(" \t" + PathOf("data.txt") + "  \n", view);
  EXPECT_EQ(outcome.kind, ExportKind::Text);
  EXPECT_TRUE(outcome.result);
  EXPECT_EQ(outcome.path, PathOf("data.txt"));
  EXPECT_EQ(ReadFile(outcome.path), MakeExportText(view));
}

TEST_F(ExportTest, ByNameReportsAFailedWrite) {
  const SampleTable table = TypeOneTable();
  TableTexts view;
  view.showTable(Share(table));
  const ExportOutcome outcome = ExportByName(PathOf("missing/data.xls"), view);
  // The kind is still reported when the write fails.
  EXPECT_EQ(outcome.kind, ExportKind::XlsWorkbook);
  EXPECT_FALSE(outcome.result);
  EXPECT_EQ(outcome.result.reason, "No such file or directory");
}

}  // namespace
}  // namespace quor
