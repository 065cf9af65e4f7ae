#include "print/page_model.h"

#include <algorithm>
#include <cstdint>

namespace quor {
namespace {

// a × b / c rounded to the nearest, as the platform's multiply-divide does (c > 0).
int MulDiv(int a, int b, int c) {
  const int64_t product = static_cast<int64_t>(a) * b;
  return static_cast<int>((product + c / 2) / c);
}

}  // namespace

TableFontSize TableFontFor(PrintChoice choice, int columnCount) {
  if (choice == PrintChoice::Report && columnCount > 10) return {8, 18};
  return {};
}

PageModel MakePageModel(PrintChoice choice, int columnCount, int rowCount, int deviceWidth,
                        int deviceHeight) {
  PageModel m;
  const TableFontSize font = TableFontFor(choice, columnCount);
  m.cw = font.width;
  m.ch = font.height;
  m.width = 28 * m.cw + kContentWidth;
  if (deviceWidth <= 0 || deviceHeight <= 0) return m;
  m.height = MulDiv(m.width, deviceHeight, deviceWidth);
  m.usableHeight = m.height - 20 * m.ch;
  if (choice == PrintChoice::Chart) {
    m.pageCount = 1;
    return m;
  }
  m.rowHeight = m.ch + (3 * m.ch) / 5;
  // A page too short for a header row and one record still prints one row per block.
  m.rowsPerBlock = std::max(1, m.usableHeight / m.rowHeight - 1);
  const int rowsPerPage = kBlocksPerPage * m.rowsPerBlock;
  m.pageCount = (rowsPerPage + std::max(0, rowCount) - 1) / rowsPerPage;
  return m;
}

int FirstRow(const PageModel& model, int page, int block) {
  return ((page - 1) * kBlocksPerPage + block) * model.rowsPerBlock;
}

std::vector<int> ColumnPrintWidths(std::span<const int> widths) {
  int64_t sum = 0;
  for (int w : widths) sum += w + 1;
  std::vector<int> out;
  out.reserve(widths.size());
  for (int w : widths) {
    out.push_back(sum > 0 ? static_cast<int>((w + 1) * int64_t{kContentWidth} / sum) / 2 : 0);
  }
  return out;
}

}  // namespace quor
