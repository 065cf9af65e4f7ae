// Where the data view's panes go for each arrangement and pair of show checks.
#include <gtest/gtest.h>

#include "ui/data_view/pane_layout.h"

namespace quor {
namespace {

// Rectangle from its edges, right and bottom exclusive, as the cases state them.
QRect Edges(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

TEST(LayoutPanes, SplitsTheRightPartByArrangementAndShowChecks) {
  const QRect client = Edges(0, 0, 1000, 600);
  const QRect placeholder = Edges(200, 0, 640, 300);
  struct Case {
    const char* name;
    bool lists, chart;
    Arrangement arrangement;
    QRect dataList, paramList, chartRect;
    bool stacked;
    int divisions;
  };
  const Case cases[] = {
      // B = 600, H = 600: the data list ends 2H/5 = 240 above the bottom.
      {"side by side", true, true, Arrangement::SideBySide, Edges(200, 0, 640, 360),
       Edges(200, 361, 640, 600), Edges(640, 0, 1000, 600), false, 10},
      // E = 1000, W = 800: the data list ends 2W/5 = 320 left of the right edge.
      {"stacked", true, true, Arrangement::Stacked, Edges(200, 0, 680, 300),
       Edges(681, 0, 1000, 300), Edges(200, 300, 1000, 600), false, 10},
      {"chart alone", false, true, Arrangement::SideBySide, QRect(), QRect(),
       Edges(200, 0, 1000, 600), true, 5},
      {"chart alone stacked", false, true, Arrangement::Stacked, QRect(), QRect(),
       Edges(200, 0, 1000, 600), true, 5},
      {"lists alone", true, false, Arrangement::SideBySide, Edges(200, 0, 680, 600),
       Edges(681, 0, 1000, 600), QRect(), false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PaneLayout layout = LayoutPanes(client, placeholder, c.lists, c.chart, c.arrangement);
    EXPECT_TRUE(layout.moves);
    EXPECT_EQ(layout.listsShown, c.lists);
    EXPECT_EQ(layout.chartShown, c.chart);
    if (c.lists) {
      EXPECT_EQ(layout.dataList, c.dataList);
      EXPECT_EQ(layout.paramList, c.paramList);
    }
    if (c.chart) {
      EXPECT_EQ(layout.chart, c.chartRect);
    }
    EXPECT_EQ(layout.stackedChart, c.stacked);
    EXPECT_EQ(layout.yDivisions, c.divisions);
  }
}

TEST(LayoutPanes, NothingShownMovesNothing) {
  const PaneLayout layout = LayoutPanes(Edges(0, 0, 1000, 600), Edges(200, 0, 640, 300), false,
                                        false, Arrangement::Stacked);
  EXPECT_FALSE(layout.moves);
  EXPECT_FALSE(layout.stackedChart);
}

TEST(LayoutPanes, SmallClientsKeepTheListsAtLeast120PixelsHighAndWide) {
  // A client 250 × 50: B is raised to 120 (H = 120), E to 200 + 120 = 320 (W = 120).
  const QRect client = Edges(0, 0, 250, 50);
  const QRect placeholder = Edges(200, 0, 640, 300);
  const PaneLayout side = LayoutPanes(client, placeholder, true, true, Arrangement::SideBySide);
  EXPECT_EQ(side.dataList, Edges(200, 0, 640, 72));
  EXPECT_EQ(side.paramList, Edges(200, 73, 640, 120));
  const PaneLayout stacked = LayoutPanes(client, placeholder, true, true, Arrangement::Stacked);
  EXPECT_EQ(stacked.dataList, Edges(200, 0, 272, 300));
  EXPECT_EQ(stacked.paramList, Edges(273, 0, 320, 300));
  const PaneLayout lists = LayoutPanes(client, placeholder, true, false, Arrangement::Stacked);
  EXPECT_EQ(lists.dataList, Edges(200, 0, 272, 50));
}

}  // namespace
}  // namespace quor
