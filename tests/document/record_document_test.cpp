/*
 * Exercises RecordDocument on record files generated into a scratch directory. A successful open
 * or saveDownload replaces the record set, table and path and calls each listener once with the
 * new table. A failed one changes none of these and calls no listener. The tests also cover the
 * warning on truncated files, the messages OpenRecordFile returns for the user, and TableTexts
 * holding its own table while the document moves on.
 */
#include "document/record_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browser/table_texts.h"
#include "model/model_test_support.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

class RecordDocumentTest : public testing::Test {
 protected:
  // Writes a generated record file of `type` with `records` records.
  std::string WriteRecordFile(const std::string& name, DeviceType type, int records) {
    GeneratorOptions options;
    options.type = type;
    options.records = records;
    RecordSet set = GenerateRecordSet(options);
    const std::string path = dir_.file(name);
    EXPECT_TRUE(SaveRecordFile(path, set, type));
    return path;
  }

  test::ScratchDir dir_;
};

TEST_F(RecordDocumentTest, OpenDecodesSetsThePathAndTellsListeners) {
  const std::string path = WriteRecordFile("a.QuorRec", 5, 120);
  // A path given at construction is reported before any open. table() is never null: it starts as
  // an empty table.
  RecordDocument document("/earlier/run.QuorRec");
  EXPECT_FALSE(document.hasRecordSet());
  EXPECT_EQ(document.table()->recordCount(), 0);
  EXPECT_EQ(document.path(), "/earlier/run.QuorRec");

  std::vector<std::shared_ptr<const SampleTable>> told;
  document.addListener(
      [&told](const std::shared_ptr<const SampleTable>& table) { told.push_back(table); });
  ASSERT_TRUE(document.open(path));

  EXPECT_TRUE(document.hasRecordSet());
  EXPECT_EQ(document.path(), path);
  EXPECT_EQ(document.recordSet().magic(), GetFileMagic(5));
  ASSERT_EQ(told.size(), 1u);
  // Listeners get the same shared table that table() returns, not a copy.
  EXPECT_EQ(told[0], document.table());
  EXPECT_EQ(told[0]->deviceType, 5);
  EXPECT_EQ(told[0]->recordCount(), 120);
}

TEST_F(RecordDocumentTest, FailedOpenChangesNothing) {
  const std::string good = WriteRecordFile("good.QuorRec", 1, 30);
  // Four ways to fail: a missing file, a copy cut to 2 bytes, a FIFO, and the directory itself.
  const std::string unknown = dir_.file("unknown.QuorRec");
  const std::string fifo = dir_.file("fifo.QuorRec");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::copy_file(good, unknown);
  fs::resize_file(unknown, 2);
  RecordDocument document;
  ASSERT_TRUE(document.open(good));
  const std::shared_ptr<const SampleTable> table = document.table();
  // The bytes are copied out so that each failed open can be checked against them.
  const std::vector<uint8_t> bytes = document.recordSet().bytes;
  int told = 0;
  document.addListener([&told](const std::shared_ptr<const SampleTable>&) { ++told; });

  for (const std::string& path :
       {dir_.file("missing.QuorRec"), unknown, fifo, dir_.path().string()}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(document.open(path));
    EXPECT_EQ(document.table(), table);
    EXPECT_EQ(document.table()->recordCount(), 30);
    EXPECT_EQ(document.recordSet().bytes, bytes);
    EXPECT_EQ(document.path(), good);
    EXPECT_TRUE(document.hasRecordSet());
  }
  EXPECT_EQ(told, 0);
  // The reason is the system's error text for a file that does not exist.
  EXPECT_EQ(document.open(dir_.file("missing.QuorRec")).reason, "No such file or directory");
}

TEST_F(RecordDocumentTest, SaveDownloadWritesTheFileAndDecodesWithTheLoggersType) {
  GeneratorOptions options;
  options.type = 8;
  options.records = 50;
  const RecordSet downloaded = GenerateRecordSet(options);
  RecordDocument document;
  int told = 0;
  document.addListener([&told](const std::shared_ptr<const SampleTable>&) { ++told; });

  // The directory does not exist, so writing fails and a fresh document keeps its empty path and
  // empty table.
  EXPECT_FALSE(document.saveDownload(dir_.file("missing/x.QuorRec"), downloaded, 8));
  EXPECT_FALSE(document.hasRecordSet());
  EXPECT_EQ(document.table()->recordCount(), 0);
  EXPECT_EQ(document.path(), "");
  EXPECT_EQ(told, 0);

  const std::string path = dir_.file("download.QuorRec");
  ASSERT_TRUE(document.saveDownload(path, downloaded, 8));
  EXPECT_TRUE(document.hasRecordSet());
  EXPECT_EQ(document.path(), path);
  EXPECT_EQ(document.table()->deviceType, 8);
  EXPECT_EQ(document.table()->recordCount(), 50);
  EXPECT_EQ(told, 1);

  RecordDocument reopened;
  ASSERT_TRUE(reopened.open(path));
  EXPECT_EQ(reopened.table()->rows.size(), 50u);
  // Parameters saved with the download come back byte for byte when the file is reopened.
  EXPECT_EQ(reopened.recordSet().params().bytes, downloaded.params().bytes);
}

