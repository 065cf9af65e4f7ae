/*
 * Turns a device type into the live panel's pixel geometry. The row count picks the size class and
 * the first row's top, then the rows are stacked downward, each after the first preceded by a
 * separator a few pixels below the last row's bottom. Rows 0 and 1 get a limit box beside a sized
 * value; later rows are 32 pixels high and get a limit box only in row 2, when the type has a gas
 * limit.
 */
#include "ui/instrument/live_panel_layout.h"

namespace quor {
namespace {

constexpr int kHeaderFontHeight = 14;  // cell height of the header font
constexpr int kBoxRight = 81;          // right edge of the limit boxes
constexpr int kOutlineRight = 249;     // separators reach one pixel past the surface
constexpr int kLowerRowHeight = 32;    // rows 2 to 5
constexpr int kGasBoxHeight = 37;      // the limit box of row 2 reaches below the row

}  // namespace

int LivePanelHeight(DeviceType type) { return HasTallPicture(type) ? 238 : 139; }

LivePanelLayout MakeLivePanelLayout(DeviceType type) {
  constexpr int fh = kHeaderFontHeight;
  const int rows = LiveRowCount(type);
  LivePanelLayout l;
  l.width = kLivePanelWidth;
  l.height = LivePanelHeight(type);
  l.largeRows = rows <= 2;
  l.header = {1, 1, kLivePanelWidth, fh + 1};
  l.headerLine = {0, fh + 3, kOutlineRight, fh + 4};

  const int limitMetric = l.largeRows ? 18 : 11;
  // With large rows a row is 2 × 18 + 16 = 52 pixels high, otherwise 2 × 11 + 16 = 38.
  const int rowHeight = 2 * limitMetric + 16;
  const int valueCharWidth = l.largeRows ? 20 : 16;
  const int valueRight = kBoxRight + 6 * valueCharWidth + 12;
  const int valueRaise = l.largeRows ? 2 : 4;

  int top = fh + 1 + (rows == 1 ? 32 : rows == 2 ? 7 : 5);
  for (int r = 0; r < rows; ++r) {
    if (r > 0) {
      const int b = l.rows.back().bottom;
      // With two rows, row 0 spans 22 to 74, its separator 77 to 79, and row 1 runs from 83 to
      // 135, inside the 139-pixel surface.
      if (rows == 2) {
        l.separators.push_back({0, b + 3, kOutlineRight, b + 5});
        top = b + 9;
      } else {
        l.separators.push_back({0, b + 1, kOutlineRight, b + 2});
        top = b + 3;
      }
    }
    PanelRowLayout row;
    row.top = top;
    row.bottom = top + (r < 2 ? rowHeight : kLowerRowHeight);
    const bool gasRow = r == 2 && HasGasLimit(type);
    if (r < 2) {
      row.limitBox = PanelBox{0, row.top, kBoxRight, row.bottom};
      row.value = {85, row.top - valueRaise, valueRight, row.bottom};
    } else {
      if (gasRow) row.limitBox = PanelBox{0, row.top, kBoxRight, row.top + kGasBoxHeight};
      row.value = {1, row.top - valueRaise - (gasRow ? 2 : 6), valueRight, row.bottom};
    }
    const int unitShift = r == 5 ? 8 : 0;  // the flow label starts further left
    row.unit = {valueRight + 8 - unitShift, row.top + 2, kLivePanelWidth, row.bottom + 2};
    l.rows.push_back(row);
  }
  return l;
}

}  // namespace quor
