// Statistics of the shown records against values worked out by hand.
#include "browser/record_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "browser/table_fixture.h"
#include "browser/tz_guard.h"

namespace quor {
namespace {

using test::kStart;

// Temperatures around the 20..30 °C limits of the fixture, one record a minute.
const std::vector<float> kTemps = {22, 31, 33, 25, 19, 18, 24};
// The final humidity of 0 is below the humidity low limit, and it gives that record no dew point.
const std::vector<float> kHums = {45, 45, 45, 45, 45, 45, 0};

// NaN is treated as a record with no value, so it is left out of count and limits.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();  // a record shown as "--"

// The table is taken by value and shared into a fresh view, which must be shown the table and
// filled before ComputeRecordStats reads it.
std::vector<ChannelStats> StatsOf(SampleTable table, TimeRange range = {}) {
  TableTexts view;
  view.showTable(test::Share(std::move(table)));
  view.Fill(range);
  return ComputeRecordStats(view);
}

// Time of record `i` of a fixture table.
int32_t At(int i) { return static_cast<int32_t>(kStart + i * 60); }

// An excursion as the tests write it: side, start and end record, open, records beyond,
// peak and its record.
struct Expected {
  bool high;
  int start, end;
  bool open;
  // Counts only the records beyond the limit; the end record is the first one back inside, or the
  // last record when the excursion is open.
  int records;
  float peak;
  int peakAt;
};

// Record i of `expected` is `offset` + i intervals after the start; chart point 0 is
// record `firstShown`.
void ExpectExcursions(const ChannelStats& s, const std::vector<Expected>& expected, int offset = 0,
                      int firstShown = 0) {
  // An ASSERT here leaves only this helper; the calling test goes on.
  ASSERT_EQ(s.excursions.size(), expected.size()) << s.name;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const Excursion& e = s.excursions[i];
    const Expected& x = expected[i];
    EXPECT_EQ(e.high, x.high);
    EXPECT_EQ(e.start, At(offset + x.start));
    EXPECT_EQ(e.end, At(offset + x.end));
    // Chart points count from the first shown record, so a record index becomes a point index by
    // subtracting firstShown.
    EXPECT_EQ(e.startPoint, offset + x.start - firstShown);
    EXPECT_EQ(e.endPoint, offset + x.end - firstShown);
    // Records are one minute apart, so the duration is 60 s per record between start and end.
    EXPECT_EQ(e.seconds(), (x.end - x.start) * 60);
    EXPECT_EQ(e.open, x.open);
    EXPECT_EQ(e.records, x.records);
    EXPECT_FLOAT_EQ(e.peak, x.peak);
    EXPECT_EQ(e.peakTime, At(offset + x.peakAt));
  }
}

// Worked numbers: the sum is 172, so the mean is 172/7 ≈ 24.571. The squared deviations add up to
// about 193.71, and sqrt(193.71/7) ≈ 5.2606, so stddev divides by the count, not by count − 1.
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
  // Below: 19 and 18, from record 4 to record 6 (120 s). Above: 31 and 33, from record 1 to record
  // 3 (120 s).
  EXPECT_EQ(t.low->records, 2);
  EXPECT_EQ(t.low->seconds, 120);
  EXPECT_EQ(t.high->records, 2);
  EXPECT_EQ(t.high->seconds, 120);
  // 31, 33 above from record 1 to record 3 (25); 19, 18 below from 4 to 6 (24).
  ExpectExcursions(t, {{true, 1, 3, false, 2, 33, 2}, {false, 4, 6, false, 2, 18, 5}});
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
  // The excursion starts and ends on the last record, so it has one record and zero seconds.
  EXPECT_EQ(h.low->seconds, 0);
  // The last record is below: the excursion ends there, open.
  ExpectExcursions(h, {{false, 6, 6, true, 1, 0, 6}});

  const ChannelStats& dew = stats[2];  // no dew point at humidity 0, no limits
  // Seven records, minus the one with humidity 0, leave six dew points.
  EXPECT_EQ(dew.count, 6);
  EXPECT_FALSE(dew.low || dew.high || dew.mkt);
  EXPECT_TRUE(dew.excursions.empty());
}

TEST(RecordStatsTest, FahrenheitTablesGiveTheSameKineticTemperatureInTheirUnit) {
  test::TzGuard tz("UTC");
  // The trailing 0x01 makes a Fahrenheit table, as the unit check shows; mean and MKT are then the
  // Celsius values converted linearly.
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
  // (55 + 65 + 72) / 3 = 64. Then 55 is below from record 0 until 65 comes back inside, and 72 is
  // above on the last record, so that excursion is open.
  EXPECT_NEAR(s.mean, 64, 1e-5);
  ASSERT_TRUE(s.low && s.high);
  EXPECT_EQ(s.low->records, 1);
  EXPECT_EQ(s.high->records, 1);
  ExpectExcursions(s, {{false, 0, 1, false, 1, 55, 0}, {true, 2, 2, true, 1, 72, 2}});
}

