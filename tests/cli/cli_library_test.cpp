// quorctl library and the downloads that fill it, on SQLite libraries in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "library/library_location.h"
#include "library/library_texts.h"
#include "model/param_block.h"
#include "model/record_set.h"
#include "model/text_helpers.h"
#include "run_command.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::CommandResult;
using test::RunQuorctl;

// Binary mode, so that a copied record file compares byte for byte; an unopenable file reads as
// empty.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A text ending in a newline yields no trailing empty line, so a list's line count is its header
// plus one line per entry: 1 means empty.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // CSV lines end in CR LF
    lines.push_back(line);
  }
  return lines;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each test has its own folder and library path; the library is named to quorctl only through
// QUOR_LIBRARY in Run.
class CliLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quor_cli_library_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    library_ = dir_ + "/library.sqlite";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Parent folders are created, so names such as "sub/deeper/c.QuorRec" work. The save is checked
  // with EXPECT, so the path is returned even when saving fails.
  std::string WriteRecordFile(const std::string& name, DeviceType type, int records,
                              uint32_t seed = 1) {
    GeneratorOptions options;
    options.type = type;
    options.records = records;
    options.seed = seed;
    RecordSet set = GenerateRecordSet(options);
    const std::string path = dir_ + "/" + name;
    fs::create_directories(fs::path(path).parent_path());
    EXPECT_TRUE(SaveRecordFile(path, set, type));
    return path;
  }

  // quorctl with this test's library named by the environment.
  CommandResult Run(const std::vector<std::string>& args) {
    return RunQuorctl(args, {{"QUOR_LIBRARY", library_}});
  }

  std::string dir_;
  std::string library_;
};

