/*
 * Checks how TableTexts turns a shared sample table into list columns, cell texts, a chart feed,
 * parameter rows and summary texts. The checks also cover the free helpers for axis steps, zoom
 * and channel groups. Each test builds its table with the fixture: one-minute rows from the
 * fixture start, temperature limits 20..30 and humidity limits 40..50. The device type and unit
 * byte pick the columns, units and number formats. showTable resets the view to all records, Fill
 * narrows it to an inclusive time range, and query sets a date condition. The chart feed is
 * rebuilt from whatever rows are currently shown.
 */
#include "browser/table_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "table_fixture.h"
#include "tz_guard.h"

namespace quor {
namespace {

using test::kStart;
using test::MakeParams;
using test::MakeTable;
using test::MakeTempHumTable;
using test::Row;
using test::Share;

// Gathers the header of every column in order, starting with the record and time columns.
std::vector<std::string> Headers(const TableTexts& view) {
  std::vector<std::string> headers;
  for (const ListColumn& c : view.columns()) headers.push_back(c.header);
  return headers;
}

// Gathers the column widths in the same order as Headers.
std::vector<int> Widths(const TableTexts& view) {
  std::vector<int> widths;
  for (const ListColumn& c : view.columns()) widths.push_back(c.width);
  return widths;
}

// ---------------------------------------------------------------------------
// Columns

struct ColumnCase {
  // Type and unit byte go into MakeTable and MakeParams; the two expected lists leave out the
  // record and time columns that every type shares.
  DeviceType type;
  uint8_t unitByte;
  std::vector<std::string> headers;  // after "记录", "时间"
  std::vector<int> widths;           // after 50, 145
};

// The cases show that unit byte 0x01 switches temperature and dew point to ℉ on types 1 and 10. On
// type 5, 0x20 gives psi while 0x00 and 0x30 give mbar. Type 6 shows air density in place of dew
// point in a 120-wide column.
TEST(TableTextsColumns, HeadersAndWidthsPerTypeAndUnits) {
  const ColumnCase cases[] = {
      {1, 0x00, {"温度(℃)", "湿度(%RH)", "露点(℃)"}, {75, 75, 75}},
      {1, 0x01, {"温度(℉)", "湿度(%RH)", "露点(℉)"}, {75, 75, 75}},
      {3, 0x02, {"温度(℃)", "湿度(%RH)", "露点(℃)"}, {75, 75, 75}},
      {4, 0x00, {"温度(℃)"}, {75}},
      {10, 0x01, {"温度(℉)"}, {75}},
      {5, 0x00, {"温度(℃)", "湿度(%RH)", "露点(℃)", "气压(mbar)"}, {75, 75, 75, 80}},
      {5, 0x20, {"温度(℃)", "湿度(%RH)", "露点(℃)", "气压(psi)"}, {75, 75, 75, 80}},
      {5, 0x30, {"温度(℃)", "湿度(%RH)", "露点(℃)", "气压(mbar)"}, {75, 75, 75, 80}},
      {6,
       0x50,
       {"温度(℃)", "湿度(%RH)", "空气密度(kg/m3)", "气压(psi)", "差压(psi)", "噪声(dB)",
        "流量(l/s)"},
       {75, 75, 120, 80, 75, 75, 80}},
      {6,
       0x00,
       {"温度(℃)", "湿度(%RH)", "空气密度(kg/m3)", "气压(kPa)", "差压(kPa)", "噪声(dB)",
        "流量(m3/s)"},
       {75, 75, 120, 80, 75, 75, 80}},
      {7, 0x01, {"噪声(dB)"}, {75}},
      {9, 0x00, {"噪声(dB)"}, {75}},
      {8, 0x00, {"温度(℃)", "湿度(%RH)", "露点(℃)", "CO2(PPM)"}, {75, 75, 75, 90}},
      {11, 0x00, {"温度(℃)", "湿度(%RH)", "露点(℃)", "甲醛(mg/m3)"}, {75, 75, 75, 90}},
  };
  for (const ColumnCase& c : cases) {
    // The unit byte is printed through int so it appears as a number and not as a character.
    SCOPED_TRACE(testing::Message() << "type " << c.type << " unit byte " << int(c.unitByte));
    const SampleTable table = MakeTable(c.type, MakeParams(1, c.unitByte), {Row({20, 50})});
    TableTexts view;
    view.showTable(Share(table));
    std::vector<std::string> headers = {"记录", "时间"};
    headers.insert(headers.end(), c.headers.begin(), c.headers.end());
    std::vector<int> widths = {50, 145};
    widths.insert(widths.end(), c.widths.begin(), c.widths.end());
    EXPECT_EQ(Headers(view), headers);
    EXPECT_EQ(Widths(view), widths);
    // The display channels exclude the record and time columns, so they number the same as the
    // value headers.
    EXPECT_EQ(view.displayChannels().size(), c.headers.size());
  }
}

// Device type 0 gives no columns, no parameter rows and no shown rows, even though the table holds
// a record.
TEST(TableTextsColumns, UnknownTypeShowsNothing) {
  const SampleTable table = MakeTable(0, MakeParams(1), {Row({20, 50})});
  TableTexts view;
  view.showTable(Share(table));
  EXPECT_TRUE(view.columns().empty());
  EXPECT_TRUE(view.paramRows().empty());
  EXPECT_EQ(view.shownCount(), 0);
}

// ---------------------------------------------------------------------------
// Cell texts

struct CellCase {
  const char* name;
  DeviceType type;
  uint8_t unitByte;
  SampleRow row;
  std::vector<std::string> values;  // the value cells
};

// With the zone at Asia/Shanghai the single row reads the fixture's 10:00 start. Humidity 0 shows
// "--" in place of a dew point. Pressure 1013.2 mbar shows as 14.695 psi. On type 6 the
// differential pressure 0.5 shows as 0.50 kPa or 0.073 psi (0.5 × 0.145). CO2 shows no decimals
// and formaldehyde shows two.
TEST(TableTextsCells, NumberFormatsPerChannel) {
  const test::TzGuard zone("Asia/Shanghai");
  const CellCase cases[] = {
      {"dew point", 1, 0x00, Row({23.5f, 61.0f}), {"23.5", "61.0", "15.5"}},
      {"fahrenheit", 1, 0x01, Row({25.0f, 50.0f}), {"77.0", "50.0", "56.9"}},
      {"no dew point at humidity 0", 2, 0x00, Row({20.0f, 0.0f}), {"20.0", "0.0", "--"}},
      {"temperature only", 4, 0x00, Row({-12.3f}), {"-12.3"}},
      {"mbar", 5, 0x00, Row({20, 50, 1013.2f}), {"20.0", "50.0", "9.3", "1013.2"}},
      {"psi", 5, 0x20, Row({20, 50, 1013.2f}), {"20.0", "50.0", "9.3", "14.695"}},
      {"type 6 psi",
       6,
       0x10,
       Row({20, 50, 1013.2f, 0.5f, 45.3f, 1.234f}),
       {"20.0", "50.0", "1.199", "14.695", "0.073", "45.3", "1.234"}},
      {"type 6 kPa",
       6,
       0x00,
       Row({20, 50, 1013.2f, 0.5f, 45.3f, 1.234f}),
       {"20.0", "50.0", "1.199", "101.32", "0.50", "45.3", "1.234"}},
      {"sound", 7, 0x01, Row({0, 0, 0, 0, 62.5f}), {"62.5"}},
      {"carbon dioxide", 8, 0x00, Row({20, 50, 0, 0, 0, 0, 612}), {"20.0", "50.0", "9.3", "612"}},
      {"formaldehyde", 11, 0x00, Row({20, 50, 0, 0, 0, 0, 0.08f}), {"20.0", "50.0", "9.3", "0.08"}},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SampleTable table = MakeTable(c.type, MakeParams(1, c.unitByte), {c.row});
    TableTexts view;
    view.showTable(Share(table));
    std::vector<std::string> expected = {"1", "10-05-12 10:00:00"};
    expected.insert(expected.end(), c.values.begin(), c.values.end());
    EXPECT_EQ(view.rowTexts(0), expected);
  }
}

// The two rows and five columns (record, time, temperature, humidity, dew point) are the only
// valid cells. Row 2, row −1 and column 5 give empty text, and column 0 holds the 1-based record
// number.
TEST(TableTextsCells, OutsideShownRowsAndColumnsIsEmpty) {
  const SampleTable table = MakeTempHumTable(1, {20, 21}, {50, 50});
  TableTexts view;
  view.showTable(Share(table));
  EXPECT_EQ(view.cellText(2, 0), "");
  EXPECT_EQ(view.cellText(-1, 0), "");
  EXPECT_EQ(view.cellText(0, 5), "");
  EXPECT_TRUE(view.rowTexts(2).empty());
  EXPECT_EQ(view.cellText(1, 0), "2");
}

// The zone guard is set only after showTable, yet the time reads in UTC, so cellText formats the
// time when it is asked for, not when the table is shown.
TEST(TableTextsCells, TimesFollowTheTimeZone) {
  const SampleTable table = MakeTempHumTable(1, {20}, {50});
  TableTexts view;
  view.showTable(Share(table));
  test::TzGuard tz("UTC");
  EXPECT_EQ(view.cellText(0, 1), "10-05-12 02:00:00");
}

// At humidity 0 the dew point is NaN in the chart series. The series low and high come from the
// finite 9.3 of the second row alone, so both are equal.
TEST(TableTextsCells, NonFiniteDewPointStaysOutOfTheChartRange) {
  const SampleTable table = MakeTempHumTable(1, {20, 20}, {0, 50});
  TableTexts view;
  view.showTable(Share(table));
  const ChartFeed& feed = view.chart();
  EXPECT_TRUE(std::isnan(feed.values[kDispDerived][0]));
  EXPECT_NEAR(feed.low[kDispDerived], 9.3f, 0.05f);
  EXPECT_EQ(feed.low[kDispDerived], feed.high[kDispDerived]);
}

// ---------------------------------------------------------------------------
// Selection

TEST(TableTextsSelection, BoundsAreInclusive) {
  // Ten records sit at kStart + 0, 60, …, 540, and −1 leaves that end open. The range 60..180
  // includes both ends and so shows three records; 61..119 falls between records and shows none.
  const test::TzGuard zone("Asia/Shanghai");
  const SampleTable table =
      MakeTempHumTable(1, std::vector<float>(10, 20.0f), std::vector<float>(10, 50.0f));
  struct Case {
    TimeRange range;
    int shown;
    const char* firstTime;
  };
  const Case cases[] = {
      {{-1, -1}, 10, "10-05-12 10:00:00"},
      {{int32_t(kStart + 60), int32_t(kStart + 180)}, 3, "10-05-12 10:01:00"},
      {{-1, int32_t(kStart + 60)}, 2, "10-05-12 10:00:00"},
      {{int32_t(kStart + 540), -1}, 1, "10-05-12 10:09:00"},
      {{int32_t(kStart + 61), int32_t(kStart + 119)}, 0, ""},
  };
  TableTexts view;
  view.showTable(Share(table));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.range.from << ".." << c.range.to);
    // Fill narrows only the shown rows; recordCount stays at the table's 10.
    view.Fill(c.range);
    EXPECT_EQ(view.shownCount(), c.shown);
    EXPECT_EQ(view.recordCount(), 10);
    EXPECT_EQ(view.cellText(0, 1), c.firstTime);
    if (c.shown > 0) {
      // Shown rows are numbered from 1. With 60..180 the last shown row reads "3", not the table
      // index 4.
      EXPECT_EQ(view.cellText(c.shown - 1, 0), std::to_string(c.shown));
    }
    // The chart feed is rebuilt from the shown rows, so its point count, times and every value
    // series follow the selection.
    ASSERT_EQ(view.chart().pointCount, c.shown);
    ASSERT_EQ(view.chart().times.size(), size_t(c.shown));
    for (const auto& series : view.chart().values) EXPECT_EQ(series.size(), size_t(c.shown));
  }
}