TEST_F(RecordDocumentTest, FileShorterThanItsCountOpensWithAWarning) {
  const std::string path = WriteRecordFile("short.QuorRec", 5, 100);
  // With a 96-byte head and 5 bytes per record for type 5, this leaves 40 whole records and 3
  // bytes of a 41st. The decoder keeps the 40 and warns, with 40 against the 100 in the
  // parameters.
  fs::resize_file(path, 96 + 40 * 5 + 3);  // 40 whole records and a part
  RecordDocument document;
  const FileResult opened = document.open(path);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened.warning, "文件不完整:只读出40条记录,参数中的记录数为100条.");
  EXPECT_EQ(document.table()->recordCount(), 40);

  // The warning belongs to each open, so a complete file opened next reports none.
  const FileResult whole = document.open(WriteRecordFile("whole.QuorRec", 5, 100));
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole.warning, "");
}

// Both programs open a record file this way: what they are to tell the user comes back
// after the listeners have shown the table.
TEST_F(RecordDocumentTest, OpenRecordFileSaysWhatToTellTheUser) {
  const std::string whole = WriteRecordFile("whole.QuorRec", 5, 100);
  const std::string shorter = WriteRecordFile("short.QuorRec", 5, 100);
  // Exactly 40 whole records with no partial one still falls short of the count of 100 and warns.
  fs::resize_file(shorter, 96 + 40 * 5);
  const std::string missing = dir_.file("missing.QuorRec");
  struct Case {
    std::string path;
    bool opened;
    std::string message, reason;
    int shownRecords;  // by the listener, before the outcome is known; -1 for none
  };
  // For the missing file, the message joins the path to the Chinese "cannot open" text with a line
  // break. The listener never runs, so shown stays -1.
  const Case cases[] = {
      {whole, true, "", "", 100},
      {shorter, true, "文件不完整:只读出40条记录,参数中的记录数为100条.", "", 40},
      {missing, false, "文件:" + missing + "\n不能打开!", "No such file or directory", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    RecordDocument document;
    int shown = -1;
    document.addListener([&shown](const std::shared_ptr<const SampleTable>& table) {
      shown = table->recordCount();
    });
    const OpenOutcome outcome = OpenRecordFile(document, c.path);
    EXPECT_EQ(outcome.opened, c.opened);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.reason, c.reason);
    EXPECT_EQ(shown, c.shownRecords);
    EXPECT_EQ(document.hasRecordSet(), c.opened);
    // A failed open leaves a fresh document with an empty path.
    EXPECT_EQ(document.path(), c.opened ? c.path : "");
  }
}

// The texts keep the table they show: opening a shorter file afterwards cannot make a
// later fill read past the rows (under _GLIBCXX_ASSERTIONS a stale count aborted).
TEST_F(RecordDocumentTest, TextsKeepTheirTableWhenTheDocumentOpensAShorterOne) {
  const std::string longer = WriteRecordFile("long.QuorRec", 1, 2000);
  const std::string shorter = WriteRecordFile("short.QuorRec", 1, 10);
  RecordDocument document;
  TableTexts texts;
  ASSERT_TRUE(document.open(longer));
  // texts holds its own reference to the 2000-record table. The document opening another file does
  // not take it away.
  texts.showTable(document.table());

  ASSERT_TRUE(document.open(shorter));
  // After the document switches, a fill still reads the 2000-row table the texts hold, so row 1999
  // exists.
  texts.Fill({-1, -1});
  EXPECT_EQ(texts.recordCount(), 2000);
  EXPECT_EQ(texts.shownCount(), 2000);
  EXPECT_EQ(texts.rowTexts(1999).size(), texts.columns().size());

  // Only a new showTable switches the texts. After that, row 10 is past the end of a 10-row table
  // and its cell text is empty.
  texts.showTable(document.table());
  EXPECT_EQ(texts.recordCount(), 10);
  EXPECT_EQ(texts.shownCount(), 10);
  EXPECT_TRUE(texts.cellText(10, 2).empty());
}

}  // namespace
}  // namespace quor
