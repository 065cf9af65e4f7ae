/*
 * Turns the 31-byte live reading into the live panel's texts, picking channels by the type's
 * channel mask and by the per-type queries of the device table. Several offsets are shared: the
 * gas word also carries pressure, and words 27 and 29 mean sound, flow, gas limit or wrap count
 * depending on the type. Alarm states compare values against limits rounded to whole numbers.
 */
#include "model/live_block.h"

#include "model/param_block.h"
#include "model/text_helpers.h"

namespace quor {
namespace {

float Scaled(int code, double scale) { return static_cast<float>(code / scale); }
// Codes are tenths of a degree above −40: 650 gives 25.0 ℃ and 0 gives −40 ℃.
float CodeToCelsius(int code) { return static_cast<float>(code / 10.0 - 40.0); }

// Value text, whole-number limit texts and the alarm states: low when the value
// is at or below the rounded low limit, high when at or above the rounded high one.
LiveChannelText ChannelWithLimits(float value, float low, float high) {
  const int lowLimit = RoundLimit(low);
  const int highLimit = RoundLimit(high);
  // Because the limits are rounded first, a low limit of 19.6 becomes 20, and a reading of 19.8
  // already sets the low alarm.
  return {FormatDecimals(1, value), Format("%d", lowLimit), Format("%d", highLimit),
          value <= static_cast<float>(lowLimit), value >= static_cast<float>(highLimit)};
}

std::string PressureText(float hPa, uint8_t unitByte, DeviceType type) {
  const PressureReading reading = ConvertPressure(hPa, PressureUnitCode(unitByte), type);
  return FormatDecimals(reading.decimals, reading.value);
}

}  // namespace

LiveTexts FormatLiveTexts(const LiveBlock& b, DeviceType type) {
  LiveTexts t;
  const uint8_t mask = GetChannelMask(type);
  const uint8_t units = b.u8(live::kUnitByte);
  const bool soundOnly = IsSoundLevelOnly(type);

  const uint32_t clock = b.u32(live::kClock);
  t.clock = KeepsLocalClockTime(type) ? FormatSeconds(clock)
                                      : FormatLocalTime(clock, "%Y-%m-%d %H:%M:%S");
  const int count = b.u16(live::kCount);
  const int wraps = b.u16(live::kWord29);
  // A ring logger that has wrapped 3 times and holds 120 records reads "3:120"; otherwise only the
  // count is shown.
  t.recordCount =
      HasRecordRing(type) && wraps != 0 ? Format("%d:%d", wraps, count) : Format("%d", count);
  t.externalProbe = HasExternalProbe(type) && b.u8(live::kExternalProbe) != 0;
  t.units = units;

  if (!soundOnly) {
    const bool fahrenheit = IsFahrenheit(units);
    // The limits convert like the reading, so Fahrenheit alarms compare in Fahrenheit.
    const auto display = [fahrenheit](int code) {
      const float celsius = CodeToCelsius(code);
      return fahrenheit ? ToFahrenheit(celsius) : celsius;
    };
    t.temperature =
        ChannelWithLimits(display(b.u16(live::kTemperature)), display(b.u16(live::kLowLimit)),
                          display(b.u16(live::kHighLimit)));
  }
  if (mask & kChHumidity) {
    t.humidity =
        ChannelWithLimits(Scaled(b.u16(live::kHumidity), 10), Scaled(b.u16(live::kLowHumLimit), 10),
                          Scaled(b.u16(live::kHighHumLimit), 10));
  }
  if (mask & kChPressure) t.pressure = PressureText(Scaled(b.u16(live::kGas), 10), units, type);

  const int gas = b.u16(live::kGas);
  const int gasLimit = b.u16(live::kWord27);
  if (mask & kChCo2) {
    // CO2 has only a high limit: the low text stays empty, and the alarm rises only when the value
    // exceeds the limit, not when it equals it.
    t.gas = {Format("%d", gas), {}, Format("%d", gasLimit), false, gasLimit < gas};
  } else if (mask & kChFormaldehyde) {
    t.gas = {FormatDecimals(2, Scaled(gas, 100)),
             {},
             FormatDecimals(2, Scaled(gasLimit, 100)),
             false,
             gasLimit < gas};
  }

  if (mask & kChDiffPressure) {  // with sound level and flow in the words after it
    const float kPa = Scaled(b.s16(live::kDiffPressure), 100);
    // Code 150 is 1.50 kPa, and times ten it is 15 hPa, the unit ConvertPressure takes.
    t.diffPressure = PressureText(static_cast<float>(kPa * 10.0), units, type);
    t.sound.value = FormatDecimals(1, Scaled(b.u16(live::kWord27), 10));
    const int flow = b.s16(live::kWord29);
    t.flow = (units & 0xC0) == 0 ? FormatDecimals(3, Scaled(flow, 1000)) : std::to_string(flow);
  }
  // Sound-only types read the temperature and limit words as tenths of a decibel.
  if (soundOnly) {
    t.sound =
        ChannelWithLimits(Scaled(b.u16(live::kTemperature), 10), Scaled(b.u16(live::kLowLimit), 10),
                          Scaled(b.u16(live::kHighLimit), 10));
  }
  if (HasSpeedAndWeighting(type)) {
    t.speed = b.u8(live::kLowHumLimit);
    t.weighting = b.u8(live::kLowHumLimit + 1);
  }
  return t;
}

}  // namespace quor