TEST(RecordStatsTest, KineticTemperature) {
  EXPECT_NEAR(MeanKineticTemperature({25, 25, 25}, kDefaultMktEnergy), 25, 1e-9);
  // Equal values give themselves back; for 20 and 30 the result (≈26.26) sits above the plain mean
  // of 25, because warm values weigh more.
  EXPECT_NEAR(MeanKineticTemperature({20, 30}, kDefaultMktEnergy), 26.2598777, 1e-6);
  // A lower activation energy weighs the warm values less.
  EXPECT_LT(MeanKineticTemperature({20, 30}, 40), 26.2598777);
  EXPECT_TRUE(std::isnan(MeanKineticTemperature({}, kDefaultMktEnergy)));
}

TEST(RecordStatsTest, NoShownRecordsGiveEmptyChannels) {
  test::TzGuard tz("UTC");
  TableTexts view;
  view.showTable(test::Share(test::MakeTempHumTable(1, kTemps, kHums)));
  // The test expects this range to hold none of the fixture's records.
  view.Fill({1, 2});
  for (const ChannelStats& s : ComputeRecordStats(view)) {
    EXPECT_EQ(s.count, 0);
    EXPECT_FALSE(s.mkt);
    EXPECT_TRUE(s.excursions.empty());
  }
  EXPECT_TRUE(JudgeRecordStats(ComputeRecordStats(view)).withinLimits());
}

TEST(RecordStatsTest, ARecordingWithoutRecords) {
  test::TzGuard tz("UTC");
  const auto stats = StatsOf(test::MakeTempHumTable(1, {}, {}));
  ASSERT_EQ(stats.size(), 3u);
  for (const ChannelStats& s : stats) {
    EXPECT_EQ(s.count, 0);
    EXPECT_FALSE(s.mkt);
    EXPECT_TRUE(s.excursions.empty());
  }
  // Even with no records, the limits are still reported, with zero seconds beyond them.
  ASSERT_TRUE(stats[0].high);
  EXPECT_EQ(stats[0].high->seconds, 0);
  const Verdict verdict = JudgeRecordStats(stats);
  EXPECT_TRUE(verdict.withinLimits());
  EXPECT_EQ(verdict.seconds, 0);
}

// How excursions start and end, temperature against the 20..30 °C limits.
TEST(RecordStatsTest, ExcursionRules) {
  test::TzGuard tz("UTC");
  const struct {
    const char* rule;
    std::vector<float> temps;
    std::vector<Expected> excursions;
    int count;  // records with a value
  } kCases[] = {
      {"a value on a limit is inside", {20, 30, 25}, {}, 3},
      {"above straight to below ends one and starts the next",
       {31, 18, 25},
       {{true, 0, 1, false, 1, 31, 0}, {false, 1, 2, false, 1, 18, 1}},
       3},
      {"records without a value neither end nor start one",
       {25, 31, kNone, 32, kNone, 25, kNone},
       {{true, 1, 5, false, 2, 32, 3}},
       4},
      {"the recording ends beyond: open at the last record, even one without a value",
       {25, 31, 34, 32, kNone},
       {{true, 1, 4, true, 3, 34, 2}},
       4},
      {"a first record beyond starts one", {17, 19, 21}, {{false, 0, 2, false, 2, 17, 0}}, 3},
      {"the first record with the peak", {31, 33, 33, 25}, {{true, 0, 3, false, 3, 33, 1}}, 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rule);
    // Humidity stays at 45, inside its limits, so only temperature can produce excursions.
    const std::vector<float> hums(c.temps.size(), 45);
    const ChannelStats t = StatsOf(test::MakeTempHumTable(1, c.temps, hums))[0];
    EXPECT_EQ(t.count, c.count);
    ExpectExcursions(t, c.excursions);
    int64_t below = 0, above = 0;
    // Seconds per side are the sum of (end − start) × 60. In the third case, for example, above
    // runs from 1 to 5, which gives 240 s.
    for (const Expected& e : c.excursions) (e.high ? above : below) += (e.end - e.start) * 60;
    EXPECT_EQ(t.low->seconds, below);
    EXPECT_EQ(t.high->seconds, above);
  }
}

TEST(RecordStatsTest, AQueryRangeEndingBeyondALimitLeavesTheExcursionOpen) {
  test::TzGuard tz("UTC");
  // Records 1..2 of the fixture: 31, 33.
  const ChannelStats t = StatsOf(test::MakeTempHumTable(1, kTemps, kHums), {At(1), At(2)})[0];
  EXPECT_EQ(t.count, 2);
  // firstShown is 1, so the excursion covers points 0..1; the range ends while still above, so it
  // stays open at 60 s.
  ExpectExcursions(t, {{true, 1, 2, true, 2, 33, 2}}, 0, 1);
  EXPECT_EQ(t.high->seconds, 60);
}

