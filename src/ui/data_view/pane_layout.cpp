/*
 * Splits the view's right part between the data list, the parameter list and the chart. The split
 * follows the client and placeholder rectangles, the two show checks and the arrangement. The
 * result only describes rectangles; the caller moves the widgets.
 */
#include "ui/data_view/pane_layout.h"

#include <algorithm>

namespace quor {

namespace {

constexpr int kMinExtent = 120;

// Rectangle from its edges, right and bottom exclusive.
QRect FromEdges(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

int Right(const QRect& r) { return r.x() + r.width(); }
int Bottom(const QRect& r) { return r.y() + r.height(); }

}  // namespace

PaneLayout LayoutPanes(const QRect& client, const QRect& placeholder, bool showLists,
                       bool showChart, Arrangement arrangement) {
  PaneLayout layout;
  layout.listsShown = showLists;
  layout.chartShown = showChart;
  layout.stackedChart = showChart && !showLists;
  layout.yDivisions = showLists ? 10 : 5;
  layout.moves = showLists || showChart;

  const int top = client.y();
  // The clamped extents keep the panes usable in a tiny window: with a client height of 50 the
  // bottom still lies at top + 120.
  const int bottom = std::max(Bottom(client), top + kMinExtent);
  const int height = bottom - top;
  const int left = placeholder.x();
  const int right = std::max(Right(client), left + kMinExtent);
  const int width = right - left;

  if (showLists && showChart) {
    if (arrangement == Arrangement::SideBySide) {
      // Example with client (0, 0, 800, 600) and a placeholder from x 200 to 500: the data list
      // spans 200..500 and 0..360 (600 − 2 × 600 / 5), the parameter list 361..600, and the chart
      // 500..800 at full height.
      layout.dataList = FromEdges(left, top, Right(placeholder), bottom - 2 * height / 5);
      layout.paramList = FromEdges(left, Bottom(layout.dataList) + 1, Right(placeholder), bottom);
      layout.chart = FromEdges(Right(placeholder), top, Right(client), bottom);
    } else {
      // Stacked with the same rectangles, the width is 600, so the data list ends at 560 and the
      // parameter list takes 561..800. Both reach down to the placeholder's bottom, with the chart
      // below.
      layout.dataList = FromEdges(left, top, right - 2 * width / 5, Bottom(placeholder));
      layout.paramList = FromEdges(Right(layout.dataList) + 1, top, right, Bottom(placeholder));
      layout.chart = FromEdges(left, Bottom(placeholder), right, Bottom(client));
    }
  } else if (showChart) {
    layout.chart = FromEdges(left, top, Right(client), Bottom(client));
  } else if (showLists) {
    layout.dataList = FromEdges(left, top, right - 2 * width / 5, Bottom(client));
    layout.paramList = FromEdges(Right(layout.dataList) + 1, top, right, Bottom(client));
  }
  return layout;
}

}  // namespace quor
