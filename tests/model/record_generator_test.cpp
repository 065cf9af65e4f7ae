/*
 * Checks the record generator end to end. Generated sets of each type 1 to 11 are saved, loaded
 * and decoded back to their readings within half a code step. Their alarm flags must agree with
 * the decoded records, and their parameter block, capacity caps and seeding must behave as the
 * options ask. ChannelsOf turns a type's channel mask into the value positions and tolerances the
 * round trip compares. GenerateReading rebuilds any record's reading from its index and seed, so
 * no copy of the generated readings is kept.
 */
#include "sim/record_generator.h"

#include <gtest/gtest.h>

#include "model/sample_table.h"
#include "model_test_support.h"

namespace quor {
namespace {

// Largest decoding error of each held unit: half a code step and the float rounding.
struct Channel {
  // Index into a decoded row's values where this channel lands.
  int position;
  // Member of Reading holding the value that was encoded, so one loop can compare every channel.
  float Reading::*field;
  // Half a step plus a margin: 0.051 for tenths, 0.0051 for hundredths, 0.51 for whole units.
  double tolerance;
};

// Only channels in the type's mask are compared. The CO2 and formaldehyde bits both read the gas
// position, each with its own tolerance.
std::vector<Channel> ChannelsOf(DeviceType type) {
  std::vector<Channel> channels;
  const uint8_t mask = GetChannelMask(type);
  if (mask & kChTemperature) channels.push_back({kPosTemperature, &Reading::temperature, 0.051});
  if (mask & kChHumidity) channels.push_back({kPosHumidity, &Reading::humidity, 0.051});
  if (mask & kChPressure) channels.push_back({kPosPressure, &Reading::pressure, 0.051});
  if (mask & kChDiffPressure)
    channels.push_back({kPosDiffPressure, &Reading::diffPressure, 0.0051});
  if (mask & kChSound) channels.push_back({kPosSound, &Reading::sound, 0.051});
  if (mask & kChCo2) channels.push_back({kPosGas, &Reading::gas, 0.51});
  if (mask & kChFormaldehyde) channels.push_back({kPosGas, &Reading::gas, 0.0051});
  return channels;
}

TEST(RecordGenerator, SaveLoadDecodeGivesReadingsBackForEveryType) {
  test::ScratchDir dir;
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    GeneratorOptions options;
    options.type = type;
    options.records = 3000;
    // The same seed goes to GenerateReading below, which rebuilds the expected reading of any
    // record from it.
    options.seed = 40 + type;
    RecordSet set = GenerateRecordSet(options);
    EXPECT_EQ(set.magic(), GetFileMagic(type));
    // A 96-byte header plus whole records: type 1, with 3-byte records, gives 96 + 9000 = 9096.
    EXPECT_EQ(set.validBytes, 96u + 3000u * GetRecordSize(type));

    // One path serves every type; each save replaces the file the previous type left.
    const std::string path = dir.file("gen.QuorRec");
    ASSERT_TRUE(SaveRecordFile(path, set, type));
    RecordSet loaded;
    DeviceType loadedType = 0;
    // The load reads the type back from the file's magic, so a wrong magic shows up as a type
    // mismatch.
    ASSERT_TRUE(LoadRecordFile(path, loaded, loadedType));
    EXPECT_EQ(loadedType, type);
    SampleTable table;
    DecodeRecords(type, loaded, table);
    ASSERT_EQ(table.recordCount(), 3000);
    // Every seventh record is checked: indices 0, 7, …, 2996, or 429 records per type.
    for (int i = 0; i < table.recordCount(); i += 7) {
      const Reading reading = GenerateReading(type, i, options.seed);
      for (const Channel& ch : ChannelsOf(type)) {
        ASSERT_NEAR(table.rows[i].values[ch.position], reading.*ch.field, ch.tolerance)
            << "record " << i << " position " << ch.position;
      }
    }
  }
}

// The alarm flags of a generated set are those its decoded records raise against its
// limits: at or below the low limit, at or above the high limit.
TEST(RecordGenerator, AlarmFlagsFollowTheDecodedRecords) {
  // Types with temperature or sound limits, each run with three record counts so that both the
  // no-alarm and the both-alarms cases occur.
  for (DeviceType type : {1, 4, 5, 7, 8, 9, 11}) {
    for (int records : {10, 300, 3000}) {
      SCOPED_TRACE(testing::Message() << type << ":" << records);
      GeneratorOptions options;
      options.type = type;
      options.records = records;
      const RecordSet set = GenerateRecordSet(options);
      const ParamBlock p = set.params();
      SampleTable table;
      DecodeRecords(type, set, table);
      // Sound-only types hold their limits as u16 tenths of the sound value, so a raw 850 means
      // 85.0; the other types use the temperature limits from GetTempAlarmLimits.
      const bool sound = IsSoundLevelOnly(type);
      const int main = sound ? kPosSound : kPosTemperature;
      const float low = sound ? p.u16(param::kLowLimit) / 10.0f : GetTempAlarmLimits(p).low;
      const float high = sound ? p.u16(param::kHighLimit) / 10.0f : GetTempAlarmLimits(p).high;
      // Types with a gas limit check that limit instead, so only the others compare humidity
      // flags.
      const bool humidity = (GetChannelMask(type) & kChHumidity) && !HasGasLimit(type);
      // Low, high, low humidity and high humidity, in the order of the alarm bytes checked after
      // the loop.
      bool expected[4] = {};
      for (int i = 0; i < table.recordCount(); ++i) {
        const auto& v = table.rows[i].values;
        // A record at a limit has the limit's code; the next code is a tenth away.
        expected[0] |= v[main] <= low + 0.01f;
        expected[1] |= v[main] >= high - 0.01f;
        if (humidity) {
          expected[2] |= v[kPosHumidity] <= p.u16(param::kLowHumLimit) / 10.0f + 0.01f;
          expected[3] |= v[kPosHumidity] >= p.u16(param::kHighHumLimit) / 10.0f - 0.01f;
        }
      }
      // A flag must be set exactly when some record reached its limit, so both a missing flag and
      // a spurious one fail.
      EXPECT_EQ(p.u8(param::kLowAlarm) != 0, expected[0]);
      EXPECT_EQ(p.u8(param::kHighAlarm) != 0, expected[1]);
      if (humidity) {
        EXPECT_EQ(p.u8(param::kLowHumAlarm) != 0, expected[2]);
        EXPECT_EQ(p.u8(param::kHighHumAlarm) != 0, expected[3]);
      } else if (HasGasLimit(type)) {
        // The generator leaves the gas limit as MakeParamBlock writes it for the same options.
        EXPECT_EQ(p.u16(param::kGasLimit), MakeParamBlock(options).u16(param::kGasLimit));
      }
      // Two days of records swing through both limits; ten records near the mean do not.
      if (records == 3000) {
        EXPECT_TRUE(expected[0] && expected[1]);
      } else if (records == 10) {
        // Three hundred records are left unchecked either way.
        EXPECT_FALSE(expected[0] || expected[1]);
      }
    }
  }
}

// Reads back each setting MakeParamBlock writes for one set of options.
TEST(RecordGenerator, ParamBlockSettings) {
  GeneratorOptions options;
  options.type = 6;
  options.records = 500;
  options.intervalSeconds = 600;
  options.startTime = 1'700'000'000;
  options.seed = 1;
  const ParamBlock p = MakeParamBlock(options);
  EXPECT_EQ(p.instrumentNumber(), "QA0001");
  EXPECT_EQ(p.measurementName(), "仓库1");
  EXPECT_EQ(p.u8(param::kUnitByte), 0);
  EXPECT_EQ(p.u8(param::kStartMode), 1);
  EXPECT_EQ(p.u32(param::kStartTime), 1'700'000'000u);
  EXPECT_EQ(p.u16(param::kStoredCount), 500);
  EXPECT_EQ(GetIntervalSeconds(p), 600);
  // Unit 1 is minutes, as the record-time tests use it, so 600 seconds is held as 10 of them.
  EXPECT_EQ(p.u8(param::kIntervalUnit), 1);
  const TempAlarmLimits limits = GetTempAlarmLimits(p);
  EXPECT_LT(limits.low, limits.high);
  // Nonzero a and b keep the decoded flow dependent on the differential pressure.
  const FlowCoefficients k = GetFlowCoefficients(p);
  EXPECT_NE(k.a, 0.0f);
  EXPECT_NE(k.b, 0.0f);

  options.intervalSeconds = 7200;
  EXPECT_EQ(GetIntervalSeconds(MakeParamBlock(options)), 7200);
  // Ninety seconds is not a whole number of minutes, so this checks that such an interval still
  // comes back exact.
  options.intervalSeconds = 90;
  EXPECT_EQ(GetIntervalSeconds(MakeParamBlock(options)), 90);
}

TEST(RecordGenerator, CountsLimitedToCapacityAndCircularType2) {
  GeneratorOptions options;
  options.type = 4;
  options.records = 40000;
  // Type 4's capacity is 32512 records, so the 40000 requested are cut to it: 96 + 65024 = 65120
  // bytes.
  const RecordSet full = GenerateRecordSet(options);
  EXPECT_EQ(full.params().u16(param::kStoredCount), 32512);
  EXPECT_EQ(full.validBytes, 96u + 32512u * 2u);

  options.type = 2;
  options.records = 43;
  options.wraps = 5;
  // The wraps option makes a circular set, with the configured count set to kCircular and the
  // wraps held in kWord81. Its effective count of 21337 sets the length: 96 + 64011 = 64107 bytes.
  const RecordSet circular = GenerateRecordSet(options);
  const ParamBlock p = circular.params();
  EXPECT_EQ(p.u16(param::kConfiguredCount), param::kCircular);
  EXPECT_EQ(p.u16(param::kWord81), 5);
  EXPECT_EQ(GetEffectiveRecordCount(p, 2), 21337);
  EXPECT_EQ(circular.validBytes, 96u + 3u * 21337u);
}

TEST(RecordGenerator, SameSeedSameRecords) {
  GeneratorOptions options;
  options.type = 5;
  const RecordSet a = GenerateRecordSet(options);
  const RecordSet b = GenerateRecordSet(options);
  // Generation depends only on the options: the same options give identical bytes, and a new seed
  // changes them.
  EXPECT_EQ(a.bytes, b.bytes);
  options.seed = 2;
  EXPECT_NE(GenerateRecordSet(options).bytes, a.bytes);
}

TEST(RecordGenerator, EncodeClampsToFieldRange) {
  Reading r;
  r.temperature = 500;  // beyond the 12-bit code
  r.humidity = -5;
  uint8_t packed[3];
  EncodeRecord(1, r, packed);
  // 500 clamps to the top 12-bit code, 4095, which decodes as 409.5 − 40 = 369.5; −5 clamps to
  // code 0.
  EXPECT_EQ(UnpackTempHum(packed).temperature, 369.5f);
  EXPECT_EQ(UnpackTempHum(packed).humidity, 0.0f);

  r.diffPressure = -1000;  // kPa, beyond a signed 16-bit code
  r.temperature = -100;
  uint8_t rec6[9];
  EncodeRecord(6, r, rec6);
  // Bytes 5 and 6 of a type-6 record hold the differential pressure as a little-endian signed code
  // in hundredths of a kPa. So −1000 kPa, or −100000 codes, clamps to −32768.
  EXPECT_EQ(static_cast<int16_t>(rec6[5] | rec6[6] << 8), -32768);
  // −100 °C lies below the lowest code, which decodes as −40.
  EXPECT_EQ(UnpackTempHum(rec6).temperature, -40.0f);
}

}  // namespace
}  // namespace quor
