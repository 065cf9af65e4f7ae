// The data view's window-free model: a table shown, queried and charted without widgets.
#include <gtest/gtest.h>

#include <memory>

#include "chart/data_view_model.h"
#include "sim/record_generator.h"

namespace quor::test {
namespace {

// Decodes `records` generated records of `type`, 600 seconds apart, into a new shared table. For
// example, 432 records at 600 s span 259200 s, which is 72 hours.
std::shared_ptr<const SampleTable> Generated(DeviceType type, int records) {
  GeneratorOptions options;
  options.type = type;
  options.records = records;
  options.intervalSeconds = 600;
  auto table = std::make_shared<SampleTable>();
  DecodeRecords(type, GenerateRecordSet(options), *table);
  return table;
}

// Each chart choice made with no table shown is dropped: the model reports no record set and an
// empty path. The chart keeps no points but keeps the series count it was built with.
TEST(DataViewModel, EmptyModelIgnoresChartChoices) {
  DataViewModel model;
  model.showTable(nullptr, "/data/none.QuorRec");
  model.zoomX(6);
  model.zoomY(6);
  model.moveCursor(3);
  model.showChannels({});
  EXPECT_FALSE(model.hasRecordSet());
  EXPECT_EQ(model.recordPath(), "");
  EXPECT_EQ(model.chart().pointCount(), 0);
  EXPECT_EQ(model.chart().seriesCount(), 8);  // set up for the first display
}

TEST(DataViewModel, ChartFollowsTheShownRecords) {
  DataViewModel model;
  model.showTable(Generated(2, 432), "/data/log 1.QuorRec");
  model.loadChart(true);
  EXPECT_TRUE(model.hasRecordSet());
  EXPECT_EQ(model.recordPath(), "/data/log 1.QuorRec");
  EXPECT_EQ(model.chart().pointCount(), 432);

  // The last local day of a three-day recording.
  const std::optional<TimeRange> times = model.texts().recordTimes();
  ASSERT_TRUE(times);
  Query query;
  query.kind = QueryKind::Dates;
  // Setting both ends to the last record's time asks for that whole day, so the query can start
  // before the last record.
  query.fromDate = query.toDate = times->to;
  model.query(query, times->to);
  model.loadChart(true);
  EXPECT_EQ(model.chart().pointCount(), model.texts().shownCount());
  EXPECT_GT(model.texts().shownCount(), 0);
  // One day at one record every 600 s holds 24 × 6 = 144 records, so the query cannot show more
  // than that.
  EXPECT_LE(model.texts().shownCount(), 144);

  // Moves the cursor to the last shown point. The chart's cursor index counts within the queried
  // rows, not within all 432.
  model.moveCursor(model.texts().shownCount() - 1);
  EXPECT_EQ(model.chart().cursorIndex(), model.texts().shownCount() - 1);
  model.arrangeChart(true, 5);
  EXPECT_TRUE(model.chart().stacked());
}

}  // namespace
}  // namespace quor::test
