/*
 * Tests the parameter block: its raw byte and 16-bit accessors, its text fields, the interval,
 * alarm-limit and flow-coefficient codes, the record count, and the per-device-type text rows that
 * FormatParamTexts produces. Each test builds a fresh ParamBlock and sets only the bytes it needs
 * through the param offsets. It then reads the values back through the decoding helpers or checks
 * one formatted row. Rows that show a time pin the zone with TzGuard, so the expected texts are
 * UTC. A seeded byte stream checks that any block content formats to text that survives a
 * UTF-8/UTF-16 round trip.
 */
#include "model/param_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "model/text_helpers.h"
#include "model_test_support.h"

namespace quor {
namespace {

// "QA0001" takes six bytes, so offset +6 holds the terminating zero. The twelve-letter number is
// cut to ten bytes and writes no zero at all; the first name byte stays untouched.
TEST(ParamBlock, InstrumentNumberStopsAtZeroOrTenBytes) {
  ParamBlock p;
  p.setInstrumentNumber("QA0001");
  EXPECT_EQ(p.instrumentNumber(), "QA0001");
  EXPECT_EQ(p.u8(param::kInstrumentNumber + 6), 0);
  p.setInstrumentNumber("ABCDEFGHIJKL");
  EXPECT_EQ(p.instrumentNumber(), "ABCDEFGHIJ");
  EXPECT_EQ(p.u8(param::kMeasurementName), 0) << "must not spill into the name";
}

// Each byte becomes the character with the same code, so the two-byte UTF-8 form of é in the raw
// bytes reads back as two separate characters.
TEST(ParamBlock, InstrumentNumberHasOneCharacterPerByte) {
  ParamBlock p;
  const uint8_t raw[] = {0xE9, 'A', 0xC3, 0xA9, 0};
  std::copy(std::begin(raw), std::end(raw), p.bytes.begin() + param::kInstrumentNumber);
  EXPECT_EQ(p.instrumentNumber(), "\u00E9A\u00C3\u00A9");

  // Writing stores the low byte of each character and one zero after a shorter
  // number; the bytes after that zero keep their values.
  p.setInstrumentNumber("0123456789");
  // Only three bytes are written here, the two characters and one zero, so the '3' left by the
  // ten-digit number survives at +3 but is never read.
  p.setInstrumentNumber("\u00E9Z");
  EXPECT_EQ(p.u8(param::kInstrumentNumber), 0xE9);
  EXPECT_EQ(p.u8(param::kInstrumentNumber + 1), 'Z');
  EXPECT_EQ(p.u8(param::kInstrumentNumber + 2), 0);
  EXPECT_EQ(p.u8(param::kInstrumentNumber + 3), '3');
  EXPECT_EQ(p.instrumentNumber(), "\u00E9Z");
}

// The name is stored as 16-bit units: 仓 at +0, 库 at +2, '1' at +4 and a zero unit at +6.
TEST(ParamBlock, MeasurementNameIsUtf16) {
  ParamBlock p;
  p.setMeasurementName("仓库1");
  EXPECT_EQ(p.u16(param::kMeasurementName), 0x4ED3);  // 仓
  EXPECT_EQ(p.u16(param::kMeasurementName + 4), '1');
  EXPECT_EQ(p.u16(param::kMeasurementName + 6), 0);
  EXPECT_EQ(p.measurementName(), "仓库1");

  // Only 18 units fit, so the last two characters are dropped and no terminator is written inside
  // the field.
  p.setMeasurementName("一二三四五六七八九十一二三四五六七八九十");  // 20 characters
  EXPECT_EQ(p.measurementName(), "一二三四五六七八九十一二三四五六七八");
  EXPECT_EQ(p.u8(47), 0) << "must not spill past the 18 units";

  // A surrogate pair cut in half at the end is dropped.
  p.setMeasurementName(std::string(17, 'a') + "\xF0\x9F\x98\x80");
  EXPECT_EQ(p.measurementName(), std::string(17, 'a'));
}

// Seconds are value times the unit's size: 5 min is 300, 2 h is 7200, 255 h is 918000. Unit 3
// counts as plain seconds, like unit 0.
TEST(ParamBlock, IntervalSeconds) {
  const struct {
    uint8_t value, unit;
    int seconds;
  } cases[] = {{30, 0, 30}, {5, 1, 300}, {2, 2, 7200}, {7, 3, 7}, {255, 2, 918000}};
  for (const auto& c : cases) {
    ParamBlock p;
    p.setU8(param::kIntervalValue, c.value);
    p.setU8(param::kIntervalUnit, c.unit);
    EXPECT_EQ(GetIntervalSeconds(p), c.seconds);
  }
}

// Stored 300 and 1100 decode to -10 and 70 °C, and in Fahrenheit to -10×9/5+32 = 14 and 70×9/5+32
// = 158. 0x01 and 0x11 select Fahrenheit; 0x00 and 0x02 keep Celsius.
TEST(ParamBlock, TempAlarmLimits) {
  const struct {
    uint8_t unitByte;
    float low, high;
    int unitIndex;
  } cases[] = {{0x00, -10, 70, 0}, {0x01, 14, 158, 1}, {0x11, 14, 158, 1}, {0x02, -10, 70, 0}};
  for (const auto& c : cases) {
    ParamBlock p;
    p.setU16(param::kLowLimit, 300);
    p.setU16(param::kHighLimit, 1100);
    p.setU8(param::kUnitByte, c.unitByte);
    const TempAlarmLimits limits = GetTempAlarmLimits(p);
    EXPECT_FLOAT_EQ(limits.low, c.low);
    EXPECT_FLOAT_EQ(limits.high, c.high);
    EXPECT_EQ(limits.unitIndex, c.unitIndex);
  }
}

// The value is floor(x + 0.5), so -0.5 gives floor(0) = 0 and -0.6 gives floor(-0.1) = -1, not the
// round-half-away result.
TEST(ParamBlock, RoundLimitTakesFloorOfValuePlusHalf) {
  EXPECT_EQ(RoundLimit(-10.0f), -10);
  EXPECT_EQ(RoundLimit(25.5f), 26);
  EXPECT_EQ(RoundLimit(-0.5f), 0);
  EXPECT_EQ(RoundLimit(-0.6f), -1);
  EXPECT_EQ(RoundLimit(30.4f), 30);
}

// A is kWord81 read as signed 16-bit over 1000. B and C are 20-bit signed codes. Their low 16 bits
// come from kWord83 and kWord85, and their top four bits come from kFlowHigh's low and high
// halves. B = 0xFFFFF = -1, which gives -0.0001. C = 0x12345 over 1000.
TEST(FlowCoefficients, DecodesSignedCodes) {
  ParamBlock p;
  p.setU16(param::kWord81, static_cast<uint16_t>(-1500));
  p.setU16(param::kWord83, 0xFFFF);
  p.setU16(param::kWord85, 0x2345);
  p.setU8(param::kFlowHigh, 0x1F);  // B high 0xF (negative), C high 0x1
  const FlowCoefficients k = GetFlowCoefficients(p);
  EXPECT_EQ(k.a, -1.5f);
  EXPECT_EQ(k.b, static_cast<float>(-1 / 10000.0));
  EXPECT_EQ(k.c, static_cast<float>(0x12345 / 1000.0));

  // A top half of 8 sets the 20-bit sign bit, so C = 0x80000 - 0x100000 = -524288, read as
  // -524.288.
  p.setU8(param::kFlowHigh, 0x80);  // C = 0x80000 | low half: most negative 20-bit value
  p.setU16(param::kWord85, 0);
  EXPECT_EQ(GetFlowCoefficients(p).c, static_cast<float>(-524288 / 1000.0));
}

// A is multiplied by 1000, B by 10000 and C by 1000, and each product is truncated toward zero.
// -1.2345 × 1000 = -1234.5, which becomes -1234. C = 3250 has a zero top half, so kFlowHigh holds
// only B's 0xF.
TEST(FlowCoefficients, StoresTruncatedTwentyBitCodes) {
  ParamBlock p;
  SetFlowCoefficients(p, -1.2345f, -0.5f, 3.25f);
  EXPECT_EQ(p.s16(param::kWord81), -1234);   // truncated toward zero
  EXPECT_EQ(p.u16(param::kWord83), 0xEC78);  // -5000 in 20 bits: 0xFEC78
  EXPECT_EQ(p.u16(param::kWord85), 3250);
  EXPECT_EQ(p.u8(param::kFlowHigh), 0x0F);  // B high part below C's

  // C = -0.001 becomes code -1, which is 0xFFFFF in 20 bits. It splits into a low word of 0xFFFF
  // and a top half of 0xF, and reads back exactly as -0.001f.
  SetFlowCoefficients(p, 0, 9.9999f, -0.001f);
  const int bCode = p.u16(param::kWord83) | (p.u8(param::kFlowHigh) & 0x0F) << 16;
  EXPECT_EQ(bCode, 99998);  // 9.9999f lies just below 9.9999
  EXPECT_EQ(p.u16(param::kWord85), 0xFFFF);
  EXPECT_EQ(p.u8(param::kFlowHigh) >> 4, 0xF);
  const FlowCoefficients k = GetFlowCoefficients(p);
  EXPECT_EQ(k.b, static_cast<float>(99998 / 10000.0));
  EXPECT_EQ(k.c, -0.001f);

  // Out-of-range values keep their low bits and never fail.
  SetFlowCoefficients(p, 1e30f, std::numeric_limits<float>::quiet_NaN(), -1e30f);
  EXPECT_EQ(p.u16(param::kWord83), 0);
}

// For type 2 with 65535 configured and a nonzero wrap count, the cases give 21336 plus the stored
// count folded into 1..42: 42 and 84 add 42, 1 and 43 add 1, and 0 adds nothing. Zero wraps,
// another configured count or another type return the stored count unchanged.
TEST(EffectiveRecordCount, CircularRecordingOfTypeTwo) {
  const struct {
    DeviceType type;
    uint16_t configured, wraps, stored;
    int expected;
  } cases[] = {
      {2, 65535, 3, 42, 21378}, {2, 65535, 3, 0, 21336},  {2, 65535, 1, 1, 21337},
      {2, 65535, 2, 84, 21378}, {2, 65535, 1, 43, 21337}, {2, 65535, 0, 500, 500},
      {2, 1000, 3, 42, 42},     {1, 65535, 3, 42, 42},    {6, 65535, 3, 65535, 65535},
  };
  for (const auto& c : cases) {
    ParamBlock p;
    p.setU16(param::kConfiguredCount, c.configured);
    p.setU16(param::kWord81, c.wraps);
    p.setU16(param::kStoredCount, c.stored);
    EXPECT_EQ(GetEffectiveRecordCount(p, c.type), c.expected)
        << c.type << " " << c.configured << " " << c.wraps << " " << c.stored;
  }
}

// One row check: a gtest name, the device type, a setup that writes the block, the row index and
// its expected text.
struct RowCase {
  const char* name;
  DeviceType type;
  std::function<void(ParamBlock&)> setup;
  int row;
  const char* text;
};

class ParamTextsTest : public testing::TestWithParam<RowCase> {};

TEST_P(ParamTextsTest, Row) {
  // Time rows format in the process zone, so UTC fixes their expected texts.
  test::TzGuard zone("UTC");
  const RowCase& c = GetParam();
  ParamBlock p;
  c.setup(p);
  EXPECT_EQ(FormatParamTexts(p, c.type).text[c.row], c.text);
}

// Shorter form for the many one-byte setups in the table below.
void Set8(ParamBlock& p, size_t offset, uint8_t v) { p.setU8(offset, v); }

// Setting time 1273658400 is 2010-05-12 10:00:00 UTC. Address 255 means not set and shows empty,
// while 0 shows "0".
const RowCase kRowCases[] = {
    {"AddressNotSet", 1, [](ParamBlock& p) { Set8(p, param::kAddress, 255); }, 0, ""},
    {"AddressZero", 1, [](ParamBlock& p) { Set8(p, param::kAddress, 0); }, 0, "0"},
    {"AddressValue", 7, [](ParamBlock& p) { Set8(p, param::kAddress, 17); }, 0, "17"},
    {"NumberOfTenBytes", 1, [](ParamBlock& p) { p.setInstrumentNumber("0123456789"); }, 1,
     "0123456789"},
    {"Name", 1, [](ParamBlock& p) { p.setMeasurementName("仓库1"); }, 2, "仓库1"},
    {"Firmware", 10, [](ParamBlock& p) { p.setU16(param::kWord83, 0x0102); }, 3, "V1.2"},
    {"FirmwareOnlyType10", 4, [](ParamBlock& p) { p.setU16(param::kWord83, 0x0102); }, 3, ""},
    {"SettingTime", 1, [](ParamBlock& p) { p.setU32(param::kSettingTime, 1273658400); }, 4,
     "2010-05-12 10:00:00"},
    {"SettingTimeType2AddsZone", 2,
     [](ParamBlock& p) {
       // For type 2 the stored minutes are added: -480 min moves 10:00 back to 02:00.
       p.setU32(param::kSettingTime, 1273658400);
       p.setU16(param::kTimeZone, static_cast<uint16_t>(-480));
     },
     4, "2010-05-12 02:00:00"},
    {"SettingTimeZoneIgnoredType7", 7,
     [](ParamBlock& p) {
       // The same bytes under type 7 ignore the zone and show 10:00.
       p.setU32(param::kSettingTime, 1273658400);
       p.setU16(param::kTimeZone, static_cast<uint16_t>(-480));
     },
     4, "2010-05-12 10:00:00"},
    {"Circular", 2, [](ParamBlock& p) { p.setU16(param::kConfiguredCount, 65535); }, 5, "循环记录"},
    {"ConfiguredCountOtherType", 1, [](ParamBlock& p) { p.setU16(param::kConfiguredCount, 65535); },
     5, "65535"},
    {"IntervalMinutes", 1,
     [](ParamBlock& p) {
       // Value 5 with unit 1 shows "5 min", as in IntervalSeconds where this pair gives 300 s.
       Set8(p, param::kIntervalValue, 5);
       Set8(p, param::kIntervalUnit, 1);
     },
     6, "5 min"},
    {"IntervalUnitModulo", 1,
     [](ParamBlock& p) {
       // Unit 5 shows as hours. With unit 3 acting as seconds, the unit behaves as taken modulo 3.
       Set8(p, param::kIntervalValue, 2);
       Set8(p, param::kIntervalUnit, 5);
     },
     6, "2 hour"},
    {"LedEvery30", 1, [](ParamBlock& p) { Set8(p, param::kLedFlash, 30); }, 7, "每隔30s"},
    {"LedOnMeasure", 4, [](ParamBlock& p) { Set8(p, param::kLedFlash, 1); }, 7, "检测时闪"},
    {"LedUnknown", 1, [](ParamBlock& p) { Set8(p, param::kLedFlash, 15); }, 7, ""},
    {"StartImmediate", 1, [](ParamBlock& p) { Set8(p, param::kStartMode, 2); }, 8, "立即测量"},
    {"StartManual", 1, [](ParamBlock& p) { Set8(p, param::kStartMode, 0); }, 8, "手动测量"},
    {"StartDelayType10", 10,
     [](ParamBlock& p) {
       // Under type 10, mode 1 shows the immediate-start text plus a delay in minutes read from
       // kWord81: 300 s is shown as 5.
       Set8(p, param::kStartMode, 1);
       p.setU16(param::kWord81, 300);
     },
     8, "立即测量 5 Min."},
    {"StartModeTwoType10IsManual", 10, [](ParamBlock& p) { Set8(p, param::kStartMode, 2); }, 8,
     "手动测量 0 Min."},
    {"TempLimitsCelsius", 1,
     [](ParamBlock& p) {
       // Decodes as in TempAlarmLimits: -10 and 70 °C, with each limit rounded by RoundLimit.
       p.setU16(param::kLowLimit, 300);
       p.setU16(param::kHighLimit, 1100);
     },
     9, "L:-10 H:70 ℃"},
    {"TempLimitsFahrenheit", 1,
     [](ParamBlock& p) {
       p.setU16(param::kLowLimit, 300);
       p.setU16(param::kHighLimit, 1100);
       // 0x11 selects Fahrenheit, so the same codes show 14 and 158.
       Set8(p, param::kUnitByte, 0x11);
     },
     9, "L:14 H:158 ℉"},
    {"TempLimitsRoundHalfUp", 1,
     [](ParamBlock& p) {
       p.setU16(param::kLowLimit, 395);   // -0.5
       p.setU16(param::kHighLimit, 655);  // 25.5
     },
     9, "L:0 H:26 ℃"},
    {"HumLimits", 1,
     [](ParamBlock& p) {
       // Humidity is in tenths, rounded half up: 20.5 gives 21 and 80.4 gives 80.
       p.setU16(param::kLowHumLimit, 205);
       p.setU16(param::kHighHumLimit, 804);
     },
     10, "L:21 H:80 %RH"},
    {"SoundLimits", 9,
     [](ParamBlock& p) {
       // Sound is in tenths too: 30.0 gives 30 and 85.5 rounds up to 86.
       p.setU16(param::kLowLimit, 300);
       p.setU16(param::kHighLimit, 855);
     },
     11, "L:30 H:86 dB"},
    {"Co2Limit", 8, [](ParamBlock& p) { p.setU16(param::kGasLimit, 1000); }, 12, "1000 ppm"},
    {"FormaldehydeLimit", 11, [](ParamBlock& p) { p.setU16(param::kGasLimit, 8); }, 13,
     "0.08 mg/m3"},
    {"IndicationFast", 1, [](ParamBlock& p) { Set8(p, param::kAlarmIndication, 2); }, 14, "快闪"},
    {"IndicationUnknown", 1, [](ParamBlock& p) { Set8(p, param::kAlarmIndication, 3); }, 14, ""},
    {"SpeedSlow", 7, [](ParamBlock& p) { Set8(p, param::kUnitByte, 4); }, 15, "慢速"},
    {"SpeedFast", 7, [](ParamBlock& p) { Set8(p, param::kUnitByte, 0); }, 15, "快速"},
    {"WeightingC", 7, [](ParamBlock& p) { Set8(p, param::kLowHumLimit, 1); }, 16, "C级"},
    {"WeightingA", 7, [](ParamBlock& p) { Set8(p, param::kLowHumLimit, 0); }, 16, "A级"},
    {"NoStartTime", 1, [](ParamBlock&) {}, 17, ""},
    {"StartTimeType2", 2,
     [](ParamBlock& p) {
       // The start time adds the +60 minute zone for type 2, so 10:00 UTC shows as 11:00.
       p.setU32(param::kStartTime, 1273658400);
       p.setU16(param::kTimeZone, 60);
     },
     17, "2010-05-12 11:00:00"},
    {"CircularCount", 2,
     [](ParamBlock& p) {
       // A circular record with wraps shows the effective count, then the wrap and stored numbers:
       // 21378(2:84).
       p.setU16(param::kConfiguredCount, 65535);
       p.setU16(param::kWord81, 2);
       p.setU16(param::kStoredCount, 84);
     },
     18, "21378(2:84)"},
    {"CircularWithoutWraps", 2,
     [](ParamBlock& p) {
       // With zero wraps only the stored count is shown.
       p.setU16(param::kConfiguredCount, 65535);
       p.setU16(param::kStoredCount, 84);
     },
     18, "84"},
    {"TempAlarms", 1,
     [](ParamBlock& p) {
       // Each raised alarm adds its word and a trailing space, so two alarms end with a space.
       Set8(p, param::kLowAlarm, 1);
       Set8(p, param::kHighAlarm, 1);
     },
     19, "低温 高温 "},
    {"HighHumAlarm", 1, [](ParamBlock& p) { Set8(p, param::kHighHumAlarm, 1); }, 20, "高湿 "},
    {"NoHumAlarm", 1, [](ParamBlock&) {}, 20, ""},
    {"SoundAlarm", 7, [](ParamBlock& p) { Set8(p, param::kLowAlarm, 1); }, 21, "低噪 "},
    {"Co2AlarmRowEmpty", 8, [](ParamBlock& p) { p.setU16(param::kGasLimit, 1000); }, 22, ""},
    {"FlowA", 6, [](ParamBlock& p) { p.setU16(param::kWord81, static_cast<uint16_t>(-1500)); }, 24,
     "-1.5"},
    {"FlowB", 6,
     [](ParamBlock& p) {
       // B = 0xFFFFF, which is -1 and shows as -0.0001.
       p.setU16(param::kWord83, 0xFFFF);
       Set8(p, param::kFlowHigh, 0x0F);
     },
     25, "-0.0001"},
    {"FlowC", 6, [](ParamBlock& p) { p.setU16(param::kWord85, 2500); }, 26, "2.5"},
    {"FlowRowsOnlyType6", 1, [](ParamBlock& p) { p.setU16(param::kWord85, 2500); }, 26, ""},
    {"RowNotShownIsEmpty", 4, [](ParamBlock& p) { p.setU16(param::kHighHumLimit, 800); }, 10, ""},
};

// Each instance is named after its case, so a failure names the row scenario.
INSTANTIATE_TEST_SUITE_P(Rows, ParamTextsTest, testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Types with no list of their own, 12 and -3 here, fall back to type 1's rows. Type 0 shows no
// rows at all. Type 8 ends at row 22 and type 11 at row 23.
TEST(ParamTexts, RowsPerType) {
  const std::vector<int> rowsOf1 = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 14, 17, 18, 19, 20};
  auto rows = [](DeviceType t) {
    const auto span = ParamRowsForType(t);
    return std::vector<int>(span.begin(), span.end());
  };
  EXPECT_EQ(rows(1), rowsOf1);
  EXPECT_EQ(rows(2), rowsOf1);
  EXPECT_EQ(rows(12), rowsOf1);
  EXPECT_EQ(rows(-3), rowsOf1);
  EXPECT_TRUE(rows(0).empty());
  EXPECT_EQ(rows(3), rows(5));
  EXPECT_EQ(rows(6), (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9, 10, 17, 18, 19, 20, 24, 25, 26}));
  EXPECT_EQ(rows(7), (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 11, 15, 16, 17, 18, 21}));
  EXPECT_EQ(rows(8).back(), 22);
  EXPECT_EQ(rows(10), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 17, 18, 19}));
  EXPECT_EQ(rows(11).back(), 23);
}

