// Where the data view puts its data list, parameter list and chart: the split of the
// right part by the arrangement and the two show checks.
#pragma once

#include <QRect>

namespace quor {

enum class Arrangement { SideBySide = 0, Stacked = 1 };  // "横排", "纵排"

struct PaneLayout {
  bool moves = false;  // false when neither lists nor chart are shown: nothing moves
  bool listsShown = false;
  bool chartShown = false;
  QRect dataList;  // valid only while the lists are shown
  QRect paramList;
  QRect chart;                // valid only while the chart is shown
  bool stackedChart = false;  // the chart draws its series in strips (chart alone)
  int yDivisions = 10;        // Y axis divisions: 10 with the lists shown, 5 without
};

// `client` is the view's client rectangle and `placeholder` the rectangle whose edges
// set the split lines (its left edge starts the right part; its right edge ends the
// lists side by side, its bottom ends them stacked). The bottom is kept at least 120
// pixels below the top and the right edge at least 120 pixels right of the placeholder,
// and the parameter list takes 2/5 of the lists' extent.
PaneLayout LayoutPanes(const QRect& client, const QRect& placeholder, bool showLists,
                       bool showChart, Arrangement arrangement);

}  // namespace quor