TEST(RecordStatsTest, TheRingOfTypeTwoShiftsTheTimes) {
  test::TzGuard tz("UTC");
  SampleTable table = test::MakeTempHumTable(2, kTemps, std::vector<float>(kTemps.size(), 45));
  ParamBlock p = table.params();
  // A circular configured count together with a wrap count of 1 makes the table treat the seven
  // records as the newest slots of a ring.
  p.setU16(param::kConfiguredCount, param::kCircular);
  p.setU16(param::kWord81, 1);  // wrapped once
  // The edited parameters have to be written back into the header, since the table reads its
  // params from there.
  std::copy(p.bytes.begin(), p.bytes.end(), table.header.begin() + RecordSet::kParamsOffset);
  // 7 stored records after one wrap stand for 21336 + 7 of the 21378 slots: the first
  // shown record is the 21378 − 21343 + 7 = 42nd interval after the start.
  const ChannelStats t = StatsOf(std::move(table))[0];
  // Offset and firstShown are both 42, so point indices equal the fixture's record indices while
  // times move 42 minutes later.
  ExpectExcursions(t, {{true, 1, 3, false, 2, 33, 2}, {false, 4, 6, false, 2, 18, 5}}, 42, 42);
  EXPECT_EQ(t.minTime, At(42 + 5));
}

TEST(RecordStatsTest, GasHasOnlyAHighLimitAndChannelsWithoutLimitsNoExcursions) {
  test::TzGuard tz("UTC");
  std::vector<SampleRow> rows;
  for (float ppm : {800.f, 1200.f, 900.f}) rows.push_back(test::Row({22, 45, 1000, 0, 0, 0, ppm}));
  int gasTypes = 0;
  // Only some of types 1..11 show a gas channel; every one that does must have a high limit and no
  // low limit.
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    for (const ChannelStats& s : StatsOf(test::MakeTable(type, test::MakeParams(3), rows))) {
      if (s.channel == kDispGas) {
        ++gasTypes;
        EXPECT_FALSE(s.low);
        EXPECT_TRUE(s.high);
      } else if (s.channel == kDispPressure || s.channel == kDispDerived) {
        EXPECT_FALSE(s.low || s.high);
        EXPECT_TRUE(s.excursions.empty());
      }
    }
  }
  // Ensures the loop checked at least one gas channel rather than passing with none.
  EXPECT_GT(gasTypes, 0);
}

TEST(RecordStatsTest, VerdictNamesTheBreachedLimitsAndTheTimeBeyondAny) {
  test::TzGuard tz("UTC");
  // Humidity above 50 % from record 1 to 4 overlaps temperature above (1..3) and
  // touches temperature below (4..6): 60..360 s beyond some limit.
  const auto stats = StatsOf(test::MakeTempHumTable(1, kTemps, {45, 55, 55, 55, 45, 45, 45}));
  // Beyond some limit: temperature high 60..180 s, humidity high 60..240 s, temperature low
  // 240..360 s. Their union is 60..360, which is 300 s.
  const Verdict verdict = JudgeRecordStats(stats);
  EXPECT_FALSE(verdict.withinLimits());
  EXPECT_EQ(verdict.seconds, 300);
  ASSERT_EQ(verdict.breached.size(), 3u);
  const struct {
    const char* name;
    bool high;
    float level;
    int excursions;
    int64_t seconds;
  } kBreached[] = {
      {"温度", false, 20, 1, 120}, {"温度", true, 30, 1, 120}, {"湿度", true, 50, 1, 180}};
  for (size_t i = 0; i < verdict.breached.size(); ++i) {
    const BreachedLimit& b = verdict.breached[i];
    EXPECT_EQ(b.name, kBreached[i].name);
    EXPECT_EQ(b.high, kBreached[i].high);
    EXPECT_FLOAT_EQ(b.level, kBreached[i].level);
    EXPECT_EQ(b.excursions, kBreached[i].excursions);
    EXPECT_EQ(b.seconds, kBreached[i].seconds);
  }

  EXPECT_TRUE(
      JudgeRecordStats(StatsOf(test::MakeTempHumTable(1, {25, 26}, {45, 45}))).withinLimits());
}

}  // namespace
}  // namespace quor

namespace quor {
namespace {

TEST(RecordStatsTest, ValuesBeyondTheirLimitInTheList) {
  test::TzGuard tz("UTC");
  TableTexts view;
  // Row 1 has 31 °C and 55 %, both above; row 2 has 18 °C and 0 %, both below. The dew point
  // column has no limits and is never marked.
  view.showTable(test::Share(test::MakeTempHumTable(1, {22, 31, 18}, {45, 55, 0})));
  const auto limits = view.limitLines();
  // Columns: record, time, temperature, humidity, dew point.
  const bool expected[3][5] = {{false, false, false, false, false},
                               {false, false, true, true, false},
                               {false, false, true, true, false}};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 5; ++col)
      EXPECT_EQ(BeyondLimit(view, limits, row, col), expected[row][col]) << row << " " << col;
  }
  // A row or column outside the shown table gives false instead of failing.
  EXPECT_FALSE(BeyondLimit(view, limits, 3, 2));
  EXPECT_FALSE(BeyondLimit(view, limits, -1, 2));
  EXPECT_FALSE(BeyondLimit(view, limits, 1, 5));
}

}  // namespace
}  // namespace quor
