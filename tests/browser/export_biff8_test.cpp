// The BIFF8 workbook writer: cells, limits and the shared string table, read back by
// xlrd and walked record by record.
#include "browser/export_biff8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "browser/workbook_module.h"
#include "model/device_types.h"
#include "xls_reader.h"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::ReadXls;
using test::XlsBook;
using test::XlsCell;

// Each test gets its own directory from mkdtemp, removed with everything in it afterwards.
class Biff8Test : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/quor_biff8_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  XlsBook WriteAndRead(const Biff8Workbook& book) const {
    std::string error;
    const XlsModule* module = LoadXlsModule(error);
    EXPECT_NE(module, nullptr) << error;
    // When the module fails to load, the expectation above fails and an empty file is written so
    // the test still reaches its checks.
    const std::vector<uint8_t> bytes = module ? book.document(*module) : std::vector<uint8_t>();
    const std::string path = (dir_ / "book.xls").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return ReadXls(path);
  }

  fs::path dir_;
};

// Little-endian: the bytes 0x09 0x08 read as 0x0809.
uint16_t U16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                     << 8);
}
// Two 16-bit halves, the lower one first.
uint32_t U32(std::string_view bytes, size_t at) {
  return U16(bytes, at) | static_cast<uint32_t>(U16(bytes, at + 2)) << 16;
}

// body views the stream it was cut from, so that string must outlive the record.
struct Record {
  uint16_t type;
  size_t offset;  // of the record header in the stream
  std::string_view body;
};

// Each record is a 4-byte header, type then body size, followed by the body; the walk stops when
// fewer than 4 bytes remain.
std::vector<Record> Records(std::string_view stream) {
  std::vector<Record> records;
  for (size_t at = 0; at + 4 <= stream.size();) {
    const size_t size = U16(stream, at + 2);
    records.push_back({U16(stream, at), at, stream.substr(at + 4, size)});
    at += 4 + size;
  }
  return records;
}

