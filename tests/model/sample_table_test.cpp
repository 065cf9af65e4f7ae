/*
 * Checks how raw records become rows of a SampleTable. DecodeRecords lays out each type's record
 * as values at fixed positions. The row count is limited by the stored count, the type's capacity,
 * the whole records loaded and, for circular type 2, the effective count; type 6 also gets a flow
 * derived from differential pressure and AirDensity. RepairOutOfRange is compared with a plain
 * scan of its rules. GetRecordTime and recordTime are checked against start time, interval, time
 * zone and type-2 shifts, and a final test feeds random bytes to DecodeRecords.
 */
#include "model/sample_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace quor {
namespace {

// Quiet NaN, for values that must fail every range check.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A record set of `type` holding the given raw records, stored count and valid bytes.
RecordSet SetWithRecords(DeviceType type, const std::vector<std::vector<uint8_t>>& records) {
  // The header holds only the type's magic and the stored count; records are packed after it, and
  // validBytes ends right after the last one.
  RecordSet set;
  set.setMagic(GetFileMagic(type));
  ParamBlock p;
  p.setU16(param::kStoredCount, static_cast<uint16_t>(records.size()));
  set.setParams(p);
  size_t offset = RecordSet::kHeaderSize;
  for (const auto& rec : records) {
    std::copy(rec.begin(), rec.end(), set.bytes.begin() + offset);
    offset += rec.size();
  }
  set.validBytes = offset;
  return set;
}

TEST(UnpackTempHum, SplitsTwelveBitCodes) {
  const uint8_t a[] = {0xE8, 0xF4, 0x21};
  // Both codes are tenths: temperature code 488 gives 48.8 − 40 = 8.8, and humidity code 756 gives
  // 75.6. The expected values are computed in double and rounded to float, which the exact
  // comparison requires of the decoder as well.
  EXPECT_EQ(UnpackTempHum(a).temperature, static_cast<float>(488 / 10.0 - 40.0));
  EXPECT_NEAR(UnpackTempHum(a).temperature, 8.8f, 1e-5);
  EXPECT_EQ(UnpackTempHum(a).humidity, static_cast<float>(756 / 10.0));
  const uint8_t b[] = {0xFF, 0xFF, 0xFF};
  // All-ones bytes give the top 12-bit code, 4095: 409.5 − 40 = 369.5 for temperature and 409.5
  // for humidity.
  EXPECT_EQ(UnpackTempHum(b).temperature, 369.5f);
  EXPECT_EQ(UnpackTempHum(b).humidity, 409.5f);
  const uint8_t c[] = {0x00, 0x00, 0x00};
  EXPECT_EQ(UnpackTempHum(c).temperature, -40.0f);
  EXPECT_EQ(UnpackTempHum(c).humidity, 0.0f);
}

struct DecodeCase {
  DeviceType type;
  std::vector<uint8_t> record;
  std::vector<std::pair<int, float>> expected;  // position, value
};

TEST(DecodeRecords, LayoutsOfEveryType) {
  const float t = static_cast<float>(488 / 10.0 - 40.0);
  const float h = static_cast<float>(756 / 10.0);
  // Further codes are read little-endian. Type 4's 0x02D5 = 725 gives 32.5 °C, type 5's 0x2794 =
  // 10132 gives 1013.2, and type 11's 13 gives 0.13. Type 6's 0xFFCE is signed, so −50 gives −0.5.
  const DecodeCase cases[] = {
      {1, {0xE8, 0xF4, 0x21}, {{0, t}, {1, h}}},
      {2, {0xE8, 0xF4, 0x21}, {{0, t}, {1, h}}},
      {3, {0xE8, 0xF4, 0x21}, {{0, t}, {1, h}}},
      {4, {0xD5, 0x02}, {{0, static_cast<float>(725 / 10.0 - 40.0)}}},
      {10, {0xE8, 0x03}, {{0, 60.0f}}},
      {7, {0xC3, 0x01}, {{4, static_cast<float>(451 / 10.0)}}},
      {9, {0xFF, 0xFF}, {{4, 6553.5f}}},
      {5, {0xE8, 0xF4, 0x21, 0x94, 0x27}, {{0, t}, {1, h}, {2, 1013.2f}}},
      {8, {0xE8, 0xF4, 0x21, 0xB0, 0x04}, {{0, t}, {1, h}, {6, 1200.0f}}},
      {11, {0xE8, 0xF4, 0x21, 0x0D, 0x00}, {{0, t}, {1, h}, {6, static_cast<float>(13 / 100.0)}}},
      {6,
       {0xE8, 0xF4, 0x21, 0x94, 0x27, 0xCE, 0xFF, 0x7C, 0x01},
       {{0, t}, {1, h}, {2, 1013.2f}, {3, static_cast<float>(-50 / 100.0)}, {4, 38.0f}}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.type);
    // Two copies of the record check that the second row is read at the right offset too.
    const RecordSet set = SetWithRecords(c.type, {c.record, c.record});
    SampleTable table;
    DecodeRecords(c.type, set, table);
    ASSERT_EQ(table.recordCount(), 2);
    EXPECT_EQ(table.deviceType, c.type);
    // The table keeps a copy of the whole header.
    EXPECT_TRUE(std::equal(table.header.begin(), table.header.end(), set.bytes.begin()));
    for (const SampleRow& row : table.rows) {
      for (const auto& [pos, value] : c.expected) EXPECT_EQ(row.values[pos], value) << pos;
    }
  }
}

TEST(DecodeRecords, CountLimitedByCapacityAndLoadedRecords) {
  RecordSet set;
  ParamBlock p;
  // With 65535 stored and a full buffer, capacity is the only limit: 21336 records for type 1,
  // 14224 for type 6.
  p.setU16(param::kStoredCount, 65535);
  set.setParams(p);
  set.validBytes = RecordSet::kBufferSize;
  SampleTable table;
  DecodeRecords(1, set, table);
  EXPECT_EQ(table.recordCount(), 21336);
  DecodeRecords(6, set, table);
  EXPECT_EQ(table.recordCount(), 14224);

  set.validBytes = 96 + 10 * 3 + 2;  // ten whole records and part of one
  DecodeRecords(1, set, table);
  EXPECT_EQ(table.recordCount(), 10);
  // 50 bytes do not even cover the 96-byte header.
  set.validBytes = 50;
  DecodeRecords(1, set, table);
  EXPECT_EQ(table.recordCount(), 0);

  // A stored count of 0 decodes nothing, even with a full buffer.
  p.setU16(param::kStoredCount, 0);
  set.setParams(p);
  set.validBytes = RecordSet::kBufferSize;
  DecodeRecords(4, set, table);
  EXPECT_EQ(table.recordCount(), 0);
}

TEST(DecodeRecords, Type2CircularCount) {
  RecordSet set;
  ParamBlock p;
  p.setU16(param::kConfiguredCount, param::kCircular);
  p.setU16(param::kWord81, 4);
  p.setU16(param::kStoredCount, 10);
  set.setParams(p);
  // The loaded bytes cover type 2's capacity of 21378, so the effective count alone sets the 21346
  // rows.
  set.validBytes = 96 + 3 * 21378;
  SampleTable table;
  DecodeRecords(2, set, table);
  EXPECT_EQ(table.recordCount(), 21346);
  // table.params reads the block from the table's copy of the header.
  EXPECT_EQ(table.params().u16(param::kWord81), 4);
}

// Flow as the test expects it. The pressure at position 2 is divided by 10 for AirDensity, and x =
// differential pressure × 1.2 / density. The flow is a·x² + b·x + c in double, rounded to float;
// zero density gives x = 0, leaving c.
float ExpectedFlow(const SampleRow& row, float a, float b, float c) {
  const auto& v = row.values;
  const float rho = AirDensity(static_cast<float>(v[2] / 10.0), v[0], v[1]);
  const float x = rho == 0 ? 0.0f : static_cast<float>(v[3] * static_cast<double>(1.2f) / rho);
  return static_cast<float>(a * static_cast<double>(x) * x + b * static_cast<double>(x) + c);
}

TEST(DecodeRecords, Type6Flow) {
  RecordSet set = SetWithRecords(6, {{0xE8, 0xF4, 0x21, 0x94, 0x27, 0xF4, 0x01, 0x7C, 0x01},
                                     // 0.1 hPa: vapour pressure outweighs it, density 0
                                     {0xA8, 0x58, 0x21, 0x01, 0x00, 0xF4, 0x01, 0x7C, 0x01}});
  ParamBlock p = set.params();
  SetFlowCoefficients(p, 0.5f, -0.25f, 0.125f);
  set.setParams(p);
  SampleTable table;
  DecodeRecords(6, set, table);
  ASSERT_EQ(table.recordCount(), 2);
  const SampleRow& row = table.rows[0];
  // Exact equality, so the decoder must match this order and precision.
  EXPECT_EQ(row.values[kPosFlow], ExpectedFlow(row, 0.5f, -0.25f, 0.125f));
  // 5 kPa at about 1.25 kg/m3: x ≈ 4.8, flow ≈ 0.5x² − 0.25x + 0.125
  EXPECT_NEAR(row.values[kPosFlow], 10.4, 0.3);
  EXPECT_EQ(
      AirDensity(static_cast<float>(0.1 / 10.0), table.rows[1].values[0], table.rows[1].values[1]),
      0.0f);
  // With density 0, x is 0 and only c remains.
  EXPECT_EQ(table.rows[1].values[kPosFlow], 0.125f);
}

TEST(DerivedQuantities, DewPointAndAirDensity) {
  EXPECT_NEAR(DewPoint(20, 50), 9.27, 0.05);
  // At 100 % humidity the dew point equals the temperature.
  EXPECT_NEAR(DewPoint(30, 100), 30.0, 0.01);
  EXPECT_NEAR(AirDensity(101.325f, 20, 50), 1.199, 0.001);
  // Dry air at 0 °C and 101.325 kPa.
  EXPECT_NEAR(AirDensity(101.325f, 0, 0), 1.292, 0.001);
  // Humidity at or below zero, or NaN, has no dew point and gives NaN.
  EXPECT_TRUE(std::isnan(DewPoint(20, 0)));
  EXPECT_TRUE(std::isnan(DewPoint(20, -5)));
  EXPECT_TRUE(std::isnan(DewPoint(20, kNaN)));
  // No pressure, or a pressure the vapour pressure outweighs, gives density 0 rather than a
  // negative value.
  EXPECT_EQ(AirDensity(0, 20, 50), 0.0f);
  EXPECT_EQ(AirDensity(0.01f, 30, 50), 0.0f);
}

// The repair pass exactly as the scans describe it, for comparison.
void ReferenceRepair(std::vector<SampleRow>& rows, uint8_t mask) {
  // Bit 1 of the mask gates the temperature repair, bit 2 the humidity repair.
  const bool hasT = mask & 1, hasH = mask & 2;
  // Temperature is valid in (−40, 100] and humidity in [0, 100]. −40 is what code 0 decodes to,
  // and NaN fails every comparison, so both count as invalid.
  const auto inT = [](float v) { return v > -40.0f && v <= 100.0f; };
  const auto inH = [](float v) { return v >= 0.0f && v <= 100.0f; };
  const int n = static_cast<int>(rows.size());
  // The nearest qualifying row behind r first, then the nearest one ahead; −1 when no row
  // qualifies.
  const auto find = [&](int r, auto qualifies) {
    for (int j = r - 1; j >= 0; --j) {
      if (qualifies(rows[j])) return j;
    }
    for (int j = r + 1; j < n; ++j) {
      if (qualifies(rows[j])) return j;
    }
    return -1;
  };
  for (int r = 0; r < n; ++r) {
    auto& v = rows[r].values;
    // Rows are repaired in order and in place, so later backward scans see values already
    // repaired.
    if (hasT && !inT(v[0])) {
      const int j = find(
          r, [&](const SampleRow& c) { return inT(c.values[0]) && (!hasH || inT(c.values[1])); });
      if (j >= 0) v[0] = rows[j].values[0];
    }
    if (hasH && !inH(v[1])) {
      const int j = find(
          r, [&](const SampleRow& c) { return inH(c.values[1]) && (!hasT || inH(c.values[0])); });
      if (j >= 0) v[1] = rows[j].values[1];
    }
  }
}

bool SameRows(const std::vector<SampleRow>& a, const std::vector<SampleRow>& b) {
  // memcmp compares bit patterns, so a NaN left in place matches the same NaN, which == would
  // reject.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(SampleRow)) == 0;
}

SampleTable TableOf(DeviceType type, std::vector<SampleRow> rows) {
  SampleTable table;
  table.deviceType = type;
  table.rows = std::move(rows);
  return table;
}

SampleRow Row(float t, float h) {
  SampleRow row;
  // The five other values are fixed, so any write to them is caught.
  row.values = {t, h, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
  return row;
}

TEST(RepairOutOfRange, MatchesScansOnRandomTables) {
  // Values just inside and outside each range, the all-ones decode and, last, NaN.
  const float temps[] = {-40.0f, -39.9f, -10.0f, 0.0f, -0.1f, 25.0f, 100.0f, 100.1f, 369.5f, kNaN};
  // As humidities, −39.9 and −40 are both invalid, but as temperatures one passes and one fails,
  // which tests the donor rules that cross ranges.
  const float hums[] = {0.0f, -0.1f, 50.0f, 100.0f, 100.1f, 409.5f, -39.9f, -40.0f, kNaN};
  const struct {
    uint32_t seed;
    int rows;
    int invalidPercent;
    bool withNaN;
  } seeds[] = {{1, 1, 50, false},   {2, 2, 50, false},  {3, 10, 30, false},   {4, 50, 80, false},
               {5, 200, 95, false}, {6, 200, 10, true}, {7, 1000, 60, true},  {8, 37, 100, false},
               {9, 500, 99, true},  {10, 64, 0, false}, {11, 300, 70, false}, {12, 3, 100, true}};
  const DeviceType types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (const auto& s : seeds) {
    for (DeviceType type : types) {
      SCOPED_TRACE(testing::Message() << "seed " << s.seed << " type " << type);
      // Seed and type give each run its own reproducible rows.
      std::mt19937 rng(s.seed * 100 + type);
      std::uniform_int_distribution<int> percent(0, 99);
      std::vector<SampleRow> rows;
      for (int i = 0; i < s.rows; ++i) {
        // NaN is the last entry of each list, so leaving out one choice excludes it.
        const int tempChoices = s.withNaN ? 10 : 9;
        const int humChoices = s.withNaN ? 9 : 8;
        // With probability invalidPercent the value comes from the edge list, which mixes valid
        // and invalid values. Otherwise it is a valid temperature from 15.0 to 24.9 or a humidity
        // from 40.0 to 49.9.
        const float t = percent(rng) < s.invalidPercent
                            ? temps[rng() % tempChoices]
                            : 15.0f + static_cast<float>(rng() % 100) / 10;
        const float h = percent(rng) < s.invalidPercent
                            ? hums[rng() % humChoices]
                            : 40.0f + static_cast<float>(rng() % 100) / 10;
        rows.push_back(Row(t, h));
      }
      std::vector<SampleRow> expected = rows;
      ReferenceRepair(expected, GetChannelMask(type));
      SampleTable table = TableOf(type, rows);
      RepairOutOfRange(table, type, s.rows);
      EXPECT_TRUE(SameRows(table.rows, expected));
    }
  }
}

TEST(RepairOutOfRange, EdgeCases) {
  struct Case {
    const char* name;
    DeviceType type;
    std::vector<SampleRow> rows;
    std::vector<SampleRow> repaired;
  };
  // In FirstRowTakesForward, row 0 has nothing behind it and takes 22 and 52 from row 2, skipping
  // row 1, whose 369.5 fails both donor checks. Row 1 then takes 22 from the repaired row 0.
  const Case cases[] = {
      {"ThreeFFRecordTakesNearestBehind",
       1,
       {Row(20, 50), Row(21, 51), Row(369.5f, 409.5f), Row(22, 52)},
       {Row(20, 50), Row(21, 51), Row(21, 51), Row(22, 52)}},
      {"FirstRowTakesForward",
       1,
       {Row(-40, 409.5f), Row(369.5f, 60), Row(22, 52)},
       {Row(22, 52), Row(22, 60), Row(22, 52)}},
      {"ExactLimitsAreValid", 1, {Row(100, 0), Row(-39.9f, 100)}, {Row(100, 0), Row(-39.9f, 100)}},
      {"MinusFortyIsInvalid", 1, {Row(-40, 50), Row(30, 50)}, {Row(30, 50), Row(30, 50)}},
      {"HumidityNeedsCandidateAboveZeroDegrees",
       2,
       {Row(-10, 50), Row(-10, 150), Row(-10, 40)},
       {Row(-10, 50), Row(-10, 150), Row(-10, 40)}},
      {"NoValidTemperatureAnywhere",
       3,
       {Row(369.5f, 50), Row(-40, 50)},
       {Row(369.5f, 50), Row(-40, 50)}},
      {"TemperatureOnlyType", 4, {Row(120, 500), Row(30, 700)}, {Row(30, 500), Row(30, 700)}},
      {"SoundTypesRepairNothing", 7, {Row(120, 500), Row(30, 50)}, {Row(120, 500), Row(30, 50)}},
      {"BackwardScanSeesRepairedRows",
       1,
       // Row 0 is repaired from row 2 (forward); rows 1 and 3 then take the rows
       // behind them, row 1 the repaired row 0.
       {Row(200, 200), Row(200, 200), Row(30, 60), Row(200, 200)},
       {Row(30, 60), Row(30, 60), Row(30, 60), Row(30, 60)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleTable table = TableOf(c.type, c.rows);
    RepairOutOfRange(table, c.type, static_cast<int>(c.rows.size()));
    EXPECT_TRUE(SameRows(table.rows, c.repaired));
  }
}

TEST(RepairOutOfRange, OnlyFirstNRows) {
  SampleTable table = TableOf(1, {Row(30, 50), Row(200, 50), Row(200, 50)});
  // A count of 2 limits the pass to rows 0 and 1, so row 2 stays invalid.
  RepairOutOfRange(table, 1, 2);
  EXPECT_EQ(table.rows[1].values[0], 30.0f);
  EXPECT_EQ(table.rows[2].values[0], 200.0f);
  RepairOutOfRange(table, 1, 10);  // a count beyond the rows is cut to them
  EXPECT_EQ(table.rows[2].values[0], 30.0f);
}

ParamBlock TimeBlock(uint32_t start, uint8_t value, uint8_t unit) {
  ParamBlock p;
  p.setU32(param::kStartTime, start);
  p.setU8(param::kIntervalValue, value);
  p.setU8(param::kIntervalUnit, unit);
  return p;
}

TEST(GetRecordTime, StartPlusIndexTimesInterval) {
  const ParamBlock minutes = TimeBlock(1'600'000'000, 5, 1);
  EXPECT_EQ(GetRecordTime(minutes, 1, 0), 1'600'000'000);
  // Unit 1 is minutes: 10 records at 5 minutes add 3000 seconds.
  EXPECT_EQ(GetRecordTime(minutes, 1, 10), 1'600'003'000);
  // Unit 2 is hours: 3 × 2 h = 21600 s.
  EXPECT_EQ(GetRecordTime(TimeBlock(1000, 2, 2), 4, 3), 1000 + 3 * 7200);
  // Unit 0 is seconds: 2 × 30 = 60.
  EXPECT_EQ(GetRecordTime(TimeBlock(1000, 30, 0), 6, 2), 1060);
}

TEST(GetRecordTime, ATableOfJoinedRecordingsKeepsTheTimesOfItsRows) {
  SampleTable table;
  table.deviceType = 1;
  const ParamBlock minutes = TimeBlock(1'600'000'000, 5, 1);
  std::copy(minutes.bytes.begin(), minutes.bytes.end(),
            table.header.begin() + RecordSet::kParamsOffset);
  table.rows.resize(3);
  table.rows[1].time = 1'700'000'000;
  // Without own times, row 1 is the start plus one 5-minute step.
  EXPECT_EQ(table.recordTime(1), 1'600'000'300);  // from the parameters
  table.ownTimes = true;
  // With ownTimes set, the row's stored time wins.
  EXPECT_EQ(table.recordTime(1), 1'700'000'000);
}

TEST(GetRecordTime, TimeZoneOffsetOnlyForType2) {
  ParamBlock p = TimeBlock(1'600'000'000, 1, 1);
  // −480 minutes is kept as its 16-bit pattern and read back signed.
  p.setU16(param::kTimeZone, static_cast<uint16_t>(-480));
  // Type 2 adds the zone: one minute, then −480 × 60 = −28800 seconds.
  EXPECT_EQ(GetRecordTime(p, 2, 1), 1'600'000'000 + 60 - 480 * 60);
  EXPECT_EQ(GetRecordTime(p, 7, 1), 1'600'000'060);
  EXPECT_EQ(GetRecordTime(p, 8, 1), 1'600'000'060);
}

TEST(GetRecordTime, Type2CircularShiftsStart) {
  ParamBlock p = TimeBlock(1'600'000'000, 1, 0);
  p.setU16(param::kConfiguredCount, param::kCircular);
  p.setU16(param::kWord81, 1);
  p.setU16(param::kStoredCount, 10);
  // effective count 21346: k = 21378 − 21346 + 10 = 42
  EXPECT_EQ(GetRecordTime(p, 2, 0), 1'600'000'042);
  EXPECT_EQ(GetRecordTime(p, 2, 5), 1'600'000'047);
  EXPECT_EQ(GetRecordTime(p, 1, 0), 1'600'000'000);  // other types ignore the wraps
  p.setU16(param::kWord81, 3);
  // Three wraps: 3 × 21378 − 21346 + 10 = 42798 seconds after the start.
  EXPECT_EQ(GetRecordTime(p, 2, 0), 1'600'000'000 + 3 * 21378 - 21346 + 10);
  p.setU16(param::kWord81, 0);
  // With no wraps the start is not shifted.
  EXPECT_EQ(GetRecordTime(p, 2, 0), 1'600'000'000);
}

TEST(GetRecordTime, WrapsInThirtyTwoBits) {
  const ParamBlock p = TimeBlock(0xFFFFFFF0u, 1, 0);
  // 0xFFFFFFF0 read as a signed 32-bit time is −16.
  EXPECT_EQ(GetRecordTime(p, 1, 0), -16);
  // 32 one-second steps from −16 give 16, the sum wrapping in 32 bits.
  EXPECT_EQ(GetRecordTime(p, 1, 32), 16);
}

}  // namespace
}  // namespace quor

namespace quor {
namespace {

TEST(DecodeRecords, AnyBytesDecodeWithinLoadedRecords) {
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    // Types 0 and 12 lie outside 1 to 11, so decoding must stay in bounds for them too.
    const DeviceType type = static_cast<DeviceType>(round % 13);  // includes 0 and 12
    RecordSet set;
    for (uint8_t& b : set.bytes) b = static_cast<uint8_t>(rng());
    // Up to 99 bytes past the buffer, so validBytes can exceed it.
    set.validBytes = rng() % (RecordSet::kBufferSize + 100);
    SampleTable table;
    DecodeRecords(type, set, table);
    // Whatever the bytes, the count stays within every limit at once.
    EXPECT_LE(table.recordCount(), GetRecordCapacity(type));
    EXPECT_LE(table.recordCount(), set.completeRecords(type));
    EXPECT_LE(table.recordCount(), GetEffectiveRecordCount(set.params(), type));
  }
}

}  // namespace
}  // namespace quor
