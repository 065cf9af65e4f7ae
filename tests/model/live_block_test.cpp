/*
 * Checks FormatLiveTexts, which turns a LiveBlock's raw words into per-type display texts with
 * limits and alarm flags. BlockWith sets 16-bit words at given offsets, and the tests then set
 * unit bytes and read back the text for temperature, humidity, gas, pressure, sound, flow, record
 * count and clock. Types that lack a channel give empty text for it.
 */
#include "model/live_block.h"

#include <gtest/gtest.h>

#include "model_test_support.h"

namespace quor {
namespace {

// Words not listed keep the LiveBlock's default contents.
LiveBlock BlockWith(std::initializer_list<std::pair<size_t, uint16_t>> words) {
  LiveBlock b;
  for (const auto& [offset, value] : words) b.setU16(offset, value);
  return b;
}

TEST(LiveTexts, TemperatureValueLimitsAndAlarms) {
  // Temperature is tenths of a degree offset by 40, so code 600 gives 20.0 and code 0 gives -40.0.
  // Limits show as whole degrees. An alarm is raised when the code reaches or passes a raw limit,
  // equality included: code 500 against a low limit of 500 alarms. Unit nibble 1 converts value
  // and limits: code 400 shows "32.0", and the limits 300 and 1100 show 14 and 158.
  const struct {
    uint16_t code, low, high;
    uint8_t units;
    const char *value, *lowText, *highText;
    bool lowAlarm, highAlarm;
  } cases[] = {
      {0, 300, 1100, 0x00, "-40.0", "-10", "70", true, false},
      {1250, 300, 1100, 0x00, "85.0", "-10", "70", false, true},
      {400, 300, 1100, 0x01, "32.0", "14", "158", false, false},
      {600, 395, 704, 0x00, "20.0", "0", "30", false, false},
      {704, 395, 704, 0x00, "30.4", "0", "30", false, true},  // 30.4 at a limit shown as 30
      {395, 395, 704, 0x00, "-0.5", "0", "30", true, false},
      {500, 500, 900, 0x02, "10.0", "10", "50", true, false},  // nibble 2 is Celsius
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    LiveBlock b = BlockWith(
        {{live::kTemperature, c.code}, {live::kLowLimit, c.low}, {live::kHighLimit, c.high}});
    b.setU8(live::kUnitByte, c.units);
    const LiveTexts t = FormatLiveTexts(b, 1);
    EXPECT_EQ(t.temperature.value, c.value);
    EXPECT_EQ(t.temperature.low, c.lowText);
    EXPECT_EQ(t.temperature.high, c.highText);
    EXPECT_EQ(t.temperature.lowAlarm, c.lowAlarm);
    EXPECT_EQ(t.temperature.highAlarm, c.highAlarm);
    EXPECT_EQ(t.units, c.units);
  }
}

TEST(LiveTexts, HumidityOnlyWithHumidityChannel) {
  // Humidity is tenths of a percent (805 gives "80.5"), and its limits show whole (200 gives
  // "20"). Types 4 and 10 have no humidity, so their texts are empty.
  const LiveBlock b =
      BlockWith({{live::kHumidity, 805}, {live::kLowHumLimit, 200}, {live::kHighHumLimit, 800}});
  const LiveTexts t = FormatLiveTexts(b, 5);
  EXPECT_EQ(t.humidity.value, "80.5");
  EXPECT_EQ(t.humidity.low, "20");
  EXPECT_EQ(t.humidity.high, "80");
  EXPECT_TRUE(t.humidity.highAlarm);
  EXPECT_FALSE(t.humidity.lowAlarm);
  EXPECT_EQ(FormatLiveTexts(b, 4).humidity.value, "");
  EXPECT_EQ(FormatLiveTexts(b, 10).humidity.high, "");
}

TEST(LiveTexts, Gas) {
  // Type 8 shows gas as a whole number and type 11 in hundredths (9 gives "0.09"). The limit comes
  // from kWord27, and the alarm needs the value strictly above it. Type 1 shows nothing.
  const struct {
    DeviceType type;
    uint16_t value, limit;
    const char *valueText, *limitText;
    bool alarm;
  } cases[] = {
      {8, 1200, 1000, "1200", "1000", true}, {8, 1000, 1000, "1000", "1000", false},
      {11, 9, 8, "0.09", "0.08", true},      {11, 8, 8, "0.08", "0.08", false},
      {1, 1200, 1000, "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.value);
    const LiveTexts t =
        FormatLiveTexts(BlockWith({{live::kGas, c.value}, {live::kWord27, c.limit}}), c.type);
    EXPECT_EQ(t.gas.value, c.valueText);
    EXPECT_EQ(t.gas.high, c.limitText);
    EXPECT_EQ(t.gas.highAlarm, c.alarm);
    EXPECT_FALSE(t.gas.lowAlarm);
  }
}

TEST(LiveTexts, PressureUnits) {
  // Pressure is read from the gas word: 10132 tenths, 1013.2 hPa. It is converted by the unit bits
  // per type, as in ConvertPressure, and type 1 shows no pressure.
  const struct {
    DeviceType type;
    uint8_t units;
    const char* text;
  } cases[] = {
      {6, 0x00, "101.32"}, {6, 0x10, "14.695"}, {6, 0x20, "759.96"}, {6, 0x30, "1013.2"},
      {5, 0x20, "14.695"}, {5, 0x30, "1013.2"}, {5, 0x00, "1013.2"}, {1, 0x00, ""},
  };
  for (const auto& c : cases) {
    LiveBlock b = BlockWith({{live::kGas, 10132}});
    b.setU8(live::kUnitByte, c.units);
    EXPECT_EQ(FormatLiveTexts(b, c.type).pressure, c.text) << c.type << " " << int(c.units);
  }
}

TEST(LiveTexts, Type6DiffPressureSoundAndFlow) {
  // For type 6, a differential pressure of 1235 shows "12.35", or "123.5" with unit bits 0x30.
  // Flow is kWord29 read as signed and scaled by the unit byte: -25 shows "-25" with 0x40 and
  // "-0.025" with 0x00. Sound is kWord27 in tenths, with no low limit.
  const struct {
    uint8_t units;
    int16_t flow;
    const char *flowText, *diffText;
  } cases[] = {
      {0x40, -25, "-25", "12.35"},  // kPa
      {0x00, -25, "-0.025", "12.35"},
      {0x80, 1234, "1234", "12.35"},  // bit 7 alone also selects l/s text
      {0x30, 7, "0.007", "123.5"},    // hPa
  };
  for (const auto& c : cases) {
    LiveBlock b = BlockWith({{live::kDiffPressure, 1235},
                             {live::kWord27, 385},
                             {live::kWord29, static_cast<uint16_t>(c.flow)}});
    b.setU8(live::kUnitByte, c.units);
    const LiveTexts t = FormatLiveTexts(b, 6);
    EXPECT_EQ(t.flow, c.flowText);
    EXPECT_EQ(t.diffPressure, c.diffText);
    EXPECT_EQ(t.sound.value, "38.5");
    EXPECT_EQ(t.sound.low, "");
  }
  EXPECT_EQ(FormatLiveTexts(BlockWith({{live::kDiffPressure, 1235}}), 5).diffPressure, "");
}

TEST(LiveTexts, SoundLevelTypes) {
  // Types 7 and 9 show sound from the temperature word in tenths, without the temperature offset.
  // The limits round to whole numbers, so 855 shows "86". The byte at kLowHumLimit gives speed 1
  // for type 7 but 0 for type 9.
  LiveBlock b =
      BlockWith({{live::kTemperature, 855}, {live::kLowLimit, 300}, {live::kHighLimit, 855}});
  b.setU8(live::kLowHumLimit, 1);
  b.setU8(live::kLowHumLimit + 1, 0);
  for (DeviceType type : {7, 9}) {
    const LiveTexts t = FormatLiveTexts(b, type);
    EXPECT_EQ(t.sound.value, "85.5");
    EXPECT_EQ(t.sound.low, "30");
    EXPECT_EQ(t.sound.high, "86");
    EXPECT_FALSE(t.sound.highAlarm);  // 85.5 is below the rounded 86
    EXPECT_EQ(t.temperature.value, "");
    EXPECT_EQ(t.humidity.value, "");
  }
  EXPECT_EQ(FormatLiveTexts(b, 7).speed, 1);
  EXPECT_EQ(FormatLiveTexts(b, 9).speed, 0);
}

TEST(LiveTexts, RecordCountAndProbe) {
  // Type 2 puts a nonzero kWord29 before the count, giving "3:17", and reports the external probe.
  // Type 1 shows only the count and no probe.
  LiveBlock b = BlockWith({{live::kCount, 17}, {live::kWord29, 3}});
  b.setU8(live::kExternalProbe, 1);
  EXPECT_EQ(FormatLiveTexts(b, 2).recordCount, "3:17");
  EXPECT_TRUE(FormatLiveTexts(b, 2).externalProbe);
  EXPECT_EQ(FormatLiveTexts(b, 1).recordCount, "17");
  EXPECT_FALSE(FormatLiveTexts(b, 1).externalProbe);
  b.setU16(live::kWord29, 0);
  EXPECT_EQ(FormatLiveTexts(b, 2).recordCount, "17");
}

TEST(LiveTexts, ClockLocalOrLoggerTime) {
  // Types 2, 7, 8 and 11 show the logger's clock unshifted. The other types show it in local time,
  // which here is eight hours ahead.
  test::TzGuard zone("Asia/Shanghai");
  LiveBlock b;
  b.setU32(live::kClock, 1273658400);  // 2010-05-12 10:00:00 UTC
  for (DeviceType type : {2, 7, 8, 11}) {
    EXPECT_EQ(FormatLiveTexts(b, type).clock, "2010-05-12 10:00:00") << type;
  }
  for (DeviceType type : {1, 3, 4, 5, 6, 9, 10}) {
    EXPECT_EQ(FormatLiveTexts(b, type).clock, "2010-05-12 18:00:00") << type;
  }
}

}  // namespace
}  // namespace quor