TEST_F(CliLibraryTest, AddListShowAndOpen) {
  // The tree: a at the top, b and a text file in sub, c in sub/deeper, for the flat and recursive
  // adds below.
  const std::string a = WriteRecordFile("a.QuorRec", 1, 50);
  WriteRecordFile("sub/b.QuorRec", 4, 60, 2);
  WriteRecordFile("sub/deeper/c.QuorRec", 6, 20, 3);
  std::ofstream(dir_ + "/sub/notes.txt") << "not a record file";

  const CommandResult one = Run({"library", "add", a});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.err, Format(library_text::kAdded, 1LL) + "\n");
  // Adding a file already held is not an error: exit 0 with a count of files already present.
  const CommandResult again = Run({"library", "add", a});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.err, Format(library_text::kAlreadyPresent, 1LL) + "\n");

  // Without -r only the folder's own files; the text file is passed over.
  const CommandResult flat = Run({"library", "add", dir_ + "/sub"});
  EXPECT_EQ(flat.exitCode, 0) << flat.err;
  EXPECT_TRUE(Contains(flat.err, "added 1, already held 0, not record files 1")) << flat.err;
  // Recursively, a and b are already held (2) and only c is new (1); the end of the message is not
  // checked.
  const CommandResult deep = Run({"library", "add", "-r", dir_});
  EXPECT_EQ(deep.exitCode, 0) << deep.err;
  EXPECT_TRUE(Contains(deep.err, "added 1, already held 2")) << deep.err;

  const CommandResult csv = Run({"library", "list", "--format", "csv"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  const std::vector<std::string> lines = Lines(csv.out);
  // The header and the three entries a, b and c.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "id,logger,name,model,first,last,records,breached,reviewed,note");
  // Only b, the type-4 file with 60 records, matches QuorA1B; a's 50 records must not show up.
  const CommandResult type4 = Run({"library", "list", "--type", "QuorA1B", "--format", "json"});
  EXPECT_TRUE(Contains(type4.out, "\"records\":60")) << type4.out;
  EXPECT_FALSE(Contains(type4.out, "\"records\":50"));

  const CommandResult show = Run({"library", "show", "1"});
  ASSERT_EQ(show.exitCode, 0) << show.err;
  EXPECT_TRUE(Contains(show.out, "sha256")) << show.out;
  EXPECT_TRUE(Contains(show.out, "温度(℃)"));

  const std::string copy = dir_ + "/copy.QuorRec";
  ASSERT_EQ(Run({"library", "open", "1", "-o", copy}).exitCode, 0);
  EXPECT_EQ(ReadFile(copy), ReadFile(a));
  // open refuses to write over an existing file, and this is reported as a usage error (exit 2).
  EXPECT_EQ(Run({"library", "open", "1", "-o", copy}).exitCode, 2);  // not over a file

  // The entry exports as its file does.
  ASSERT_EQ(Run({"library", "export", "1", dir_ + "/entry.csv"}).exitCode, 0);
  ASSERT_EQ(Run({"export", a, dir_ + "/file.csv"}).exitCode, 0);
  EXPECT_EQ(ReadFile(dir_ + "/entry.csv"), ReadFile(dir_ + "/file.csv"));

  const CommandResult missing = Run({"library", "show", "99"});
  EXPECT_EQ(missing.exitCode, 1);
  // An unknown id fails with exit 1 and the kNoEntry message for that id.
  EXPECT_EQ(missing.err, Format(library_text::kNoEntry, 99LL) + "\n");
}

TEST_F(CliLibraryTest, TheLibraryOptionComesBeforeTheCommandOrFromTheEnvironment) {
  const std::string a = WriteRecordFile("a.QuorRec", 1, 10);
  const std::string other = dir_ + "/other.sqlite";
  ASSERT_EQ(RunQuorctl({"--library", other, "library", "add", a}).exitCode, 0);
  // "--library PATH" and "--library=sqlite:PATH" name the same library that QUOR_LIBRARY does.
  ASSERT_EQ(RunQuorctl({"--library=sqlite:" + other, "library", "list"}).out,
            RunQuorctl({"library", "list"}, {{"QUOR_LIBRARY", other}}).out);
  // The fixture's own library was never added to, so only the header is listed; --library placed
  // after the subcommand also selects the other library.
  EXPECT_EQ(Lines(Run({"library", "list"}).out).size(), 1u);  // QUOR_LIBRARY's is empty
  EXPECT_EQ(Lines(Run({"library", "list", "--library", other}).out).size(), 2u);
  // --no-library cannot be used with a library command; an unknown subcommand and a date with
  // month 13 are usage errors as well.
  EXPECT_EQ(Run({"--no-library", "library", "list"}).exitCode, 2);
  EXPECT_EQ(Run({"library", "frobnicate"}).exitCode, 2);
  EXPECT_EQ(Run({"library", "list", "--from", "2020-13-01"}).exitCode, 2);
}

TEST_F(CliLibraryTest, NoteReviewRemoveAndTheAuditTrail) {
  ASSERT_EQ(Run({"library", "add", WriteRecordFile("a.QuorRec", 1, 10)}).exitCode, 0);
  ASSERT_EQ(Run({"library", "note", "1", "it's \"checked\""}).exitCode, 0);
  ASSERT_EQ(Run({"library", "review", "1", "--comment", "审核通过"}).exitCode, 0);
  const CommandResult reviewed = Run({"library", "list", "--reviewed", "--format", "json"});
  // In JSON the note's double quotes come out escaped, while the apostrophe stays as it is.
  EXPECT_TRUE(Contains(reviewed.out, "\"note\":\"it's \\\"checked\\\"\"")) << reviewed.out;
  EXPECT_EQ(Lines(Run({"library", "list", "--unreviewed"}).out).size(), 1u);

  // Not from a terminal, removal wants --yes.
  EXPECT_EQ(Run({"library", "remove", "1"}).exitCode, 2);
  EXPECT_EQ(Lines(Run({"library", "list"}).out).size(), 2u);
  EXPECT_EQ(Run({"library", "remove", "1", "--yes"}).exitCode, 0);
  EXPECT_EQ(Lines(Run({"library", "list"}).out).size(), 1u);

  const CommandResult audit = Run({"library", "audit", "--format", "csv"});
  const std::vector<std::string> lines = Lines(audit.out);
  // The header and four actions in the order they were made: add, note, review, remove. lines[3]
  // is the review, which carries its comment.
  ASSERT_EQ(lines.size(), 5u) << audit.out;
  const char* actions[] = {",add,1,", ",note,1,", ",review,1,", ",remove,1,"};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Contains(lines[i + 1], actions[i])) << lines[i + 1];
  EXPECT_TRUE(Contains(lines[3], "审核通过"));
}

TEST_F(CliLibraryTest, VerifySaysEveryEntryIsIntact) {
  ASSERT_EQ(Run({"library", "add", WriteRecordFile("a.QuorRec", 1, 10)}).exitCode, 0);
  const CommandResult intact = Run({"library", "verify"});
  EXPECT_EQ(intact.exitCode, 0);
  EXPECT_EQ(intact.err, Format(library_text::kAllIntact, 1LL) + "\n");
}

TEST_F(CliLibraryTest, ALibraryFileThatIsNoDatabaseIsLeftAlone) {
  // 3000 bytes of 'z': a file that is not a database, which must be neither overwritten nor
  // repaired.
  const std::string garbage(3000, 'z');
  std::ofstream(library_, std::ios::binary) << garbage;
  const CommandResult list = Run({"library", "list"});
  EXPECT_EQ(list.exitCode, 1);
  EXPECT_EQ(list.err.rfind(Format(library_text::kCannotOpen, library_.c_str()), 0), 0u) << list.err;
  EXPECT_EQ(ReadFile(library_), garbage);
  // A download is still saved.
  const std::string saved = dir_ + "/d.QuorRec";
  // "1:30" is a simulated type-1 logger with 30 records. The download is saved and reported as a
  // success even though the library cannot be opened, and the Chinese error text is still printed.
  const CommandResult download = Run({"--simulate", "1:30", "download", "-o", saved, "--yes"});
  EXPECT_EQ(download.exitCode, 0) << download.err;
  EXPECT_TRUE(Contains(download.err, "不能打开!")) << download.err;
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_EQ(ReadFile(library_), garbage);
}

