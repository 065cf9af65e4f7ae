// The chart quorctl plot draws: its X axis, channels and empty ranges, on tables of
// generated records.
#include "cli/draw/plot_chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "browser/tz_guard.h"
#include "chart/chart_layout.h"
#include "chart/chart_painter.h"
#include "chart/data_view_chart.h"
#include "model/sample_table.h"
#include "sim/record_generator.h"

namespace quor::cli {
namespace {

// Passed to LoadPlotChart as the current time, so range queries such as "the last day" resolve the
// same way on every run.
constexpr int64_t kNow = 1'700'000'000;  // long after the generated records

// Generates records of the given type and decodes them into a new SampleTable. The table is shared
// as const, so a plot can hold on to it.
std::shared_ptr<const SampleTable> Table(DeviceType type, int records) {
  GeneratorOptions options;
  options.type = type;
  options.records = records;
  auto table = std::make_shared<SampleTable>();
  DecodeRecords(type, GenerateRecordSet(options), *table);
  return table;
}

// Builds the chart the way quorctl plot does: the texts show the table, the chart gets a client
// area of width × 600, and then LoadPlotChart applies the query and the channel choice.
struct Plot {
  Plot(DeviceType type, int records, const PlotChoice& choice, const Query& query = {},
       int width = 1200) {
    texts.showTable(Table(type, records));
    chart.setClientSize(width, 600);
    LoadPlotChart(chart, texts, query, kNow, choice);
  }
  // Series indices in increasing order, so the result can be compared directly against the
  // expected lists.
  std::vector<int> visibleSeries() const {
    std::vector<int> series;
    for (int s = 0; s < ChartState::kMaxSeries; ++s)
      if (chart.series(s).visible) series.push_back(s);
    return series;
  }
  TableTexts texts;
  ChartState chart;
};

// The time labels the X axis draws, left to right.
std::vector<QString> DrawnLabels(const ChartState& chart) {
  // Lays out the chart for its client size and then the X axis with the width of a character of
  // the chart font. Only labels that are drawn and have text are kept.
  const ChartGeometry geometry = ScreenLayout(chart);
  std::vector<QString> texts;
  for (const ChartLabel& label : LayoutXAxis(chart, geometry, CharWidth(chart.chartFont())).labels)
    if (label.drawn && !label.text.isEmpty()) texts.push_back(label.text);
  return texts;
}

TEST(PlotChart, TheXAxisRunsFromTheFirstToTheLastRecord) {
  // Labels are formatted in a zone with a non-zero offset. The guard restores the earlier zone
  // when the test ends.
  const test::TzGuard zone("Asia/Shanghai");
  // Record counts from 1 up to 32512, including 700 and 701 on either side of the data view's
  // 500-point span, and widths down to 200 pixels. In every case the whole table must fit without
  // a scroll bar, with the first and last labels giving the times of the first and last records.
  const struct {
    int records;
    int width;
  } cases[] = {{1, 1200}, {2, 1200}, {7, 1200}, {700, 1200}, {701, 640}, {32512, 1200}, {999, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.records << " records, " << c.width << " pixels");
    const Plot plot(4, c.records, PlotChoice{}, Query{}, c.width);
    const ChartState& chart = plot.chart;
    ASSERT_EQ(chart.pointCount(), c.records);
    EXPECT_EQ(chart.position(), 0);
    EXPECT_FALSE(chart.scrollBarNeeded());
    EXPECT_EQ(chart.firstVisible(), 0);
    EXPECT_EQ(chart.visibleCount(), c.records);
    const std::vector<QString> labels = DrawnLabels(chart);
    ASSERT_FALSE(labels.empty());
    // Both ends are checked through the chart's own formatter, so the test does not depend on the
    // label format.
    EXPECT_EQ(labels.front(), chart.formatTime(chart.timeAt(0)));
    EXPECT_EQ(labels.back(), chart.formatTime(chart.timeAt(c.records - 1)));
  }
}

TEST(PlotChart, ChannelsDrawnByDefaultByViewAndByChoice) {
  // Without view, each type shows its default channels. With view, only the data view's channels
  // are shown. Explicit channels replace both: type 5 shows {1, 3} or {2} whatever view is.
  const struct {
    DeviceType type;
    bool view;
    std::vector<int> channels;
    std::vector<int> visible;
  } cases[] = {
      {6, false, {}, {0, 1, 2, 3, 4, 5, 6}},
      {11, false, {}, {0, 1, 2, 7}},
      {7, false, {}, {5}},
      {6, true, {}, {0}},
      {9, true, {}, {5}},
      {5, false, {1, 3}, {1, 3}},
      {5, true, {2}, {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    PlotChoice choice;
    choice.view = c.view;
    choice.channels = c.channels;
    EXPECT_EQ(Plot(c.type, 50, choice).visibleSeries(), c.visible);
  }
}

TEST(PlotChart, ViewKeepsTheDataViewsFirstPage) {
  // 700 records: base span 500 of the X range 0..699, so the scroll bar is there.
  PlotChoice choice;
  choice.view = true;
  const Plot plot(1, 700, choice);
  EXPECT_EQ(plot.chart.span(), 500);
  EXPECT_FLOAT_EQ(plot.chart.xMax(), 699);
  EXPECT_FLOAT_EQ(plot.chart.xStep(), 100);
  EXPECT_TRUE(plot.chart.scrollBarNeeded());

  // The picture is the data view's after opening the table, pixel for pixel.
  TableTexts texts;
  texts.showTable(Table(1, 700));
  ChartState dataView;
  dataView.setClientSize(1200, 600);
  // Built the way the data view builds its chart: set up, fed from the same texts with 10, channel
  // visibility applied, then drawn without the second option. Equal images prove the picture
  // matches.
  SetUpDataViewChart(dataView);
  LoadChartFeed(dataView, texts.chart(), 10);
  ApplyChannelVisibility(dataView, texts.displayChannels(), {true});
  QImage expected, drawn;
  DrawChartImage(expected, dataView, false);
  DrawChartImage(drawn, plot.chart, false);
  EXPECT_TRUE(drawn == expected);
}

TEST(PlotChart, ARangeWithoutRecordsKeepsTheFullTablesScales) {
  Query nothing;
  // The generated records lie years before kNow, so a one-day range ending at kNow selects no
  // rows.
  nothing.kind = QueryKind::Days;  // the last day before kNow: years after the records
  nothing.days = 1;
  const Plot empty(5, 300, PlotChoice{}, nothing);
  const Plot full(5, 300, PlotChoice{});
  EXPECT_EQ(empty.chart.pointCount(), 0);
  EXPECT_EQ(empty.texts.shownCount(), 0);
  // Every series keeps the min, max and step of the full table, so an empty range still draws the
  // same axes.
  for (int s = 0; s < ChartState::kMaxSeries; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(empty.chart.series(s).min, full.chart.series(s).min);
    EXPECT_EQ(empty.chart.series(s).max, full.chart.series(s).max);
    EXPECT_EQ(empty.chart.series(s).step, full.chart.series(s).step);
  }
  EXPECT_EQ(empty.chart.axisSeries(0), full.chart.axisSeries(0));
  EXPECT_EQ(empty.chart.axisSeries(1),
            3);  // pressure on the right, not the first display's humidity
  EXPECT_EQ(empty.chart.plotBackground(), qRgb(0, 0, 0));
}

TEST(PlotChart, ChannelListsAreCheckedAgainstTheType) {
  // Names map to channel indices in increasing order, and repeats collapse ("dp,dp" gives {4}). A
  // name the type lacks, an empty item or a capitalised name is refused.
  const struct {
    DeviceType type;
    const char* list;
    bool ok;
    std::vector<int> channels;
  } cases[] = {
      {6, "flow,temp,density", true, {0, 2, 6}},
      {6, "dp,dp", true, {4}},
      {8, "co2", true, {7}},
      {11, "hcho,rh", true, {1, 7}},
      {1, "dew", true, {2}},
      {6, "dew", false, {}},
      {11, "co2", false, {}},
      {7, "temp", false, {}},
      {1, "temp,", false, {}},
      {1, ",rh", false, {}},
      {1, "Temp", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    // Starting from {9} shows that a successful parse replaces the list rather than appending to
    // it.
    std::vector<int> channels = {9};
    std::string error;
    EXPECT_EQ(ParseChannelList(c.type, c.list, channels, error), c.ok) << error;
    if (c.ok)
      EXPECT_EQ(channels, c.channels);
    else
      EXPECT_NE(error.find("(type " + std::to_string(c.type) + ") has no channel"),
                std::string::npos);
  }
  std::string error;
  std::vector<int> channels;
  EXPECT_FALSE(ParseChannelList(6, "co2", channels, error));
  // The message names the model and its type, then lists the type's channels in order.
  EXPECT_EQ(error,
            "QuorP7 (type 6) has no channel 'co2'; its channels: temp, rh, density, pressure, dp, "
            "sound, flow");
}

}  // namespace
}  // namespace quor::cli
