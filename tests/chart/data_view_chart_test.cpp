// The data view's chart set-up, loading, Y scales, zoom, channel checks and markers.
#include <cmath>
#include <memory>

#include "chart/data_view_chart.h"
#include "chart_test_support.h"
#include "sim/record_generator.h"

namespace quor::test {
namespace {

// A generated record set of a type, decoded and shown as the data view shows it.
struct ShownTable {
  SampleTable table;
  TableTexts view;
  // Generates `records` records of the given type and decodes them into table before the view is
  // given it, so the view never sees an empty table.
  ShownTable(DeviceType type, int records) {
    GeneratorOptions options;
    options.type = type;
    options.records = records;
    const RecordSet set = GenerateRecordSet(options);
    DecodeRecords(type, set, table);
    // std::make_shared builds a new const SampleTable from table, so the view holds its own copy
    // and later changes to table do not reach it.
    view.showTable(std::make_shared<const SampleTable>(table));
  }
};

class DataViewChart : public ChartFixture {
 protected:
  void SetUp() override {
    ChartFixture::SetUp();
    // Runs after the base SetUp has sized the widget to 600 × 400, so every test starts from the
    // data view's set-up on a sized chart.
    SetUpDataViewChart(state);
  }
  // Shows a table and loads its chart feed with 10 divisions.
  const TableTexts& Show(DeviceType type, int records) {
    // Replacing shown_ destroys the previous ShownTable, so the returned reference stays valid
    // only until the next Show call.
    shown_ = std::make_unique<ShownTable>(type, records);
    // The 10 passed here is the division count that the step checks below pass to SeriesStep.
    LoadChartFeed(state, shown_->view.chart(), 10);
    return shown_->view;
  }
  std::unique_ptr<ShownTable> shown_;
};

// Checks the state left by SetUpDataViewChart alone, before any table is loaded: eight empty
// series, a span of 1 and the data view's fonts, formats and colours.
TEST_F(DataViewChart, FirstDisplayLook) {
  EXPECT_TRUE(state.redraw());
  EXPECT_EQ(state.seriesCount(), 8);
  EXPECT_EQ(state.pointCount(), 0);
  EXPECT_EQ(state.span(), 1);
  EXPECT_EQ(state.xStep(), 1.0f / 6);
  EXPECT_TRUE(state.fixedReadoutWidths());
  EXPECT_FALSE(state.stacked());
  EXPECT_EQ(state.chartFont().width, 7);
  EXPECT_EQ(state.chartFont().height, 14);
  // Nine read-out widths are checked, one more than the eight series.
  const int widths[9] = {18, 8, 8, 7, 10, 10, 8, 8, 8};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(state.readoutWidth(i), widths[i]) << i;
  EXPECT_EQ(state.timeFormat(), "%y-%m-%d %H:%M:%S");
  EXPECT_EQ(state.BottomMargin(), 32);
  EXPECT_EQ(state.LabelRows(), 2);
  EXPECT_EQ(state.timeValueDecimals(), 0);
  EXPECT_EQ(Rgb(state.plotBackground()), 0u);
  EXPECT_EQ(state.markerSize(), 0);
  EXPECT_EQ(state.axisSeries(0), 0);
  EXPECT_EQ(state.axisSeries(1), 1);
  EXPECT_TRUE(state.DoubleClickNotify());

  struct Expected {
    const char* name;
    QRgb colour;
    int decimals;
    float top, step;
  };
  const Expected expected[8] = {
      {"温度", qRgb(25, 28, 150), 1, 100, 10}, {"湿度", qRgb(255, 128, 0), 1, 100, 10},
      {"露点", qRgb(0, 0, 255), 1, 100, 10},   {"气压", qRgb(0, 128, 0), 1, 1500, 150},
      {"差压", qRgb(0, 255, 0), 1, 8, 0.8f},   {"噪声", qRgb(0, 0, 128), 1, 150, 15},
      {"流量", qRgb(128, 128, 0), 1, 10, 1},   {"CO2", qRgb(0, 128, 0), 0, 10000, 1000}};
  for (int i = 0; i < 8; ++i) {
    const TrendSeries& s = state.series(i);
    EXPECT_EQ(s.name, QString::fromUtf8(expected[i].name)) << i;
    EXPECT_EQ(s.colour, expected[i].colour) << i;
    EXPECT_EQ(s.valueDecimals, expected[i].decimals) << i;
    EXPECT_EQ(s.min, 0.0f) << i;
    EXPECT_EQ(s.max, expected[i].top) << i;
    EXPECT_EQ(s.step, expected[i].step) << i;
    EXPECT_EQ(s.penWidth, 2) << i;
    EXPECT_EQ(s.penStyle, 0) << i;
  }
}

// One load case: the record count and the X maximum, span and X step expected after it.
struct XAxisCase {
  int records;
  float xMax;
  int span;
  float xStep;
};

class LoadXAxis : public DataViewChart, public testing::WithParamInterface<XAxisCase> {};

TEST_P(LoadXAxis, RangeSpanAndStepFollowTheRecordCount) {
  const XAxisCase& c = GetParam();
  // Compares only the last record of the first three series and the first point's time with the
  // feed, not every value.
  const TableTexts& view = Show(1, c.records);
  EXPECT_EQ(state.pointCount(), c.records);
  EXPECT_EQ(state.xMin(), 0.0f);
  EXPECT_EQ(state.xMax(), c.xMax);
  EXPECT_EQ(state.span(), c.span);
  EXPECT_EQ(state.xStep(), c.xStep);
  EXPECT_EQ(state.position(), 0);
  const ChartFeed& feed = view.chart();
  const int last = c.records - 1;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(state.series(k).values[last], feed.values[k][last]) << k;
  EXPECT_EQ(state.pointTime(0), feed.times[0]);
}

// For 700 and 10 records the X maximum is the record count minus one; with 3 or 1 records it stays
// at 6, with the span at 10 and the step at 2.
INSTANTIATE_TEST_SUITE_P(Cases, LoadXAxis,
                         testing::Values(XAxisCase{700, 699, 500, 100}, XAxisCase{10, 9, 10, 2},
                                         XAxisCase{3, 6, 10, 2}, XAxisCase{1, 6, 10, 2}));

TEST_F(DataViewChart, LoadSetsRangesStepsAxesAndLimitLines) {
  const ChartFeed& feed = Show(1, 700).chart();
  EXPECT_EQ(Rgb(state.plotBackground()), 0u);
  for (int c = 0; c < 3; ++c) {
    const TrendSeries& s = state.series(c);
    EXPECT_TRUE(s.visible) << c;
    EXPECT_EQ(Rgb(s.background), 0u) << c;
    EXPECT_EQ(s.min, feed.axisLow[c]) << c;
    EXPECT_EQ(s.max, feed.axisHigh[c]) << c;
    // The expected step uses the same 10 divisions that Show passed to LoadChartFeed.
    EXPECT_EQ(s.step, SeriesStep(feed.axisLow[c], feed.axisHigh[c], 10)) << c;
  }
  EXPECT_EQ(state.series(1).name, QString::fromUtf8("湿度"));
  EXPECT_EQ(state.series(1).unit, QString::fromUtf8("%RH"));
  EXPECT_EQ(state.axisSeries(0), 0);
  EXPECT_EQ(state.axisSeries(1), 1);
  const auto& t = state.series(0).limits;
  EXPECT_TRUE(t[0].enabled && t[1].enabled);
  EXPECT_EQ(t[0].colour, qRgb(128, 120, 20));
  EXPECT_EQ(t[1].colour, qRgb(200, 20, 120));
  EXPECT_EQ(t[0].penStyle, 2);
  EXPECT_EQ(t[0].level, feed.limits[0].lines[0].level);
  const auto& h = state.series(1).limits;
  EXPECT_EQ(h[0].colour, qRgb(150, 120, 20));
  EXPECT_EQ(h[1].penStyle, 4);
}

// Device type 11 shows series 7 with two decimals on the second axis and only its high limit line,
// and loading type 8 afterwards brings the decimals back to 0.
TEST_F(DataViewChart, FormaldehydeLoggerShowsTwoDecimalsAndOnlyTheHighLimit) {
  Show(11, 50);
  EXPECT_EQ(state.series(7).valueDecimals, 2);
  EXPECT_EQ(state.axisSeries(1), 7);
  EXPECT_FALSE(state.series(7).limits[0].enabled);
  EXPECT_TRUE(state.series(7).limits[1].enabled);
  EXPECT_EQ(state.series(7).limits[1].colour, qRgb(220, 120, 100));
  Show(8, 50);
  EXPECT_EQ(state.series(7).valueDecimals, 0);
}

// Each load switches off the limit lines of every series whose lines the new table does not set,
// so no line survives from an earlier table.
TEST_F(DataViewChart, LoadingATableSwitchesOffTheLimitLinesItDoesNotSet) {
  auto on = [this](int series) {
    const auto& lines = state.series(series).limits;
    return std::array<bool, 2>{lines[0].enabled, lines[1].enabled};
  };
  using Lines = std::array<bool, 2>;
  Show(1, 50);  // temperature and humidity lines
  ASSERT_EQ(on(0), (Lines{true, true}));
  ASSERT_EQ(on(1), (Lines{true, true}));
  Show(7, 50);  // the sound level lines only
  EXPECT_EQ(on(0), (Lines{false, false}));
  EXPECT_EQ(on(1), (Lines{false, false}));
  EXPECT_EQ(on(5), (Lines{true, true}));
  Show(6, 50);  // no 30/90 dB lines after a sound logger
  EXPECT_EQ(on(5), (Lines{false, false}));
  EXPECT_EQ(on(0), (Lines{true, true}));
  Show(8, 50);  // the carbon dioxide limit
  EXPECT_EQ(on(7), (Lines{false, true}));
  Show(1, 50);
  EXPECT_EQ(on(7), (Lines{false, false}));
}

TEST_F(DataViewChart, EmptyTableLeavesAnEmptyChart) {
  Show(1, 700);
  // An empty table after a full one must clear every point while leaving redraw on and the scroll
  // bar hidden.
  Show(1, 0);
  EXPECT_EQ(state.pointCount(), 0);
  EXPECT_TRUE(state.redraw());
  EXPECT_TRUE(chart.scrollBar()->isHidden());
}

TEST_F(DataViewChart, FiveDivisionsWithoutTheLists) {
  const ChartFeed& feed = Show(5, 300).chart();
  // Reapplies the Y scales with 5 divisions, overriding the 10 used by Show.
  ApplyYScales(state, feed, 5);
  for (int c : {0, 3}) {
    EXPECT_EQ(state.series(c).step, SeriesStep(feed.axisLow[c], feed.axisHigh[c], 5)) << c;
  }
  // Pressure spans hundreds of hPa: a step above 20 is a multiple of 5.
  const float step = state.series(3).step;
  EXPECT_GT(step, 20.0f);
  // An exact zero remainder is expected, so the step must be a whole multiple of 5 even as a
  // float.
  EXPECT_EQ(std::fmod(step, 5.0f), 0.0f);
}

TEST_F(DataViewChart, XZoomScalesTheBaseSpan) {
  const ChartFeed& feed = Show(1, 700).chart();
  // Level 0 gives ten times the base span of 500 (5000) and level 6 a tenth of it (50), while
  // level 3 returns to 500. At 5000 the span covers all 700 records, so the scroll bar is hidden.
  ApplyXZoom(state, feed, 0);
  EXPECT_EQ(state.span(), 5000);
  EXPECT_EQ(state.xStep(), 833.0f);
  EXPECT_TRUE(chart.scrollBar()->isHidden());
  ApplyXZoom(state, feed, 6);
  EXPECT_EQ(state.span(), 50);
  EXPECT_EQ(state.xStep(), 8.0f);
  EXPECT_EQ(state.lineStep(), 2);
  ApplyXZoom(state, feed, 3);
  EXPECT_EQ(state.span(), 500);
  EXPECT_TRUE(state.redraw());
}

TEST_F(DataViewChart, YZoomDividesTheTopOfTheFirstThreeSeries) {
  const ChartFeed& feed = Show(5, 300).chart();
  const float pressureMax = state.series(3).max;
  // Level 3 halves the top of series 0 to 2 only, keeps their bottoms and recomputes the step as a
  // tenth of the new range. Series 3 keeps its top.
  ApplyYZoom(state, feed, 3);  // 2X
  for (int c = 0; c < 3; ++c) {
    const float high = feed.axisHigh[c] / 2;
    EXPECT_EQ(state.series(c).min, feed.axisLow[c]) << c;
    EXPECT_EQ(state.series(c).max, high) << c;
    EXPECT_EQ(state.series(c).step, (high - feed.axisLow[c]) / 10) << c;
  }
  EXPECT_EQ(state.series(3).max, pressureMax);
}

TEST_F(DataViewChart, ChannelChecksAndMarkers) {
  const TableTexts& view = Show(1, 100);
  std::array<bool, 8> checks{};
  checks[1] = true;  // the second box: humidity
  // checks is indexed by the data view's check boxes and is mapped to series through
  // displayChannels; for this type box 1 turns on series 1 alone.
  ApplyChannelVisibility(state, view.displayChannels(), checks);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(state.series(c).visible, c == 1) << c;
  // Turning markers on sets a marker size of 3 and turning them off sets it back to 0.
  SetPointMarkers(state, true);
  EXPECT_EQ(state.markerSize(), 3);
  SetPointMarkers(state, false);
  EXPECT_EQ(state.markerSize(), 0);
}

}  // namespace
}  // namespace quor::test