TEST_F(CliLibraryTest, DownloadsAreAdded) {
  const std::string saved = dir_ + "/d.QuorRec";
  const CommandResult download = Run({"--simulate", "4:40", "download", "-o", saved, "--yes"});
  ASSERT_EQ(download.exitCode, 0) << download.err;
  EXPECT_TRUE(Contains(download.err, Format(library_text::kAdded, 1LL))) << download.err;
  const CommandResult show = Run({"library", "show", "1"});
  // A downloaded entry records the path it was saved to and the logger's product string.
  EXPECT_TRUE(Contains(show.out, "downloaded " + saved)) << show.out;
  EXPECT_TRUE(Contains(show.out, "QUORA1B")) << show.out;  // the product string

  const CommandResult off =
      Run({"--no-library", "--simulate", "4:40", "download", "-o", dir_ + "/e", "--yes"});
  EXPECT_EQ(off.exitCode, 0) << off.err;
  // With --no-library the second download is not added, so the list still shows a single entry.
  EXPECT_EQ(Lines(Run({"library", "list"}).out).size(), 2u);
}

TEST_F(CliLibraryTest, DownloadAllSavesEveryLoggerAndGoesOnAfterAFailure) {
  const std::string folder = dir_ + "/all";
  fs::create_directory(folder);
  // A logger without records fails; the ones around it are saved.
  const std::vector<std::string> loggers = {"--simulate", "1:20",       "--simulate",
                                            "4:0",        "--simulate", "6:10"};
  std::vector<std::string> args = loggers;
  args.insert(args.end(), {"download", "--all", "-d", folder, "--yes"});
  const CommandResult first = Run(args);
  // One failed logger makes the whole run exit 1, but the loggers after it are still downloaded.
  EXPECT_EQ(first.exitCode, 1) << first.err;
  const std::vector<std::string> table = Lines(first.out);
  // A header and one tab-separated status line per logger, in the order they were given.
  ASSERT_EQ(table.size(), 4u) << first.out;
  EXPECT_TRUE(Contains(table[1], "\tsaved")) << table[1];
  EXPECT_TRUE(Contains(table[2], "\tfailed")) << table[2];
  EXPECT_TRUE(Contains(table[3], "\tsaved")) << table[3];
  EXPECT_EQ(Lines(Run({"library", "list"}).out).size(), 3u);

  // Again: new names beside the first files, none replaced.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().string());
  ASSERT_EQ(names.size(), 2u);
  std::vector<std::string> contents;
  for (const std::string& name : names) contents.push_back(ReadFile(name));
  // The second run must choose new names instead of replacing the first files: 4 files afterwards,
  // and the first two unchanged.
  Run(args);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(ReadFile(names[i]), contents[i]);

  // --all takes a folder with -d, not -o; a folder that does not exist is also a usage error.
  EXPECT_EQ(Run({"--simulate", "1", "download", "--all", "-o", "x", "--yes"}).exitCode, 2);
  EXPECT_EQ(Run({"--simulate", "1", "download", "--all", "-d", dir_ + "/none"}).exitCode, 2);
}

TEST_F(CliLibraryTest, SamplesOfALoggerAcrossDownloads) {
  // Two downloads of one logger, the second holding the first's records and more.
  ASSERT_EQ(Run({"library", "add", WriteRecordFile("1.QuorRec", 1, 30)}).exitCode, 0);
  ASSERT_EQ(Run({"library", "add", WriteRecordFile("2.QuorRec", 1, 45)}).exitCode, 0);
  const CommandResult csv =
      Run({"library", "samples", "--logger", "QA0001", "--channels", "temp,rh"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  const std::vector<std::string> lines = Lines(csv.out);
  // The header plus 45 samples: rows 1 to 30 come before entry 2's first row, which is its record
  // 30, so the records held by both downloads appear only once.
  ASSERT_EQ(lines.size(), 46u);
  EXPECT_EQ(lines[0], "entry,record,time,temperature,humidity,valid");
  EXPECT_EQ(lines[31].rfind("2,30,", 0), 0u) << lines[31];
  // --logger is required, and an unknown channel name is a usage error.
  EXPECT_EQ(Run({"library", "samples"}).exitCode, 2);
  EXPECT_EQ(Run({"library", "samples", "--logger", "QA0001", "--channels", "bogus"}).exitCode, 2);
}

}  // namespace
}  // namespace quor
