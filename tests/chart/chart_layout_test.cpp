// The chart layout on a bare state, without a widget or a pixel: geometry of screen and
// print, axis ticks and labels, hit testing.
#include <gtest/gtest.h>

#include <vector>

#include "browser/locale_guard.h"
#include "chart/chart_layout.h"
#include "chart/chart_state.h"

namespace quor::test {
namespace {

// A 600 × 400 client area: PlotRect (43, 27)-(557, 381).
class ChartLayout : public testing::Test {
 protected:
  void SetUp() override { state.setClientSize(600, 400); }

  // `points` points of value j in `series` series, times a minute apart, X range
  // 0..points - 1 with every point visible.
  void Load(int series, int points) {
    state.SetSeriesLayout(series, points);
    for (int s = 0; s < series; ++s) {
      state.SelectSeries(s);
      for (int j = 0; j < points; ++j) state.SetPointValue(j, static_cast<float>(j));
    }
    for (int j = 0; j < points; ++j) state.SetPointTime(j, 1'600'000'000 + 60 * j);
    state.SetXRange(0, static_cast<float>(points - 1));
    state.SetSpan(points - 1);
  }

  ChartState state;
};

TEST_F(ChartLayout, ScreenAndPrintGeometry) {
  Load(2, 1001);
  ChartGeometry g = ScreenLayout(state);
  EXPECT_EQ(g.plot, (Box{43, 27, 557, 381}));
  EXPECT_EQ(g.plotHeight, 354);
  EXPECT_FALSE(g.scrollBar);

  state.SetSpan(100);  // the scroll bar takes the bottom 16 rows from the strips
  g = ScreenLayout(state);
  EXPECT_TRUE(g.scrollBar);
  EXPECT_EQ(g.plotHeight, 338);
  EXPECT_EQ(g.strips[1], (Box{43, 27, 557, 365}));

  // Print: 6 character widths left and right, one height on top, two below (one label
  // row), two rings.
  const ChartGeometry p = PrintLayout(state, {100, 50, 1300, 850}, ChartFont{18, 36});
  EXPECT_EQ(p.rings, 2);
  EXPECT_EQ(p.plot, (Box{100 + 108 + 2, 50 + 36 + 2, 1300 - 108 - 2, 850 - 72 - 2}));
}

TEST_F(ChartLayout, XAxisGridLinesAndLabels) {
  Load(1, 101);
  state.SetTimeFormat("%H:%M:%S");  // 8 characters, 56 pixels
  state.SetXStep(20);
  // X scale 513 / 100: no line on the plot's left edge nor at position + span.
  AxisLayout axis = LayoutXAxis(state, ScreenLayout(state), 7);
  EXPECT_EQ(axis.gridLines, (std::vector<int>{145, 248, 350, 453}));
  ASSERT_EQ(axis.labels.size(), 6u);
  for (const ChartLabel& label : axis.labels) EXPECT_TRUE(label.drawn) << label.text.toStdString();
  EXPECT_EQ(axis.labels[1].box, (Box{145 - 28, 383, 145 + 28, 399}));

  // Crowded: only the first and the last.
  state.SetXStep(5);
  axis = LayoutXAxis(state, ScreenLayout(state), 7);
  ASSERT_EQ(axis.labels.size(), 21u);
  for (size_t m = 0; m < axis.labels.size(); ++m)
    EXPECT_EQ(axis.labels[m].drawn, m == 0 || m == 20) << m;

  // Grid values beyond the last point get empty labels.
  state.SetSpan(200);
  state.SetXStep(50);
  axis = LayoutXAxis(state, ScreenLayout(state), 7);
  ASSERT_EQ(axis.labels.size(), 5u);
  EXPECT_FALSE(axis.labels[2].text.isEmpty());
  EXPECT_TRUE(axis.labels[3].text.isEmpty());
  EXPECT_TRUE(axis.labels[4].text.isEmpty());
  EXPECT_FALSE(axis.labels[4].drawn);  // the same text as the last one drawn
}

TEST_F(ChartLayout, YAxisTicksAndLabelTexts) {
  Load(1, 10);
  state.SetSeriesRange(0, 0, 100);
  state.SetSeriesStep(0, 25);
  const ChartGeometry g = ScreenLayout(state);
  AxisLayout axis = LayoutYAxis(state, state.series(0), g.strips[0], true, ChartFont{}, 1);
  // Y scale 353 / 100: 0 and 100 get no grid line.
  EXPECT_EQ(axis.gridLines, (std::vector<int>{291, 203, 115}));
  std::vector<std::string> texts;
  for (const ChartLabel& label : axis.labels) texts.push_back(label.text.toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "25", "50", "75", "100"}));
  // "50" ends half a character and one ring left of the strip, centred on its row.
  EXPECT_EQ(axis.labels[2].box, (Box{39 - 14, 203 - 7, 39, 203 + 7}));
  // The right axis draws no grid lines; fixed decimals when asked for.
  state.SetSeriesRange(0, -1, 1.5f);
  state.SetSeriesStep(0, 0.5f);
  axis = LayoutYAxis(state, state.series(0), g.strips[0], false, ChartFont{}, 1);
  EXPECT_TRUE(axis.gridLines.empty());
  texts.clear();
  for (const ChartLabel& label : axis.labels) texts.push_back(label.text.toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"-1", "-0.5", "0", "0.5", "1", "1.5"}));
  state.SetAxisDecimals(0, 2);
  axis = LayoutYAxis(state, state.series(0), g.strips[0], false, ChartFont{}, 1);
  EXPECT_EQ(axis.labels[1].text.toStdString(), "-0.50");
  EXPECT_EQ(axis.labels[1].box.left, 557 + 3 + 1);
}

