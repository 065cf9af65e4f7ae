// The page model: page size in logical units, rows per block, page count and where
// each page's rows start, and the column print widths.
#include "print/page_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace quor {
namespace {

// A4 at 1200 dpi inside Qt's default margins of 10 points.
constexpr int kA4Width = 9583, kA4Height = 13699;

struct ModelCase {
  const char* name;
  PrintChoice choice;
  int columns, rows, deviceWidth, deviceHeight;
  PageModel expected;
};

TEST(PageModel, SizesRowsAndPages) {
  // clang-format off
  const ModelCase cases[] = {
      // W = 28 × 16 + 2000; H = W × 13699 / 9583 rounded; usable H − 640; rows 51 high.
      {"report portrait", PrintChoice::Report, 5, 1000, kA4Width, kA4Height,
       {16, 32, 2448, 3499, 2859, 51, 55, 10}},
      {"exactly two blocks", PrintChoice::Report, 5, 110, kA4Width, kA4Height,
       {16, 32, 2448, 3499, 2859, 51, 55, 1}},
      {"one row more", PrintChoice::Report, 5, 111, kA4Width, kA4Height,
       {16, 32, 2448, 3499, 2859, 51, 55, 2}},
      {"no rows, no pages", PrintChoice::Report, 5, 0, kA4Width, kA4Height,
       {16, 32, 2448, 3499, 2859, 51, 55, 0}},
      {"report landscape", PrintChoice::Report, 5, 41, kA4Height, kA4Width,
       {16, 32, 2448, 1712, 1072, 51, 20, 2}},
      // More than 10 columns: the 18 × 8 font, W = 28 × 8 + 2000, rows 18 + 10 high.
      {"eleven columns", PrintChoice::Report, 11, 200, kA4Width, kA4Height,
       {8, 18, 2224, 3179, 2819, 28, 99, 2}},
      {"ten columns keep the large font", PrintChoice::Report, 10, 200, kA4Width, kA4Height,
       {16, 32, 2448, 3499, 2859, 51, 55, 2}},
      // The chart page: one page whatever the rows, the large font for any columns.
      {"chart", PrintChoice::Chart, 11, 0, kA4Height, kA4Width,
       {16, 32, 2448, 1712, 1072, 0, 0, 1}},
      // A page too short for its header still prints a row per block.
      {"tiny page", PrintChoice::Report, 3, 5, 1000, 300, {16, 32, 2448, 734, 94, 51, 1, 3}},
      {"empty device", PrintChoice::Report, 3, 5, 0, 300, {16, 32, 2448, 0, 0, 0, 0, 0}},
  };
  // clang-format on
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PageModel m = MakePageModel(c.choice, c.columns, c.rows, c.deviceWidth, c.deviceHeight);
    EXPECT_EQ(m.cw, c.expected.cw);
    EXPECT_EQ(m.ch, c.expected.ch);
    EXPECT_EQ(m.width, c.expected.width);
    EXPECT_EQ(m.height, c.expected.height);
    EXPECT_EQ(m.usableHeight, c.expected.usableHeight);
    EXPECT_EQ(m.rowHeight, c.expected.rowHeight);
    EXPECT_EQ(m.rowsPerBlock, c.expected.rowsPerBlock);
    EXPECT_EQ(m.pageCount, c.expected.pageCount);
  }
}

TEST(PageModel, HeightRoundsToNearest) {
  // 2448 × 3 / 2 = 3672 exactly; 2448 × 5 / 7 = 1748.57 rounds up; 2448 / 9 = 272.0.
  EXPECT_EQ(MakePageModel(PrintChoice::Chart, 1, 0, 2, 3).height, 3672);
  EXPECT_EQ(MakePageModel(PrintChoice::Chart, 1, 0, 7, 5).height, 1749);
  EXPECT_EQ(MakePageModel(PrintChoice::Chart, 1, 0, 9, 1).height, 272);
}

TEST(PageModel, FirstRowOfEachBlock) {
  PageModel m;
  m.rowsPerBlock = 35;
  EXPECT_EQ(FirstRow(m, 1, 0), 0);
  EXPECT_EQ(FirstRow(m, 1, 1), 35);
  EXPECT_EQ(FirstRow(m, 2, 0), 70);  // row 70 opens page 2
  EXPECT_EQ(FirstRow(m, 2, 1), 105);
  EXPECT_EQ(FirstRow(m, 10, 1), 665);
}

TEST(PageModel, ColumnPrintWidthsShareHalfTheContent) {
  // s = 61 + 151 + 81 + 81 + 81 = 455; (w + 1) × 2000 / 455, halved.
  const std::vector<int> widths = {60, 150, 80, 80, 80};
  EXPECT_EQ(ColumnPrintWidths(widths), (std::vector<int>{134, 331, 178, 178, 178}));
  const std::vector<int> one = {99};
  EXPECT_EQ(ColumnPrintWidths(one), std::vector<int>{1000});
  EXPECT_TRUE(ColumnPrintWidths({}).empty());
  const std::vector<int> zero = {-1, -1};
  EXPECT_EQ(ColumnPrintWidths(zero), (std::vector<int>{0, 0}));
}

TEST(PageModel, TableFontBySizeOfReport) {
  EXPECT_EQ(TableFontFor(PrintChoice::Report, 10).height, 32);
  EXPECT_EQ(TableFontFor(PrintChoice::Report, 11).height, 18);
  EXPECT_EQ(TableFontFor(PrintChoice::Report, 11).width, 8);
  EXPECT_EQ(TableFontFor(PrintChoice::Chart, 20).width, 16);
}

}  // namespace
}  // namespace quor