// Filling every byte with 0x31 makes most fields nonzero. LED 5 and indication 1 are set because
// values like 15 and 3 format as empty, as the LedUnknown and IndicationUnknown rows show. Rows 22
// and 23 stay empty even where listed.
TEST(ParamTexts, OnlyShownRowsHaveText) {
  test::TzGuard zone("UTC");
  ParamBlock p;
  std::fill(p.bytes.begin(), p.bytes.end(), 0x31);
  p.setU8(param::kLedFlash, 5);
  p.setU8(param::kAlarmIndication, 1);
  for (DeviceType type = 0; type <= 12; ++type) {
    const ParamTexts texts = FormatParamTexts(p, type);
    const auto shown = ParamRowsForType(type);
    for (int row = 0; row < kParamRowCount; ++row) {
      const bool isShown = std::find(shown.begin(), shown.end(), row) != shown.end();
      if (!isShown || row == 22 || row == 23) {
        EXPECT_EQ(texts.text[row], "") << "type " << type << " row " << row;
      } else {
        EXPECT_NE(texts.text[row], "") << "type " << type << " row " << row;
      }
    }
  }
}

// An index outside 0..26, such as 27 or -1, yields an empty label rather than failing.
TEST(ParamTexts, Labels) {
  EXPECT_STREQ(ParamLabel(0), "仪器地址");
  EXPECT_STREQ(ParamLabel(18), "实际记录数");
  EXPECT_STREQ(ParamLabel(26), "流量计算参数3");
  EXPECT_STREQ(ParamLabel(27), "");
  EXPECT_STREQ(ParamLabel(-1), "");
}

}  // namespace
}  // namespace quor