TEST_F(ChartLayout, NumbersKeepTheirDecimalPointInAnyLocale) {
  CommaLocaleGuard comma;
  if (!comma.problem().empty()) GTEST_SKIP() << comma.problem();
  Load(1, 10);
  state.SetSeriesRange(0, -1, 1.5f);
  state.SetSeriesStep(0, 0.5f);
  const ChartGeometry g = ScreenLayout(state);
  AxisLayout axis = LayoutYAxis(state, state.series(0), g.strips[0], true, ChartFont{}, 1);
  EXPECT_EQ(axis.labels[1].text.toStdString(), "-0.5");
  state.SetAxisDecimals(0, 1);
  axis = LayoutYAxis(state, state.series(0), g.strips[0], true, ChartFont{}, 1);
  EXPECT_EQ(axis.labels[1].text.toStdString(), "-0.5");
  state.SetValueDecimals(0, 2);
  const ReadoutRow row =
      LayoutReadout(state, g, 3, [](const QString& text) { return 7 * text.size(); });
  EXPECT_EQ(row.values[0].toStdString(), "3.00 ");
}

TEST_F(ChartLayout, HitTestFindsThePointColumnAndTheStackedRow) {
  Load(2, 101);  // X scale 5.13
  ChartGeometry g = ScreenLayout(state);
  // dx 157 lies in point 30's column (153..158).
  ChartHit hit = HitTest(state, g, 200, 100);
  EXPECT_EQ(hit.point, 30);
  EXPECT_EQ(hit.x, 196);
  EXPECT_EQ(hit.series, -1);
  EXPECT_EQ(hit.y, -1);
  EXPECT_EQ(HitTest(state, g, 556, 100).point, 100);  // the last column runs to the edge
  EXPECT_EQ(HitTest(state, g, 20, 100).point, -1);

  state.SetStacked(true);
  state.SetSeriesRange(1, 0, 100);
  g = ScreenLayout(state);
  const Box strip = g.strips[1];
  hit = HitTest(state, g, 300, strip.top + 3);
  EXPECT_EQ(hit.series, 1);
  EXPECT_EQ(hit.point, 50);
  EXPECT_EQ(hit.y, YPixel(state.series(1), strip, 50));
}

// Overlaid, a double click takes the point nearest the click; stacked, it keeps the
// column and the strip of the hit test.
TEST_F(ChartLayout, DoubleClickTakesTheNearestPointWhenOverlaid) {
  Load(2, 101);  // X scale 5.13: point 30 at dx 153, point 31 at dx 159
  ChartGeometry g = ScreenLayout(state);
  const int left = g.plot.left;
  const int last = g.plot.width() - 1;
  struct Case {
    int dx, point, pointDx;
  };
  const Case cases[] = {
      {155, 30, 153},     // inside 30's column and nearer it
      {156, 30, 153},     // as near to both: the earlier
      {157, 31, 159},     // inside 30's column, nearer 31
      {159, 31, 159},     // on 31's own pixel
      {last, 100, last},  // the last point has no later one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    const ChartHit hit = DoubleClickHit(state, g, left + c.dx, 100);
    EXPECT_EQ(hit.point, c.point);
    EXPECT_EQ(hit.x, left + c.pointDx);
    EXPECT_EQ(hit.series, -1);
  }
  EXPECT_EQ(DoubleClickHit(state, g, 20, 100).point, -1);  // outside the plot

  state.SetStacked(true);
  g = ScreenLayout(state);
  const Box strip = g.strips[1];
  for (int x : {left + 157, 300}) {
    SCOPED_TRACE(x);
    const ChartHit stacked = DoubleClickHit(state, g, x, strip.top + 3);
    const ChartHit column = HitTest(state, g, x, strip.top + 3);
    EXPECT_EQ(stacked.point, column.point);
    EXPECT_EQ(stacked.series, 1);
  }
}

TEST(ChartStateAlone, CursorWithoutAClientAreaMovesNoRange) {
  // A state not shown anywhere yet (quorctl plot before its size is set): no strip to
  // recentre a curve in.
  ChartState state;
  state.SetSeriesLayout(1, 10);
  state.SetPointValue(5, 500);
  state.SetSeriesRange(0, 0, 100);
  state.SetCursorIndex(5);
  EXPECT_EQ(state.cursorIndex(), 5);
  EXPECT_EQ(state.readoutIndex(), 5);
  EXPECT_EQ(state.series(0).min, 0.0f);
  EXPECT_EQ(state.series(0).max, 100.0f);
}

}  // namespace
}  // namespace quor::test
