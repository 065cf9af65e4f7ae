// Statistics of the shown records against values worked out by hand.
#include "browser/record_stats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "browser/table_fixture.h"
#include "browser/tz_guard.h"

namespace quor {
namespace {

using test::kStart;

// Temperatures around the 20..30 °C limits of the fixture, one record a minute.
const std::vector<float> kTemps = {22, 31, 33, 25, 19, 18, 24};
const std::vector<float> kHums = {45, 45, 45, 45, 45, 45, 0};

std::vector<ChannelStats> StatsOf(SampleTable table) {
  TableTexts view;
  view.ShowTable(test::Share(std::move(table)));
  return ComputeRecordStats(view, 60);
}

TEST(RecordStatsTest, TemperatureOfAHandWorkedFixture) {
  test::TzGuard tz("UTC");
  const auto stats = StatsOf(test::MakeTempHumTable(1, kTemps, kHums));
  ASSERT_EQ(stats.size(), 3u);  // temperature, humidity, dew point
  const ChannelStats& t = stats[0];
  EXPECT_EQ(t.name, "温度");
  EXPECT_EQ(t.unit, "℃");
  EXPECT_EQ(t.count, 7);
  EXPECT_FLOAT_EQ(t.min, 18);
  EXPECT_EQ(t.minTime, static_cast<int32_t>(kStart + 5 * 60));
  EXPECT_FLOAT_EQ(t.max, 33);
  EXPECT_EQ(t.maxTime, static_cast<int32_t>(kStart + 2 * 60));
  EXPECT_NEAR(t.mean, 172.0 / 7, 1e-9);
  EXPECT_NEAR(t.stddev, 5.260557897, 1e-6);
  ASSERT_TRUE(t.mkt);
  EXPECT_NEAR(*t.mkt, 26.0715053, 1e-5);

  ASSERT_TRUE(t.low && t.high);
  EXPECT_FLOAT_EQ(t.low->level, 20);
  EXPECT_FLOAT_EQ(t.high->level, 30);
  EXPECT_EQ(t.low->records, 2);
  EXPECT_EQ(t.low->seconds, 120);
  EXPECT_EQ(t.high->records, 2);
  EXPECT_EQ(t.high->seconds, 120);
  EXPECT_EQ(t.excursions, 2);
  ASSERT_TRUE(t.firstExcursion);
  EXPECT_TRUE(t.firstExcursion->high);
  EXPECT_EQ(t.firstExcursion->start, static_cast<int32_t>(kStart + 60));
  EXPECT_EQ(t.firstExcursion->records, 2);
  EXPECT_EQ(t.firstExcursion->seconds, 120);
  EXPECT_FLOAT_EQ(t.firstExcursion->peak, 33);
}

TEST(RecordStatsTest, HumidityLimitsAndTheDewPointWithoutAValue) {
  test::TzGuard tz("UTC");
  const auto stats = StatsOf(test::MakeTempHumTable(1, kTemps, kHums));
  const ChannelStats& h = stats[1];
  EXPECT_FALSE(h.mkt);
  EXPECT_EQ(h.count, 7);
  EXPECT_FLOAT_EQ(h.min, 0);
  ASSERT_TRUE(h.low);
  EXPECT_EQ(h.low->records, 1);
  EXPECT_EQ(h.excursions, 1);
  ASSERT_TRUE(h.firstExcursion);
  EXPECT_FALSE(h.firstExcursion->high);
  EXPECT_EQ(h.firstExcursion->start, static_cast<int32_t>(kStart + 6 * 60));

  const ChannelStats& dew = stats[2];  // no dew point at humidity 0, no limits
  EXPECT_EQ(dew.count, 6);
  EXPECT_FALSE(dew.low || dew.high || dew.mkt);
  EXPECT_EQ(dew.excursions, 0);
}

TEST(RecordStatsTest, FahrenheitTablesGiveTheSameKineticTemperatureInTheirUnit) {
  test::TzGuard tz("UTC");
  const auto stats = StatsOf(test::MakeTempHumTable(1, kTemps, kHums, {}, 0x01));
  const ChannelStats& t = stats[0];
  EXPECT_EQ(t.unit, "℉");
  EXPECT_NEAR(t.mean, 172.0 / 7 * 1.8 + 32, 1e-4);
  ASSERT_TRUE(t.mkt);
  EXPECT_NEAR(*t.mkt, 26.0715053 * 1.8 + 32, 1e-4);
}

TEST(RecordStatsTest, SoundLevelHasLimitsButNoKineticTemperature) {
  test::TzGuard tz("UTC");
  std::vector<SampleRow> rows;
  for (float db : {55.f, 65.f, 72.f}) rows.push_back(test::Row({0, 0, 0, 0, db}));
  // The fixture's limit codes 600 and 700 read as 60 and 70 dB for the sound loggers.
  const auto stats = StatsOf(test::MakeTable(7, test::MakeParams(3), rows));
  ASSERT_EQ(stats.size(), 1u);
  const ChannelStats& s = stats[0];
  EXPECT_EQ(s.channel, 5);
  EXPECT_FALSE(s.mkt);
  EXPECT_NEAR(s.mean, 64, 1e-5);
  ASSERT_TRUE(s.low && s.high);
  EXPECT_EQ(s.low->records, 1);
  EXPECT_EQ(s.high->records, 1);
  EXPECT_EQ(s.excursions, 2);
  EXPECT_FALSE(s.firstExcursion->high);
}

TEST(RecordStatsTest, KineticTemperature) {
  EXPECT_NEAR(MeanKineticTemperature({25, 25, 25}, kDefaultMktEnergy), 25, 1e-9);
  EXPECT_NEAR(MeanKineticTemperature({20, 30}, kDefaultMktEnergy), 26.2598777, 1e-6);
  // A lower activation energy weighs the warm values less.
  EXPECT_LT(MeanKineticTemperature({20, 30}, 40), 26.2598777);
  EXPECT_TRUE(std::isnan(MeanKineticTemperature({}, kDefaultMktEnergy)));
}

TEST(RecordStatsTest, NoShownRecordsGiveEmptyChannels) {
  test::TzGuard tz("UTC");
  TableTexts view;
  view.ShowTable(test::Share(test::MakeTempHumTable(1, kTemps, kHums)));
  view.Fill({1, 2});
  for (const ChannelStats& s : ComputeRecordStats(view, 60)) {
    EXPECT_EQ(s.count, 0);
    EXPECT_FALSE(s.mkt);
    EXPECT_EQ(s.excursions, 0);
  }
}

}  // namespace
}  // namespace quor
