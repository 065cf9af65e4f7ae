/*
 * Runs the quorctl show, export and generate commands on record files made by the in-process
 * generator, and checks them against what the library produces itself. The fixture opens the same
 * file with RecordDocument and passes its table to TableTexts; that object's parameter rows, row
 * texts, summary and export makers serve as the reference. Record times are local, so the test
 * process (through TzGuard) and the child (through TZ) must use the same zone before a comparison
 * holds. Further tests compare show's bytes with golden files, check the exit codes (0, 1 for file
 * failures, 2 for usage errors) and check that control characters come out as escapes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "browser/export_csv.h"
#include "browser/export_text.h"
#include "browser/table_texts.h"
#include "browser/tz_guard.h"
#include "document/record_document.h"
#include "model/param_block.h"
#include "model/record_set.h"
#include "model/sample_table.h"
#include "run_command.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::RunQuorctl;

// 2010-05-12 10:00:00 in Asia/Shanghai.
constexpr uint32_t kStart = 1273629600;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which the
// golden test guards against with ASSERT_FALSE(empty).
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits at '\n'. A final newline adds no empty last element, so lines.back() is the last printed
// line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Terminal columns of UTF-8 text whose wide characters are CJK ideographs.
int Columns(const std::string& text) {
  int columns = 0;
  // A byte that is not a continuation byte (10xxxxxx) starts a code point and counts as 1, and
  // lead bytes E4 to E9 add 1 more; for example "记" (E8 AE B0) counts 2, "℃" (E2 84 83) counts 1,
  // and ASCII counts 1.
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) columns += 1;      // each code point
    if (c >= 0xE4 && c <= 0xE9) columns += 1;  // U+4E00..U+9FFF take two
  }
  return columns;
}

// A record file of `records` made-up records and the data view over it, as the library shows it.
// The record times of these tests are local times in Asia/Shanghai, in this process
// and in the quorctl it runs.
class CliTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place and creates the folder, so the pattern must be a
    // writable array and not a string literal.
    char pattern[] = "/tmp/quor_cli_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // Records come 600 seconds apart starting at kStart, so record i is at kStart + 600 * i. Because
  // the start is fixed, the range tests do not depend on the day they run.
  std::string WriteRecordFile(DeviceType type, int records,
                              const std::string& name = "rec.QuorRec") {
    GeneratorOptions options;
    options.type = type;
    options.records = records;
    options.startTime = kStart;
    options.intervalSeconds = 600;
    RecordSet set = GenerateRecordSet(options);
    const std::string path = PathOf(name);
    EXPECT_TRUE(SaveRecordFile(path, set, type));
    return path;
  }

  // Opens the file as the data view does.
  void Open(const std::string& path) {
    // A fatal failure here returns only from Open, not from the test, so the caller goes on after
    // a failed open.
    ASSERT_TRUE(document_.open(path));
    // The view starts out showing the whole table. Later queries on view_ narrow it, and calling
    // Open again resets it.
    view_.showTable(document_.table());
  }

  // The zone of kStart, for this process and the quorctl it runs, whatever the caller set.
  test::TzGuard tz_{"Asia/Shanghai"};
  fs::path dir_;
  test::TzGuard zone_{"Asia/Shanghai"};
  RecordDocument document_;
  TableTexts view_;
};

// ---------------------------------------------------------------------------
// show

TEST_F(CliTest, ShowListsParametersRecordsAndSummary) {
  const std::string path = WriteRecordFile(1, 20);
  Open(path);
  const test::CommandResult r = RunQuorctl({"show", path});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");

  const std::vector<std::string> lines = Lines(r.out);
  const size_t params = view_.paramRows().size();
  // Expected layout: one line per parameter row, one line, the header, one line per record, one
  // more line, then the summary as the last line.
  ASSERT_EQ(lines.size(), params + 1 + 1 + 20 + 1 + 1);
  for (size_t i = 0; i < params; ++i) {
    const auto& [label, text] = view_.paramRows()[i];
    // rfind at position 0 can only match at the start, so this checks that the line begins with
    // "label:"; the next check checks that the value ends the line.
    EXPECT_EQ(lines[i].rfind(label + ":", 0), 0u) << lines[i];
    EXPECT_EQ(lines[i].substr(lines[i].size() - text.size()), text);
  }
  // Every line of the data list is as wide as the header; its cells are the view's.
  const std::string& header = lines[params + 1];
  EXPECT_EQ(header.find("记录"), 0u);
  EXPECT_NE(header.find("露点(℃)"), std::string::npos);
  for (int row = 0; row < 20; ++row) {
    const std::string& line = lines[params + 2 + row];
    // Padding makes every row the header's width in terminal columns, with each ideograph counted
    // as two.
    EXPECT_EQ(Columns(line), Columns(header)) << line;
    std::istringstream cells(line);
    std::vector<std::string> words;
    // Both sides are split at blanks, so cells are compared whatever their padding; the view's
    // texts are split the same way because the time cell holds a blank.
    for (std::string w; cells >> w;) words.push_back(w);
    std::vector<std::string> expected;
    for (const std::string& text : view_.rowTexts(row)) {
      std::istringstream split(text);  // the time text holds a blank
      for (std::string w; split >> w;) expected.push_back(w);
    }
    EXPECT_EQ(words, expected);
  }
  EXPECT_EQ(lines.back(), view_.summary());
}

// show writes its text, CSV and JSON byte for byte as the writer that made each output
// whole in memory did: golden/ holds that writer's outputs for these generated files
// (types of 2, 6 and 14 columns, recorded across the autumn clock change in Central
// Europe). The CSV and JSON records are now written as they are made.
TEST(CliShowBytes, OutputsAreThoseOfTheWholeDocumentWriter) {
  char pattern[] = "/tmp/quor_cli_bytes_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  // A POSIX TZ rule, passed to both generate and show, so the local times match the ones in the
  // goldens.
  const test::EnvChanges berlin = {{"TZ", "CET-1CEST,M3.5.0,M10.5.0/3"}};
  for (const char* type : {"1", "4", "6"}) {
    const std::string name = std::string("g") + type + ".QuorRec";
    const std::string file = (dir / name).string();
    // A fixed seed, start, interval and count make the generated file the same on every run, which
    // the byte comparison depends on.
    ASSERT_EQ(RunQuorctl({"generate", "--type", type, "--records", "150", "--start", "1729983600",
                          "--interval", "120", "--seed", "7", "-o", file},
                         berlin)
                  .exitCode,
              0);
    for (const char* format : {"text", "csv", "json"}) {
      SCOPED_TRACE(std::string("type ") + type + ", " + format);
      std::string expected = ReadFile(fs::path(CLI_GOLDEN_DIR) /
                                      (std::string("show_type") + type + "_" + format + ".out"));
      ASSERT_FALSE(expected.empty());
      const std::string named = "\"file\":\"" + name + "\"";
      // The goldens give the bare file name in the JSON "file" field, so the first such field is
      // rewritten to the path used here; outputs without that field are left as they are.
      if (const size_t at = expected.find(named); at != std::string::npos)
        expected.replace(at, named.size(), "\"file\":\"" + file + "\"");
      const test::CommandResult shown = RunQuorctl({"show", "--format", format, file}, berlin);
      EXPECT_EQ(shown.exitCode, 0);
      // Compared with == so that a difference gives one short message instead of printing both
      // outputs in full.
      EXPECT_TRUE(shown.out == expected) << "the output differs from golden/";
    }
  }
  fs::remove_all(dir);
}

TEST_F(CliTest, ShowNarrowsToTheRange) {
  const std::string path =
      WriteRecordFile(4, 300);  // 10-minute records from 12 May 10:00 to 14 May
  struct Case {
    std::vector<std::string> range;
    std::string summaryEnd;
  };
  // At 6 records an hour, the records run from 12 May 10:00 to 14 May 11:50: 84 on the 12th, 144
  // on the 13th and 72 on the 14th. A range that reaches past the last day therefore counts only
  // the 72.
  const Case cases[] = {
      {{"--from", "2010-05-13", "--to", "2010-05-13"},
       "查询条件:日期从[2010-05-13]-[2010-05-13] 记录数:144"},
      {{"--from", "2010-05-14", "--to", "2010-06-01"},
       "查询条件:日期从[2010-05-14]-[2010-06-01] 记录数:72"},
      {{"--from=2010-05-13", "--to=2010-05-13"},
       "查询条件:日期从[2010-05-13]-[2010-05-13] 记录数:144"},
      {{"--all"}, "查询条件:所有 记录数:300"},
      {{}, "查询条件:所有 记录数:300"},
      {{"--days", "3"}, ",向前3天 记录数:0"},
      {{"--months", "2"}, ",向前2月 记录数:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.range));
    std::vector<std::string> args = {"show"};
    args.insert(args.end(), c.range.begin(), c.range.end());
    args.push_back(path);
    const test::CommandResult r = RunQuorctl(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Only the end of the summary is compared, because its start holds the file's parameter texts.
    // For --days and --months, only the wording and the count of 0 are checked.
    const std::string summary = Lines(r.out).back();
    ASSERT_GE(summary.size(), c.summaryEnd.size());
    EXPECT_EQ(summary.substr(summary.size() - c.summaryEnd.size()), c.summaryEnd);
  }
}

TEST_F(CliTest, ShowOfAnUnreadableFileFails) {
  const std::string missing = PathOf("missing.QuorRec");
  const test::CommandResult r = RunQuorctl({"show", missing});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  // The error has three lines: the file, the open failure, then the reason, which here is the
  // system's text for the error.
  EXPECT_EQ(r.err, "文件:" + missing + "\n不能打开!\nNo such file or directory\n");

  const std::string junk = PathOf("junk.QuorRec");
  std::ofstream(junk) << "not a record file";
  const test::CommandResult notRecords = RunQuorctl({"show", junk});
  EXPECT_EQ(notRecords.exitCode, 1);
  EXPECT_EQ(notRecords.err, "文件:" + junk + "\n不能打开!\n文件标志不对,不是记录文件\n");

  const test::CommandResult folder = RunQuorctl({"show", dir_.string()});
  EXPECT_EQ(folder.exitCode, 1);
  // A folder is refused before it is read, with its own reason.
  EXPECT_EQ(folder.err, "文件:" + dir_.string() + "\n不能打开!\n不是普通文件\n");

  // A FIFO without a writer is refused at once, not waited on.
  const std::string fifo = PathOf("fifo.QuorRec");
  // 0600 gives the owner read and write. No process ever opens the write end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const test::CommandResult piped = RunQuorctl({"show", fifo});
  EXPECT_EQ(piped.exitCode, 1);
  EXPECT_EQ(piped.err, "文件:" + fifo + "\n不能打开!\n不是普通文件\n");
}

TEST_F(CliTest, ShowOfAShortFileWarnsAndShowsWhatItHolds) {
  const std::string path = WriteRecordFile(1, 20);
  // The size is 96 bytes plus 12 records of type 1's 3 bytes, plus one more byte. The expected
  // warning counts 12 records read of the 20 given in the parameters, and show still exits with 0.
  fs::resize_file(path, 96 + 12 * 3 + 1);
  const test::CommandResult r = RunQuorctl({"show", path});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "文件不完整:只读出12条记录,参数中的记录数为20条.\n");
  EXPECT_NE(r.out.find("总记录数:12"), std::string::npos);
}

// True when `text` holds a control character other than the line break: a C0 byte but
// "\n", DEL, or a C1 code point (UTF-8 C2 80..C2 9F).
bool HasControlCharacters(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // At the end of the text, next is 0, so a lone C2 in the last byte is not counted.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if ((c < 0x20 && c != '\n') || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F)) {
      return true;
    }
  }
  return false;
}

// Writes each UTF-16 unit low byte first; for example u"仓" (U+4ED3) becomes D3 4E. Units are
// copied as they are, so surrogates pass through unchanged.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text)
    bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

TEST_F(CliTest, TextsOfACraftedFileReachTheTerminalAsEscapes) {
  const std::string path = WriteRecordFile(1, 5);
  {
    // Instrument number: Latin-1 bytes; measurement name: UTF-16LE units.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(RecordSet::kParamsOffset + param::kInstrumentNumber);
    file.write("\x1b]0;x\x07\x9bmJ\r", param::kInstrumentNumberLen);
    const std::string name = Utf16Le(u"仓库\x1b[2J\x85");
    file.seekp(RecordSet::kParamsOffset + param::kMeasurementName);
    file.write(name.data(), static_cast<std::streamsize>(name.size()));
  }
  Open(path);
  // The library reads the Latin-1 byte 0x9B as U+009B, so the view holds it as a two-byte UTF-8
  // sequence; the other control bytes stay as raw bytes.
  ASSERT_EQ(view_.paramTexts().text[1], "\x1b]0;x\x07\u009bmJ\r");
  const std::string number = R"(\x1b]0;x\x07\u009bmJ\x0d)";
  const std::string name = R"(仓库\x1b[2J\u0085)";

  const test::CommandResult r = RunQuorctl({"show", path});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(HasControlCharacters(r.out)) << r.out;
  EXPECT_NE(r.out.find(" " + number + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" " + name + "\n"), std::string::npos) << r.out;
  const std::vector<std::string> lines = Lines(r.out);
  // The summary line starts with the same escaped number and name texts.
  EXPECT_EQ(lines.back().rfind("编号:" + number + " 测量名:" + name + " ", 0), 0u) << lines.back();

  // The export keeps the bytes the file holds.
  const std::string out = PathOf("out.txt");
  ASSERT_EQ(RunQuorctl({"export", path, out}).exitCode, 0);
  const std::string exported = ReadFile(out);
  EXPECT_EQ(exported, MakeExportText(view_));
  // The text export holds these texts as UTF-16LE units, with the control characters unchanged.
  EXPECT_NE(exported.find(Utf16Le(u"\x1b]0;x\x07\x9bmJ\r")), std::string::npos);
  EXPECT_NE(exported.find(Utf16Le(u"仓库\x1b[2J\x85")), std::string::npos);

  // So does a file name that reaches a message.
  const std::string crafted = PathOf("a\x1b[2Jb\x9b.QuorRec");
  const test::CommandResult missing = RunQuorctl({"show", crafted});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err.rfind("文件:" + PathOf(R"(a\x1b[2Jb\x9b.QuorRec)") + "\n不能打开!\n", 0),
            0u)
      << missing.err;
  EXPECT_FALSE(HasControlCharacters(missing.err)) << missing.err;
}

TEST_F(CliTest, UsageErrorsShowControlCharactersAsEscapes) {
  const std::string path = WriteRecordFile(1, 5);
  const struct {
    std::vector<std::string> args;
    std::string shown;
  } cases[] = {
      {{"show", path, "--bogus\x1b[2J"}, R"(--bogus\x1b[2J)"},
      {{"show", path, "--days", "\x1b]0;x\x07"}, R"(\x1b]0;x\x07)"},
      {{"export", path, PathOf("out\x9b")}, R"(out\x9b)"},
      {{"no\x1b[2Jsuch"}, R"(no\x1b[2Jsuch)"},
      {{"help", "no\u009bsuch"}, R"(no\u009bsuch)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const test::CommandResult r = RunQuorctl(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
    EXPECT_FALSE(HasControlCharacters(r.err)) << r.err;
  }
}

TEST_F(CliTest, UsageErrorsAndHelp) {
  const std::string path = WriteRecordFile(1, 5);
  const std::vector<std::vector<std::string>> errors = {
      {"show"},
      {"show", path, path},
      {"show", path, "--days", "0"},
      {"show", path, "--days", "301"},
      {"show", path, "--months", "31"},
      {"show", path, "--days", "2", "--months", "1"},
      {"show", path, "--from", "2010-05-12"},
      {"show", path, "--from", "2010-02-30", "--to", "2010-03-01"},
      {"show", path, "--from", "2010-5-12", "--to", "2010-05-13"},
      {"show", path, "--days"},
      {"show", path, "--verbose"},
      {"export", path},
      {"export", path, PathOf("out")},
      {"export", path, PathOf("out.txt"), "--months", "x"},
      {"export", path, path},                                // would destroy the record file
      {"export", PathOf("missing.QuorRec"), PathOf("out")},  // checked before the file is read
      {"generate", "-o", PathOf("g.QuorRec")},
      {"generate", "--type", "12", "-o", PathOf("g.QuorRec")},
      {"generate", "--type", "1"},
      {"generate", "--type", "1", "--records", "21337", "-o", PathOf("g.QuorRec")},
      {"generate", "--type", "1", "--interval", "1000", "-o", PathOf("g.QuorRec")},
      {"generate", "--type", "1", "--wraps", "2", "-o", PathOf("g.QuorRec")},
      {"generate", "--type", "1", "--start", "2010-05-12 10:00:00", "-o", PathOf("g.QuorRec")},
      {"generate", "--type", "1", "-o", PathOf("g.QuorRec"), "extra"},
  };
  // The record file's size is taken before the runs, so the test can check that no failing command
  // wrote to it.
  const auto size = fs::file_size(path);
  for (const auto& args : errors) {
    SCOPED_TRACE(testing::PrintToString(args));
    const test::CommandResult r = RunQuorctl(args);
    EXPECT_EQ(r.exitCode, 2);
    // Every usage error starts with "quorctl <command>: ", ends with a pointer to that command's
    // --help, and writes nothing to standard output.
    EXPECT_EQ(r.err.rfind("quorctl " + args[0] + ": ", 0), 0u) << r.err;
    EXPECT_TRUE(r.err.ends_with(" (see 'quorctl " + args[0] + " --help')\n")) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(PathOf("g.QuorRec")));
  EXPECT_FALSE(fs::exists(PathOf("out")));
  // Nothing was created and the record file is untouched, including in the case where the record
  // file was named as the export output. --records 21337 is one more than the 21336 capacity that
  // quorctl types lists for type 1.
  EXPECT_EQ(fs::file_size(path), size);
  for (const char* command : {"show", "export", "generate"}) {
    const test::CommandResult r = RunQuorctl({command, "--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind(std::string("usage: quorctl ") + command, 0), 0u) << r.out;
  }
}

// ---------------------------------------------------------------------------
// export

TEST_F(CliTest, ExportWritesWhatTheDataViewExports) {
  const std::string path = WriteRecordFile(5, 40);
  const struct {
    const char* name;
    std::string (*make)(const TableTexts&);
  } cases[] = {{"out.txt", MakeExportText}, {"out.csv", MakeExportCsv}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reopening resets the view after the previous iteration's query.
    Open(path);
    const std::string out = PathOf(c.name);
    const test::CommandResult r = RunQuorctl({"export", path, out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "文件:" + out + "\n导出成功!\n");
    EXPECT_EQ(ReadFile(out), c.make(view_));

    Query query;
    query.kind = QueryKind::Dates;
    query.fromDate = query.toDate = kStart;
    // A Dates query from kStart to kStart, with kStart as the current time, selects 12 May, the
    // same day that --from and --to give quorctl.
    view_.query(query, kStart);
    ASSERT_EQ(
        RunQuorctl({"export", path, out, "--from", "2010-05-12", "--to", "2010-05-12"}).exitCode,
        0);
    EXPECT_EQ(ReadFile(out), c.make(view_));
  }
}

TEST_F(CliTest, ExportWorkbookAndFailures) {
  const std::string path = WriteRecordFile(8, 10);
  const std::string book = PathOf("out.XLSX");
  const test::CommandResult r = RunQuorctl({"export", path, book});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // "PK" opens a zip archive; the upper-case .XLSX extension is still recognized.
  EXPECT_EQ(ReadFile(book).substr(0, 2), "PK");
  const std::string legacyBook = PathOf("out.xls");
  ASSERT_EQ(RunQuorctl({"export", path, legacyBook}).exitCode, 0);
  EXPECT_EQ(ReadFile(legacyBook).substr(0, 4), "\xD0\xCF\x11\xE0");  // a compound document

  const std::string unwritable = PathOf("missing/out.xls");
  const test::CommandResult failed = RunQuorctl({"export", path, unwritable});
  EXPECT_EQ(failed.exitCode, 1);
  // An output folder that does not exist is a file failure (exit 1), reported with the system's
  // reason.
  EXPECT_EQ(failed.err, "文件:" + unwritable + "\n导出失败!\nNo such file or directory\n");
  EXPECT_EQ(failed.out, "");

  const std::string missing = PathOf("missing.QuorRec");
  const test::CommandResult unreadable = RunQuorctl({"export", missing, PathOf("out.txt")});
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_EQ(unreadable.err, "文件:" + missing + "\n不能打开!\nNo such file or directory\n");
  // When the input cannot be read, no output file is created.
  EXPECT_FALSE(fs::exists(PathOf("out.txt")));
}

TEST_F(CliTest, ExportInAnyTimeZoneMatchesTheLibraryInThatZone) {
  const std::string path = WriteRecordFile(1, 30);
  std::vector<std::string> outputs;
  for (const char* zone : {"UTC", "America/New_York"}) {
    SCOPED_TRACE(zone);
    const std::string out = PathOf(std::string("out-") + (zone[0] == 'U' ? "utc" : "ny") + ".txt");
    // Only the child gets this TZ. The guard on the next line sets the same zone for this process
    // before the library renders the texts.
    ASSERT_EQ(RunQuorctl({"export", path, out}, {{"TZ", zone}}).exitCode, 0);
    test::TzGuard tz(zone);
    Open(path);
    EXPECT_EQ(ReadFile(out), MakeExportText(view_));
    outputs.push_back(ReadFile(out));
  }
  // The texts show local times, so the same file exports differently in UTC and in New York.
  EXPECT_NE(outputs[0], outputs[1]);
}

// ---------------------------------------------------------------------------
// generate

TEST_F(CliTest, GenerateWritesTheGeneratorsRecordFile) {
  const std::string path = PathOf("gen.QuorRec");
  // The ISO start 2010-05-12T10:00:00, read in Asia/Shanghai, is kStart, so the output must match
  // the generator run in-process with the same options.
  const test::CommandResult r =
      RunQuorctl({"generate", "--type", "5", "--records", "100", "--start", "2010-05-12T10:00:00",
                  "--interval", "600", "--seed", "7", "-o", path});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("100 records"), std::string::npos) << r.err;  // a message, on stderr
  EXPECT_TRUE(r.out.empty()) << r.out;

  GeneratorOptions options;
  options.type = 5;
  options.records = 100;
  options.startTime = kStart;
  options.intervalSeconds = 600;
  options.seed = 7;
  RecordSet expected = GenerateRecordSet(options);
  const std::string reference = PathOf("reference.QuorRec");
  ASSERT_TRUE(SaveRecordFile(reference, expected, 5));
  // The two files must be identical byte for byte, which includes the parameter block.
  EXPECT_EQ(ReadFile(path), ReadFile(reference));

  const std::string circular = PathOf("circular.QuorRec");
  // --start also accepts epoch seconds.
  ASSERT_EQ(RunQuorctl({"generate", "--type", "2", "--wraps", "2", "--records", "43", "--start",
                        "1273629600", "-o", circular})
                .exitCode,
            0);
  Open(circular);
  // With --wraps the record count read back is 21337, not the 43 passed to --records.
  EXPECT_EQ(view_.recordCount(), 21337);
}

// Under a file-size limit each writer fails with the system's reason and cleans up
// instead of being killed by the limit's signal. The limit is set by a shell, so the
// program starts with the signal's default action, as from a user's shell.
TEST_F(CliTest, WritersUnderAFileSizeLimitFailAndKeepTheOldFile) {
  const std::string record = WriteRecordFile(6, 400);
  // quorctl-draw is expected next to quorctl in the same build folder.
  const std::string draw = (fs::path(QUORCTL_PATH).parent_path() / "quorctl-draw").string();
  const struct {
    std::string program;
    std::vector<std::string> args;
    std::string out;
    std::string message;
  } cases[] = {
      {QUORCTL_PATH,
       {"generate", "--type", "6", "--records", "400", "-o"},
       "gen.QuorRec",
       "不能保存!"},
      {QUORCTL_PATH, {"export", record}, "out.txt", "导出失败!"},
      {QUORCTL_PATH, {"export", record}, "out.xlsx", "导出失败!"},
#ifdef QUORCTL_DRAW_BUILT
      {QUORCTL_PATH, {"plot", record}, "plot.png", "导出失败!"},
      {draw, {"plot", record}, "plot.png", "导出失败!"},
      {draw, {"report", record}, "report.pdf", "导出失败!"},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program + " " + c.out);
    const std::string out = PathOf(c.out);
    // The old content must survive each failed write.
    std::ofstream(out) << "old";
    // In sh -c, "sh" becomes $0 and the rest becomes "$@". exec replaces the shell, so the exit
    // code and stderr are the program's own, under the limit ulimit -f set.
    std::vector<std::string> args = {"-c", "ulimit -f 2 && exec \"$@\"", "sh", c.program};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(out);
    const test::CommandResult r = test::RunCommand("/bin/sh", args);
    EXPECT_EQ(r.exitCode, 1);
    // "File too large" is the system's text for the error a write past the limit returns.
    EXPECT_EQ(r.err, "文件:" + out + "\n" + c.message + "\nFile too large\n");
    EXPECT_EQ(ReadFile(out), "old");
    // Each case removes its output, so the count below sees only what the writers left behind.
    fs::remove(out);
  }
  // Only the record file is left, so no writer left a partial or temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
            1);  // the record file
}

TEST_F(CliTest, GenerateIntoAMissingFolderFails) {
  const std::string path = PathOf("missing/gen.QuorRec");
  const test::CommandResult r = RunQuorctl({"generate", "--type", "1", "-o", path});
  EXPECT_EQ(r.exitCode, 1);
  // Saving a generated file reports "不能保存!" rather than the export's "导出失败!".
  EXPECT_EQ(r.err, "文件:" + path + "\n不能保存!\nNo such file or directory\n");
}

}  // namespace
}  // namespace quor
