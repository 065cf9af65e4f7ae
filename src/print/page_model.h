// The printed page as a fixed-width model of logical units, the same on every printer:
// the table font's character size, the page width W and height H, the body height, the
// report's row height, rows per block and page count, and which list rows each page
// shows. Pure arithmetic, no drawing.
#pragma once

#include <span>
#include <vector>

namespace quor {

// What is printed: the chart page or the report pages (the initial choice).
enum class PrintChoice { Chart = 0, Report = 1 };
// Summary pages of a print job: none, in front of the choice's pages, or alone.
enum class SummaryChoice { None, Front, Only };

// Width of the printed content in logical units; the left margin is 16 and the right
// margin 12 character widths of the table font.
inline constexpr int kContentWidth = 2000;
// Two copies of the table stand side by side on a report page.
inline constexpr int kBlocksPerPage = 2;
// The report prints at most this many list columns.
inline constexpr int kMaxPrintColumns = 20;

// Character width and height of the table font ("宋体"): 16 × 32, or 8 × 18 for a report
// of more than 10 columns. "宋体" measures "A" as its nominal cell, so cw and ch are
// these sizes on every printer.
struct TableFontSize {
  int width = 16;
  int height = 32;
};
TableFontSize TableFontFor(PrintChoice choice, int columnCount);

struct PageModel {
  int cw = 0, ch = 0;    // the table font's character width and height
  int width = 0;         // W = 28 × cw + 2000
  int height = 0;        // H = W × device height / device width, rounded
  int usableHeight = 0;  // H − 20 × ch: the body between header and footer
  int rowHeight = 0;     // report: ch + 3 × ch / 5
  int rowsPerBlock = 0;  // report: usable height / row height − 1 (at least 1)
  int pageCount = 0;     // report: pages of 2 blocks for the rows (0 for no rows); chart: 1
};

// The model of a print job on a printable area of deviceWidth × deviceHeight pixels;
// an empty area gives no pages.
PageModel MakePageModel(PrintChoice choice, int columnCount, int rowCount, int deviceWidth,
                        int deviceHeight);

// The first list row of `block` (0 or 1) on report page `page` (from 1).
int FirstRow(const PageModel& model, int page, int block);

// Print widths of the list columns in one block: with s the sum of (width + 1), each
// column gets trunc((width + 1) × 2000 / s) / 2, so that two blocks fill the width.
std::vector<int> ColumnPrintWidths(std::span<const int> widths);

}  // namespace quor