TEST_F(Biff8Test, CellsSheetsWidthsAndLimitsReadBack) {
  Biff8Workbook book;
  // Every write fails until a sheet has been added.
  EXPECT_FALSE(book.number(0, 0, 1));  // no sheet yet
  EXPECT_FALSE(book.text(0, 0, "x"));
  EXPECT_FALSE(book.setColumnWidth(0, 5));

  book.addSheet("数据记录");
  book.freezeTopRow();
  EXPECT_TRUE(book.text(0, 0, "记录"));
  EXPECT_TRUE(book.text(0, 1, "时间"));
  EXPECT_TRUE(book.number(1, 0, 1));
  EXPECT_TRUE(book.text(1, 1, "10-05-12 10:00:00"));
  EXPECT_TRUE(book.number(1, 2, -4.25));
  EXPECT_TRUE(book.number(1, 3, 1e300));
  EXPECT_TRUE(book.text(2, 1, "O'Brien [测试] &< café"));
  EXPECT_TRUE(book.text(2, 0, "记录"));  // a repeated text
  // An empty text is accepted but makes no cell, so C3 is missing from the cells read back.
  EXPECT_TRUE(book.text(2, 2, ""));      // no cell
  // The lone 0x80 byte is not valid UTF-8 and reads back as U+FFFD.
  EXPECT_TRUE(book.text(3, 0, "A\x80Z"));
  // Rows run from 0 to 65535 and columns from 0 to 255; anything outside is refused, empty text
  // included.
  for (auto [row, col] : {std::pair{65536, 0}, {0, 256}, {-1, 0}, {0, -1}}) {
    EXPECT_FALSE(book.number(row, col, 1)) << row << "," << col;
    EXPECT_FALSE(book.text(row, col, "x")) << row << "," << col;
    EXPECT_FALSE(book.text(row, col, "")) << row << "," << col;
  }
  EXPECT_TRUE(book.setColumnWidth(0, 6));
  EXPECT_TRUE(book.setColumnWidth(1, 19.5));
  // Stored clamped: the width reads back as 255.
  EXPECT_TRUE(book.setColumnWidth(3, 1000));  // Excel's widest
  EXPECT_FALSE(book.setColumnWidth(256, 5));
  EXPECT_FALSE(book.setColumnWidth(2, -1));

  // The name is cut to its first 31 characters, as read back below.
  book.addSheet("A sheet name longer than Excel's thirty-one characters");
  EXPECT_TRUE(book.number(0, 255, 8));
  book.addSheet("参数表");
  EXPECT_TRUE(book.number(65535, 0, 7));

  const XlsBook read = WriteAndRead(book);
  EXPECT_TRUE(read.otherLines.empty()) << read.otherLines.front();
  ASSERT_EQ(read.sheets.size(), 3u);

  const test::XlsSheet& first = read.sheets[0];
  EXPECT_EQ(first.name, "数据记录");
  // Rows and columns count up to the last used index: row 3 and column 3 give 4 each.
  EXPECT_EQ(first.rows, 4);
  EXPECT_EQ(first.columns, 4);
  EXPECT_EQ(first.frozenRows, 1);
  EXPECT_EQ(first.widths, (std::map<int, double>{{0, 6}, {1, 19.5}, {3, 255}}));
  // Numbers come back in the reader's float form, so 1 reads as 1.0 and 1e300 as 1e+300.
  const std::map<std::string, XlsCell> cells = {
      {"A1", {true, "记录"}},     {"B1", {true, "时间"}},
      {"A2", {false, "1.0"}},     {"B2", {true, "10-05-12 10:00:00"}},
      {"C2", {false, "-4.25"}},   {"D2", {false, "1e+300"}},
      {"A3", {true, "记录"}},     {"B3", {true, "O'Brien [测试] &< café"}},
      {"A4", {true, "A\uFFFDZ"}},
  };
  ASSERT_EQ(first.cells.size(), cells.size());
  for (const auto& [ref, want] : cells) {
    SCOPED_TRACE(ref);
    EXPECT_EQ(first.cells.at(ref).text, want.text);
    EXPECT_EQ(first.cells.at(ref).value, want.value);
  }

  EXPECT_EQ(read.sheets[1].name, "A sheet name longer than Excel'");
  EXPECT_EQ(read.sheets[1].frozenRows, 0);
  // Column index 255 is column IV, so the sheet spans all 256 columns.
  EXPECT_EQ(read.sheets[1].columns, 256);
  EXPECT_EQ(read.sheets[1].cells.at("IV1").value, "8.0");
  EXPECT_EQ(read.sheets[2].rows, 65536);
  EXPECT_EQ(read.sheets[2].cells.at("A65536").value, "7.0");
}

// A full logger's records and their header row fit a sheet.
TEST(Biff8Limits, EveryRecordCapacityFitsASheet) {
  // Each capacity must stay below kMaxRows, leaving room for the header row.
  for (DeviceType type = 1; type <= kLastDeviceType; ++type)
    EXPECT_LT(GetRecordCapacity(type), Biff8Workbook::kMaxRows) << type;
}