namespace quor {
namespace {

// The bytes come from a seeded linear congruential generator, so every run checks the same 200
// blocks. Types cycle through 0..12, and any text the UTF-8/UTF-16 round trip would alter fails.
TEST(ParamTexts, AnyBytesGiveValidUtf8) {
  test::TzGuard zone("UTC");
  uint32_t state = 12345;
  for (int round = 0; round < 200; ++round) {
    ParamBlock p;
    for (uint8_t& b : p.bytes) {
      // The multiply and add wrap modulo 2^32 in uint32_t, and the top eight bits of the state
      // become each byte.
      state = state * 1664525 + 1013904223;
      b = static_cast<uint8_t>(state >> 24);
    }
    const DeviceType type = round % 13;
    const ParamTexts texts = FormatParamTexts(p, type);
    for (int row = 0; row < kParamRowCount; ++row) {
      const std::string& text = texts.text[row];
      EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text) << "row " << row;
    }
  }
}

}  // namespace
// The largest unit that divides the seconds exactly wins, provided the value fits in one byte. 90
// s is not whole minutes, so it stays 90 s. 5400 s is 90 min, not 1.5 h. 256 s fits no unit, and
// zero or negative seconds have no code. Each code read back through GetIntervalSeconds must give
// the original seconds.
TEST(ParamBlock, IntervalsEncodeInTheLargestExactUnit) {
  const struct {
    int seconds;
    std::optional<std::pair<int, int>> code;  // value, unit
  } cases[] = {
      {1, {{1, 0}}},
      {59, {{59, 0}}},
      {60, {{1, 1}}},
      {90, {{90, 0}}},
      {255, {{255, 0}}},
      {256, std::nullopt},
      {300, {{5, 1}}},
      {3600, {{1, 2}}},
      {5400, {{90, 1}}},
      {255 * 3600, {{255, 2}}},
      {256 * 3600, std::nullopt},
      {0, std::nullopt},
      {-60, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<IntervalCode> code = EncodeInterval(c.seconds);
    ASSERT_EQ(code.has_value(), c.code.has_value()) << c.seconds;
    if (!code) continue;
    EXPECT_EQ(code->value, c.code->first) << c.seconds;
    EXPECT_EQ(code->unit, c.code->second) << c.seconds;
    ParamBlock p;
    p.setU8(param::kIntervalValue, code->value);
    p.setU8(param::kIntervalUnit, code->unit);
    EXPECT_EQ(GetIntervalSeconds(p), c.seconds);
  }
}

}  // namespace quor