// The first and last records' times, whatever range is shown; none without records.
TEST(TableTextsSelection, RecordTimesSpanTheWholeTable) {
  // Before any table is shown there are no record times.
  TableTexts view;
  EXPECT_FALSE(view.recordTimes());
  view.showTable(
      Share(MakeTempHumTable(1, std::vector<float>(10, 20.0f), std::vector<float>(10, 50.0f))));
  // Narrowing to 60..180 does not change recordTimes, which still spans kStart to kStart + 540; a
  // table with no rows gives none again.
  view.Fill({int32_t(kStart + 60), int32_t(kStart + 180)});
  const std::optional<TimeRange> times = view.recordTimes();
  ASSERT_TRUE(times);
  EXPECT_EQ(times->from, int32_t(kStart));
  EXPECT_EQ(times->to, int32_t(kStart + 540));
  view.showTable(Share(MakeTable(1, MakeParams(0), {})));
  EXPECT_FALSE(view.recordTimes());
}

// On type 6, series of channels the type lacks, such as gas here, still carry one value per point.
// A series's low and high are the minimum and maximum of its values, 20 and 21 for temperature.
TEST(TableTextsSelection, ChartFeedCarriesTimesValuesAndTexts) {
  const SampleTable table =
      MakeTable(6, MakeParams(2, 0x10),
                {Row({20, 50, 1013.2f, 0.5f, 45, 1}), Row({21, 55, 1000, 0.7f, 50, 2})});
  TableTexts view;
  view.showTable(Share(table));
  const ChartFeed& feed = view.chart();
  EXPECT_EQ(feed.times, (std::vector<int32_t>{int32_t(kStart), int32_t(kStart + 60)}));
  EXPECT_EQ(feed.values[kDispHumidity], (std::vector<float>{50, 55}));
  EXPECT_EQ(feed.values[kDispSound], (std::vector<float>{45, 50}));
  EXPECT_EQ(feed.values[kDispGas], (std::vector<float>{0, 0}));
  EXPECT_EQ(feed.low[kDispTemperature], 20);
  EXPECT_EQ(feed.high[kDispTemperature], 21);
  EXPECT_EQ(feed.names[kDispDerived], "空气密度");
  EXPECT_EQ(feed.units[kDispDerived], "kg/m3");
  EXPECT_EQ(feed.units[kDispPressure], "psi");
  EXPECT_EQ(feed.names[kDispGas], "CO2");
  EXPECT_EQ(feed.gasValueDecimals, 0);

  // A type 11 table renames the gas series, sets its unit to mg/m3 and shows it with two decimals,
  // matching the 0.08 cell format above.
  const SampleTable gasTable = MakeTable(11, MakeParams(1), {Row({20, 50, 0, 0, 0, 0, 0.1f})});
  view.showTable(Share(gasTable));
  EXPECT_EQ(view.chart().names[kDispGas], "甲醛");
  EXPECT_EQ(view.chart().units[kDispGas], "mg/m3");
  EXPECT_EQ(view.chart().gasValueDecimals, 2);
}