// Texts beyond one record's 8224 bytes go on in CONTINUE records, split between
// characters, never inside a text's count and flags; the index of every bucket of
// texts points at the text's count.
TEST_F(Biff8Test, ManyAndLongTextsContinueTheSharedStringTable) {
  std::vector<std::string> texts;
  // The wide text is 5000 UTF-16 units, 10000 bytes; 9000 one-byte characters and 8302 two-byte
  // units also overrun one 8224-byte record, forcing breaks inside texts.
  for (int i = 0; i < 3000; ++i) texts.push_back("10-05-12 " + std::to_string(100000 + i));
  std::string wide;
  for (int i = 0; i < 5000; ++i) wide += "温";
  texts.insert(texts.begin() + 720, wide);
  texts.insert(texts.begin() + 1440, std::string(9000, 'a'));
  texts.insert(texts.begin() + 2112, "湿度" + std::string(8300, 'b'));
  std::string tooLong;
  // 40000 units exceed the 32767 a text may hold, so B1 reads back cut.
  for (int i = 0; i < 40000; ++i) tooLong += "露";

  Biff8Workbook book;
  book.addSheet("texts");
  for (size_t i = 0; i < texts.size(); ++i)
    ASSERT_TRUE(book.text(static_cast<int>(i), 0, texts[i]));
  ASSERT_TRUE(book.text(0, 1, tooLong));
  // The repeat counts toward the text cells but not toward the distinct texts.
  ASSERT_TRUE(book.text(1, 1, texts[5]));  // shares an entry

  const XlsBook read = WriteAndRead(book);
  EXPECT_TRUE(read.otherLines.empty()) << read.otherLines.front();
  ASSERT_EQ(read.sheets.size(), 1u);
  const auto& cells = read.sheets[0].cells;
  ASSERT_EQ(cells.size(), texts.size() + 2);
  for (size_t i = 0; i < texts.size(); ++i) {
    const XlsCell& cell = cells.at("A" + std::to_string(i + 1));
    EXPECT_TRUE(cell.text);
    ASSERT_EQ(cell.value, texts[i]) << i;
  }
  std::string cut;
  for (int i = 0; i < 32767; ++i) cut += "露";
  EXPECT_EQ(cells.at("B1").value, cut);
  EXPECT_EQ(cells.at("B2").value, texts[5]);

  // The stream record by record: no body over the limit, one SST with its CONTINUE
  // records, and EXTSST pointing at every bucket's first text.
  const std::string stream = book.stream();
  const std::vector<Record> records = Records(stream);
  size_t sst = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_LE(records[i].body.size(), 8224u);
    if (records[i].type == 0x00FC) sst = i;
  }
  ASSERT_GT(sst, 0u);
  // 3003 texts in column A plus B1 and B2 make 3005 text cells; B2 repeats texts[5], so 3004 are
  // distinct.
  EXPECT_EQ(U32(records[sst].body, 0), texts.size() + 2);  // text cells
  EXPECT_EQ(U32(records[sst].body, 4), texts.size() + 1);  // distinct texts
  size_t extSst = sst + 1;
  while (records[extSst].type == 0x003C) ++extSst;
  EXPECT_GT(extSst - sst, 15u);
  ASSERT_EQ(records[extSst].type, 0x00FF);
  const std::string_view index = records[extSst].body;
  const size_t bucket = U16(index, 0);
  const size_t distinct = texts.size() + 1;
  // 3004 texts over at most 128 buckets needs 3004 / 128 rounded up, 24 texts per bucket, giving
  // 126 entries of 8 bytes after the 2-byte bucket size.
  EXPECT_EQ(bucket, 24u);  // at most 128 buckets
  ASSERT_EQ((index.size() - 2) / 8, (distinct + bucket - 1) / bucket);
  for (size_t k = 0; k * bucket < distinct; ++k) {
    SCOPED_TRACE(k);
    // Each entry holds the text's absolute stream position and its offset inside the record that
    // holds it; one of the SST and CONTINUE records must start at the position minus that offset.
    const size_t position = U32(index, 2 + 8 * k);
    const size_t inRecord = U16(index, 6 + 8 * k);
    bool found = false;
    for (size_t r = sst; r < extSst; ++r) found = found || records[r].offset + inRecord == position;
    EXPECT_TRUE(found);
    // The bucket's first text: its count of UTF-16 units and its flag byte.
    const std::string& text = texts[k * bucket];
    size_t units = 0;
    // Counting the bytes that are not UTF-8 continuation bytes gives the UTF-16 units for these
    // texts, all inside the 16-bit range: one 温 is 3 bytes and 1 unit.
    for (char c : text) units += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    EXPECT_EQ(U16(stream, position), units);
    // The flag is 0 only when every character fits one byte, as in the all-ASCII texts; 5000 wide
    // characters make 15000 bytes and flag 1.
    EXPECT_EQ(stream[position + 2], units == text.size() ? 0 : 1);
  }

  // Each sheet's position in its BOUNDSHEET record is that of its BOF.
  for (const Record& record : records) {
    if (record.type != 0x0085) continue;
    // The first four body bytes give the stream position that must hold the sheet's BOF, type
    // 0x0809, with 0x0010 two bytes after the header's four.
    const size_t position = U32(record.body, 0);
    EXPECT_EQ(U16(stream, position), 0x0809);
    EXPECT_EQ(U16(stream, position + 6), 0x0010);
  }
}

}  // namespace
}  // namespace quor