// ---------------------------------------------------------------------------
// X axis

TEST(TableTextsChart, XAxisFromTheShownCount) {
  struct Case {
    int records, xMax, span, step;
  };
  const Case cases[] = {
      {1, 6, 10, 2}, {3, 6, 10, 2}, {10, 9, 10, 2}, {50, 49, 45, 9}, {700, 699, 500, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    const SampleTable table = MakeTempHumTable(1, std::vector<float>(c.records, 20.0f),
                                               std::vector<float>(c.records, 50.0f));
    TableTexts view;
    view.showTable(Share(table));
    EXPECT_EQ(view.chart().xMax, c.xMax);
    EXPECT_EQ(view.chart().span, c.span);
    EXPECT_EQ(view.chart().xStep, c.step);
  }
}

// ---------------------------------------------------------------------------
// Y ranges

struct RangeCase {
  const char* name;
  SampleTable table;
  int channel;
  float low, high;
};

// Reads the parameters out of the header, lets the caller change them and writes them back at the
// offset MakeTable copies them to, so the view sees the changed limits.
SampleTable WithParams(SampleTable table, void (*edit)(ParamBlock&)) {
  ParamBlock p = table.params();
  edit(p);
  std::copy(p.bytes.begin(), p.bytes.end(), table.header.begin() + RecordSet::kParamsOffset);
  return table;
}

// Copies the base row (20 °C, 50 %) once per value and sets only the given position.
std::vector<SampleRow> Column(int position, std::initializer_list<float> values,
                              SampleRow base = Row({20, 50})) {
  std::vector<SampleRow> rows;
  for (float v : values) {
    SampleRow row = base;
    row.values[position] = v;
    rows.push_back(row);
  }
  return rows;
}

// Each case shows one table and compares one series's axis bounds with a 1e−6 tolerance.
TEST(TableTextsChart, YRangeRounding) {
  // Temperature lows round down (3.2 to 0, −3.2 to −10) but stop at −50, and highs stop at 140.
  // Humidity never goes above 100, and the dew point copies the temperature axis. A gas limit
  // above the values raises the high end to that limit (1500 to 2000). A constant flow of 2 widens
  // to 2..3, and a channel the type lacks gets 0..100.
  const RangeCase cases[] = {
      {"temperature min 3.2", MakeTempHumTable(1, {3.2f, 10}, {100, 100}), kDispTemperature, 0, 30},
      {"temperature min -3.2", MakeTempHumTable(1, {-3.2f, 10}, {100, 100}), kDispTemperature, -10,
       30},
      {"temperature min -63", MakeTempHumTable(1, {-63, 10}, {100, 100}), kDispTemperature, -50,
       30},
      {"temperature high limited to 140", MakeTempHumTable(1, {150, 20}, {50, 50}),
       kDispTemperature, 0, 140},
      {"dew point copies temperature", MakeTempHumTable(1, {-3.2f, 10}, {100, 100}), kDispDerived,
       -10, 30},
      {"humidity max 99.5", MakeTempHumTable(1, {20, 20}, {50, 99.5f}), kDispHumidity, 0, 100},
      {"humidity max 100.5", MakeTempHumTable(1, {20, 20}, {50, 100.5f}), kDispHumidity, 0, 100},
      {"fahrenheit temperature high raised to 32",
       WithParams(MakeTempHumTable(4, {-35}, {}, {}, 0x01),
                  [](ParamBlock& p) {
                    // With these limit words on a ℉ table, the high end is raised to 32 above the
                    // −35 reading while the low end rounds to −40.
                    p.setU16(param::kLowLimit, 100);
                    p.setU16(param::kHighLimit, 200);
                  }),
       kDispTemperature, -40, 32},
      {"pressure hPa", MakeTable(5, MakeParams(2, 0x10), Column(kPosPressure, {990, 1020})),
       kDispPressure, 800, 1100},
      {"pressure psi", MakeTable(5, MakeParams(2, 0x20), Column(kPosPressure, {990, 1020})),
       kDispPressure, 0, 20},
      {"type 6 pressure psi", MakeTable(6, MakeParams(2, 0x10), Column(kPosPressure, {990, 1020})),
       kDispPressure, 0, 20},
      {"sound level with limits",
       WithParams(MakeTable(7, MakeParams(2), Column(kPosSound, {35, 72})),
                  [](ParamBlock& p) {
                    // With these limit words the 35..72 readings widen to 20..90.
                    p.setU16(param::kLowLimit, 400);
                    p.setU16(param::kHighLimit, 850);
                  }),
       kDispSound, 20, 90},
      {"sound level low never below 0",
       WithParams(MakeTable(9, MakeParams(2), Column(kPosSound, {-5, 30})),
                  [](ParamBlock& p) {
                    // A −5 reading still gives a low end of 0.
                    p.setU16(param::kLowLimit, 0);
                    p.setU16(param::kHighLimit, 50);
                  }),
       kDispSound, 0, 30},
      {"carbon dioxide",
       WithParams(MakeTable(8, MakeParams(2), Column(kPosGas, {400, 1500})),
                  [](ParamBlock& p) { p.setU16(param::kGasLimit, 1000); }),
       kDispGas, 300, 1500},
      {"carbon dioxide limit above the values",
       WithParams(MakeTable(8, MakeParams(2), Column(kPosGas, {400, 1500})),
                  [](ParamBlock& p) { p.setU16(param::kGasLimit, 2000); }),
       kDispGas, 300, 2000},
      {"formaldehyde",
       WithParams(MakeTable(11, MakeParams(2), Column(kPosGas, {0.03f, 0.12f})),
                  [](ParamBlock& p) { p.setU16(param::kGasLimit, 10); }),
       kDispGas, 0, 1},
      {"differential pressure by magnitude",
       MakeTable(6, MakeParams(2, 0x30), Column(kPosDiffPressure, {0.52f, 0.79f})),
       kDispDiffPressure, 5, 8},
      {"flow by magnitude", MakeTable(6, MakeParams(2), Column(kPosFlow, {0.012f, 0.031f})),
       kDispFlow, 0.01f, 0.04f},
      {"constant flow", MakeTable(6, MakeParams(2), Column(kPosFlow, {2, 2})), kDispFlow, 2, 3},
      // Small derived ranges round to steps of at least 0.01, never out to a whole unit.
      {"range narrower than 0.005",
       MakeTable(6, MakeParams(2, 0x10), Column(kPosDiffPressure, {0.01f, 0.04f})),
       kDispDiffPressure, 0, 0.01f},
      {"steady differential pressure in psi",
       MakeTable(6, MakeParams(2, 0x10), Column(kPosDiffPressure, {0.5f, 0.5f})), kDispDiffPressure,
       0.07f, 0.08f},
      {"small flow", MakeTable(6, MakeParams(2), Column(kPosFlow, {0.0721f, 0.0745f})), kDispFlow,
       0.07f, 0.08f},
      {"negative differential pressure",
       MakeTable(6, MakeParams(2), Column(kPosDiffPressure, {-0.34f, -0.12f})), kDispDiffPressure,
       -0.4f, -0.1f},
      {"type 6 sound level by magnitude", MakeTable(6, MakeParams(2), Column(kPosSound, {31, 88})),
       kDispSound, 30, 90},
      {"empty channel", MakeTempHumTable(4, {20}, {}), kDispGas, 0, 100},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableTexts view;
    view.showTable(Share(c.table));
    EXPECT_NEAR(view.chart().axisLow[c.channel], c.low, 1e-6);
    EXPECT_NEAR(view.chart().axisHigh[c.channel], c.high, 1e-6);
  }
}

// Type 1 keeps separate axes: temperature reaches its limit 30 and humidity its maximum 60. The
// other types give both series the same low and a high of 60, taken from the humidity maximum.
TEST(TableTextsChart, TemperatureAndHumidityShareOneRangeFromChannelGroupThree) {
  const std::vector<float> temps = {20, 25}, hums = {40, 60};
  for (DeviceType type : {1, 5, 8, 11, 6}) {
    SCOPED_TRACE(type);
    const SampleTable table = MakeTempHumTable(type, temps, hums, Row({0, 0, 1000}));
    TableTexts view;
    view.showTable(Share(table));
    const ChartFeed& feed = view.chart();
    if (type == 1) {
      EXPECT_EQ(feed.axisHigh[kDispTemperature], 30);
      EXPECT_EQ(feed.axisHigh[kDispHumidity], 60);
    } else {
      EXPECT_EQ(feed.axisLow[kDispTemperature], feed.axisLow[kDispHumidity]);
      EXPECT_EQ(feed.axisHigh[kDispTemperature], 60);
      EXPECT_EQ(feed.axisHigh[kDispHumidity], 60);
    }
  }
}

// The left and right axis series follow the type. Types 4 and 10 put series 0 on both sides, and
// types 7 and 9 put series 5 on both. Type 0 has group 0.
TEST(TableTextsChart, AxisSeriesPerChannelGroup) {
  struct Case {
    DeviceType type;
    int group, left, right;
  };
  const Case cases[] = {{1, 2, 0, 1},  {2, 2, 0, 1}, {3, 2, 0, 1}, {4, 1, 0, 0},
                        {10, 1, 0, 0}, {7, 1, 5, 5}, {9, 1, 5, 5}, {5, 3, 0, 3},
                        {6, 6, 0, 3},  {8, 3, 0, 7}, {11, 3, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ChannelGroup(c.type), c.group);
    const SampleTable table =
        MakeTable(c.type, MakeParams(1), {Row({20, 50, 1000, 0, 50, 0, 500})});
    TableTexts view;
    view.showTable(Share(table));
    EXPECT_EQ(view.chart().leftAxisSeries, c.left);
    EXPECT_EQ(view.chart().rightAxisSeries, c.right);
  }
  EXPECT_EQ(ChannelGroup(0), 0);
}

TEST(TableTextsChart, LimitLinesPerType) {
  struct Expected {
    int series;
    LimitLine first, second;
  };
  struct Case {
    DeviceType type;
    std::vector<Expected> lines;  // every other series has none
  };
  // With the fixture's limits the temperature lines sit at 20 and 30 and the humidity lines at 40
  // and 50. The same limit words give 60 and 70 on the sound series of type 7. The gas limit word
  // 1234 reads as 1234 on type 8 and 12.34 on type 11, and each of these two types has a first
  // line at 0 that is switched off.
  const LimitLine lowTemp{20, 0x807814, 2, true}, highTemp{30, 0xC81478, 2, true};
  const LimitLine lowHum{40, 0x967814, 1, true}, highHum{50, 0xFAC814, 4, true};
  const Case cases[] = {
      {1, {{0, lowTemp, highTemp}, {1, lowHum, highHum}}},
      {4, {{0, lowTemp, highTemp}}},
      {7, {{5, {60, 0x6E1464, 1, true}, {70, 0xDC1464, 4, true}}}},
      {8,
       {{0, lowTemp, highTemp},
        {1, lowHum, highHum},
        {7, {0, 0xDC7864, 1, false}, {1234, 0xDC7864, 4, true}}}},
      {11,
       {{0, lowTemp, highTemp},
        {1, lowHum, highHum},
        {7, {0, 0xDC7864, 1, false}, {12.34f, 0xDC7864, 4, true}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ParamBlock p = MakeParams(1);
    if (c.type == 8 || c.type == 11) p.setU16(param::kGasLimit, 1234);
    const SampleTable table = MakeTable(c.type, p, {Row({20, 50, 0, 0, 65, 0, 500})});
    TableTexts view;
    view.showTable(Share(table));
    for (int series = 0; series < kDisplayChannelCount; ++series) {
      SCOPED_TRACE(series);
      const SeriesLimits& limits = view.chart().limits[series];
      const Expected* expected = nullptr;
      // If several entries named the same series the last would win; a series no entry names must
      // have no limits set.
      for (const Expected& e : c.lines) expected = e.series == series ? &e : expected;
      ASSERT_EQ(limits.set, expected != nullptr);
      if (expected == nullptr) continue;
      for (int i = 0; i < 2; ++i) {
        const LimitLine& want = i == 0 ? expected->first : expected->second;
        EXPECT_FLOAT_EQ(limits.lines[i].level, want.level);
        EXPECT_EQ(limits.lines[i].rgb, want.rgb);
        EXPECT_EQ(limits.lines[i].penStyle, want.penStyle);
        EXPECT_EQ(limits.lines[i].on, want.on);
      }
    }
  }
}

// SeriesStep(0, 100, 10) gives 10 and SeriesStep(800, 1100, 10) gives 30. In every zoom case the
// step is the span divided by 6, rounded, and at least 1: 100 / 6 gives 17, 1000 / 6 gives 167 and
// 3 / 6 gives 1. Choice 3 keeps the base span.
TEST(TableTextsChart, StepsAndZoom) {
  EXPECT_FLOAT_EQ(SeriesStep(0, 100, 10), 10);
  EXPECT_FLOAT_EQ(SeriesStep(800, 1100, 10), 30);
  EXPECT_FLOAT_EQ(SeriesStep(0, 200, 10), 20);
  EXPECT_FLOAT_EQ(SeriesStep(0, 10000, 10), 1000);
  EXPECT_FLOAT_EQ(SeriesStep(0, 1234, 5), 245);  // 246.8 → 5 × T(49.36)
  EXPECT_FLOAT_EQ(SeriesStep(0, 0.5f, 5), 0.1f);

  struct Zoom {
    int base, choice, span, step;
  };
  const Zoom zooms[] = {{10, 0, 100, 17}, {10, 3, 10, 2},      {10, 4, 5, 1}, {10, 6, 1, 1},
                        {500, 6, 50, 8},  {500, 2, 1000, 167}, {15, 5, 3, 1}};
  for (const Zoom& z : zooms) {
    SCOPED_TRACE(testing::Message() << z.base << " choice " << z.choice);
    EXPECT_EQ(ZoomSpan(z.base, z.choice), std::make_pair(z.span, z.step));
  }
  EXPECT_FLOAT_EQ(ZoomHigh(100, 0), 100);
  EXPECT_FLOAT_EQ(ZoomHigh(120, 1), 100);
  EXPECT_FLOAT_EQ(ZoomHigh(100, 6), 6.25f);
}

// ---------------------------------------------------------------------------
// Texts

TEST(TableTextsTexts, ParameterRowsIdentityConditionAndSummary) {
  const SampleTable table =
      MakeTempHumTable(1, std::vector<float>(10, 20.0f), std::vector<float>(10, 50.0f));
  TableTexts view;
  view.showTable(Share(table));
  ASSERT_EQ(view.paramRows().size(), 15u);
  EXPECT_EQ(view.paramRows()[0], std::make_pair(std::string("仪器地址"), std::string("1")));
  EXPECT_EQ(view.paramRows()[2], std::make_pair(std::string("测量名称"), std::string("室内")));
  EXPECT_EQ(view.paramRows()[14].first, "有无湿度报警");
  EXPECT_EQ(view.identityText(), "编号:A123 测量名:室内 ");
  EXPECT_EQ(view.conditionText(), "所有");
  EXPECT_EQ(view.summary(), "编号:A123 测量名:室内  总记录数:10  查询条件:所有 记录数:10");

  Query query;
  query.kind = QueryKind::Dates;
  query.fromDate = query.toDate = kStart + 3600;
  // Both dates fall one hour after the start, inside the same day as every record, so all 10 stay
  // shown.
  view.query(query, kStart);
  EXPECT_EQ(
      view.summary(),
      "编号:A123 测量名:室内  总记录数:10  查询条件:日期从[2010-05-12]-[2010-05-12] 记录数:10");
  query.kind = QueryKind::Days;
  // Counting one day back from ten days after the start leaves every record out.
  view.query(query, int64_t(kStart) + 10 * 86400);
  EXPECT_EQ(view.conditionText(), "当前日期[2010-05-22],向前1天");
  EXPECT_EQ(view.shownCount(), 0);

  // A new table starts over with all records.
  view.showTable(Share(table));
  EXPECT_EQ(view.conditionText(), "所有");
  EXPECT_EQ(view.shownCount(), 10);
}

// The parameter rows follow the order the list shows; an order that is no
// permutation of the rows leaves the type's order, and a new table starts over.
TEST(TableTextsTexts, ParameterRowsInTheShownOrder) {
  const SampleTable table = MakeTempHumTable(1, {20.0f}, {50.0f});
  TableTexts view;
  view.showTable(Share(table));
  const auto typeOrder = view.paramRows();
  ASSERT_EQ(typeOrder.size(), 15u);
  std::vector<int> reversed(typeOrder.size());
  for (size_t i = 0; i < reversed.size(); ++i)
    reversed[i] = static_cast<int>(reversed.size() - 1 - i);
  view.setParamOrder(reversed);
  EXPECT_EQ(view.paramRows().front(), typeOrder.back());
  EXPECT_EQ(view.paramRows().back(), typeOrder.front());
  EXPECT_EQ(view.paramRows()[3], typeOrder[11]);

  std::vector<int> repeated = reversed;
  repeated[0] = repeated[1];
  std::vector<int> outside = reversed;
  outside[0] = 15;
  std::vector<int> negative = reversed;
  negative[14] = -1;
  const std::vector<int> invalid[] = {{}, {0, 1}, repeated, outside, negative};
  // Each loop sets the reversed order first. An invalid order (empty, too short, repeated, index
  // 15 or −1) then brings back the type's order rather than keeping the reversed one.
  for (const std::vector<int>& order : invalid) {
    view.setParamOrder(reversed);
    view.setParamOrder(order);
    EXPECT_EQ(view.paramRows(), typeOrder);
  }

  view.setParamOrder(reversed);
  view.showTable(Share(table));
  EXPECT_EQ(view.paramRows(), typeOrder);
}

// A table without records keeps the short headers and widths the columns are made
// with; the first table with records labels them with their units.
TEST(TableTextsTexts, EmptyTableShowsShortHeadersButNoRows) {
  TableTexts view;
  view.showTable(Share(MakeTable(6, MakeParams(0), {})));
  EXPECT_EQ(Headers(view), (std::vector<std::string>{"记录", "时间", "温度", "湿度", "露点", "气压",
                                                     "差压", "噪声(dB)", "流量"}));
  EXPECT_EQ(Widths(view), (std::vector<int>{50, 145, 75, 75, 75, 80, 75, 75, 80}));
  view.showTable(Share(MakeTable(11, MakeParams(0), {})));
  EXPECT_EQ(Headers(view),
            (std::vector<std::string>{"记录", "时间", "温度", "湿度", "露点", "CO2(PPM)"}));
  view.showTable(Share(MakeTable(11, MakeParams(1), {Row({20, 50})})));
  EXPECT_EQ(Headers(view)[5], "甲醛(mg/m3)");

  // An empty type 1 table has five columns, no shown rows and an empty chart, and its summary
  // counts 0 records.
  const SampleTable table = MakeTable(1, MakeParams(0), {});
  view.showTable(Share(table));
  EXPECT_EQ(view.columns().size(), 5u);
  EXPECT_EQ(view.shownCount(), 0);
  EXPECT_EQ(view.chart().pointCount, 0);
  EXPECT_TRUE(view.chart().times.empty());
  EXPECT_EQ(view.summary(), "编号:A123 测量名:室内  总记录数:0  查询条件:所有 记录数:0");
}

}  // namespace
}  // namespace quor
