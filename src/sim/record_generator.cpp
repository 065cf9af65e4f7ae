/*
 * Produces synthetic logger data. GenerateReading gives smooth daily and weekly curves plus noise,
 * EncodeRecord turns a reading into the type's record bytes through Code, and NoteAlarms raises
 * the block's alarm flags as each record is written. GenerateRecordSet ties these together around
 * a parameter block from MakeParamBlock. The noise depends only on seed, index and channel, so a
 * seed repeats its readings.
 */
#include "sim/record_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/text_helpers.h"

namespace quor {
namespace {

// Stores an interval as the value and unit the logger understands; one that no unit
// holds exactly becomes 1 to 255 seconds.
void SetInterval(ParamBlock& p, int seconds) {
  // An interval with no exact code is kept as seconds with unit 0, clamped to 1..255: if 1000 has
  // no code it is stored as 255, and 0 as 1.
  const IntervalCode code = EncodeInterval(seconds).value_or(
      IntervalCode{static_cast<uint8_t>(std::clamp(seconds, 1, 255)), 0});
  p.setU8(param::kIntervalValue, code.value);
  p.setU8(param::kIntervalUnit, code.unit);
}

// Low byte first, then the next eight bits. A negative code keeps its two's complement bytes, so
// −1 is written as FF FF.
void PutU16(uint8_t* out, int code) {
  out[0] = static_cast<uint8_t>(code);
  out[1] = static_cast<uint8_t>(code >> 8);
}

// Temperature and humidity share three bytes as 12-bit codes; the one-channel types
// hold a 16-bit code.
int TemperatureCode(const Reading& r, int high) { return Code(r.temperature, 10, 40, 0, high); }
// Humidity codes are tenths of a percent: 55 % gives 550.
int HumidityCode(const Reading& r) { return Code(r.humidity, 10, 0, 0, 0xFFF); }

// The code of a record's first channel: sound level for the sound level loggers, else
// temperature.
int MainCode(DeviceType type, const Reading& r) {
  if (IsSoundLevelOnly(type)) return Code(r.sound, 10, 0, 0, 0xFFFF);
  // Temperature codes are tenths of a degree offset by 40 °C, so 20 °C gives 600 and the limits
  // 550 and 650 mean 15 and 25 °C. Word-layout types get the 16-bit range, the others 12 bits.
  return TemperatureCode(r, GetRecordLayout(type) == RecordLayout::Word ? 0xFFFF : 0xFFF);
}

void PutTempHum(uint8_t* out, const Reading& r) {
  // Three bytes hold two 12-bit codes: the low byte of each, then temperature bits 8–11 in the low
  // nibble and humidity bits 8–11 in the high nibble. The codes 600 (0x258) and 550 (0x226) give
  // 58 26 22 in hex.
  const int t = TemperatureCode(r, 0xFFF);
  const int h = HumidityCode(r);
  out[0] = static_cast<uint8_t>(t);
  out[1] = static_cast<uint8_t>(h);
  out[2] = static_cast<uint8_t>((t >> 8) | (h >> 8) << 4);
}

// Deterministic noise in [-1, 1] from the seed, a record index and a channel.
double Noise(uint32_t seed, int index, int channel) {
  // The seed fills the upper half and the index the lower, and the channel is XORed into the top
  // byte, so each channel gets its own stream.
  uint64_t x = (static_cast<uint64_t>(seed) << 32) ^ static_cast<uint32_t>(index) ^
               (static_cast<uint64_t>(channel) << 56);
  // Rounds of shift-and-multiply spread every input bit over the whole word.
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  // The top 53 bits divided by 2^52 lie in [0, 2), so subtracting 1 gives [−1, 1).
  return static_cast<double>(x >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}

}  // namespace

int Code(double value, double scale, double offset, int low, int high) {
  // −45 °C as a temperature code is (−45 + 40) × 10 = −50, clamped to 0. NaN stays NaN through
  // rounding and clamping, so it is mapped to low first.
  const double code = std::round((value + offset) * scale);
  if (std::isnan(code)) return low;
  return static_cast<int>(std::clamp(code, static_cast<double>(low), static_cast<double>(high)));
}

ParamBlock MakeParamBlock(const GeneratorOptions& o) {
  const DeviceType type = o.type;
  ParamBlock p;
  p.setU8(param::kAddress, 1);
  // Seed 1 gives instrument number QA0001.
  p.setInstrumentNumber(Format("QA%04u", o.seed % 10000));
  p.setMeasurementName(Format("仓库%u", o.seed % 100));
  // Circular recording needs a type with a record ring and a positive wrap count. Then up to 65535
  // records are stored, and the configured count holds the circular marker. Otherwise the count is
  // capped at the type's capacity and configured as at least 1, even for zero records.
  const bool circular = HasRecordRing(type) && o.wraps > 0;
  const int stored = std::clamp(o.records, 0, circular ? 65535 : GetRecordCapacity(type));
  p.setU16(param::kConfiguredCount,
           circular ? param::kCircular : static_cast<uint16_t>(std::max(stored, 1)));
  SetInterval(p, o.intervalSeconds);
  p.setU8(param::kLedFlash, 10);
  p.setU8(param::kUnitByte, 0);
  if (IsSoundLevelOnly(type)) {
    p.setU16(param::kLowLimit, 380);   // 38 dB
    p.setU16(param::kHighLimit, 520);  // 52 dB
  } else {
    p.setU16(param::kLowLimit, 550);      // 15 °C
    p.setU16(param::kHighLimit, 650);     // 25 °C
    p.setU16(param::kLowHumLimit, 450);   // 45 %
    p.setU16(param::kHighHumLimit, 650);  // 65 %
  }
  p.setU8(param::kAlarmIndication, 1);
  // The settings are dated 30 seconds before the recording starts.
  p.setU32(param::kSettingTime, o.startTime - 30);
  p.setU8(param::kStartMode, 1);
  p.setU32(param::kStartTime, o.startTime);
  p.setU16(param::kStoredCount, static_cast<uint16_t>(stored));
  if (HasGasLimit(type))
    p.setU16(param::kGasLimit, MeasuresFormaldehyde(type) ? 7 : 800);  // 0.07 mg/m3, ppm
  // The wrap count is cut to what a 16-bit word holds.
  if (circular) p.setU16(param::kWord81, static_cast<uint16_t>(std::min(o.wraps, 65535)));
  if (GetChannelMask(type) & kChFlow) SetFlowCoefficients(p, 0.5f, -0.25f, 0.1f);
  if (HasFirmwareVersion(type)) p.setU16(param::kWord83, 0x0102);  // firmware 1.2
  return p;
}

void EncodeRecord(DeviceType type, const Reading& r, uint8_t* out) {
  const RecordLayout layout = GetRecordLayout(type);
  // Word is one 16-bit code and TempHum the three shared bytes. Gas types add a 16-bit gas code;
  // the others add pressure, and Full also adds differential pressure and sound.
  if (layout == RecordLayout::Word) {
    PutU16(out, MainCode(type, r));
    return;
  }
  PutTempHum(out, r);
  if (layout == RecordLayout::TempHum) return;
  if (HasGasLimit(type)) {
    PutU16(out + 3, Code(r.gas, GasScale(type), 0, 0, 0xFFFF));
    return;
  }
  PutU16(out + 3, Code(r.pressure, 10, 0, 0, 0xFFFF));
  if (layout == RecordLayout::Full) {
    // Differential pressure is the only signed code, in hundredths: 0.5 gives 50.
    PutU16(out + 5, Code(r.diffPressure, 100, 0, -32768, 32767));
    PutU16(out + 7, Code(r.sound, 10, 0, 0, 0xFFFF));
  }
}

void NoteAlarms(DeviceType type, const Reading& r, ParamBlock& block) {
  // Flags are only set, never cleared, so across a record set they tell whether any record reached
  // a limit.
  const int main = MainCode(type, r);
  if (main <= block.u16(param::kLowLimit)) block.setU8(param::kLowAlarm, 1);
  if (main >= block.u16(param::kHighLimit)) block.setU8(param::kHighAlarm, 1);
  // Types without a humidity channel, and gas types, stop after the first channel.
  if (!(GetChannelMask(type) & kChHumidity) || HasGasLimit(type)) return;
  const int humidity = HumidityCode(r);
  if (humidity <= block.u16(param::kLowHumLimit)) block.setU8(param::kLowHumAlarm, 1);
  if (humidity >= block.u16(param::kHighHumLimit)) block.setU8(param::kHighHumAlarm, 1);
}

Reading GenerateReading(DeviceType type, int index, uint32_t seed) {
  // One day is 1440 records at the usual one-minute interval.
  const double day = 2 * std::numbers::pi * index / 1440.0 + (seed % 360) * std::numbers::pi / 180;
  const double week = 2 * std::numbers::pi * index / 10080.0;
  const auto noise = [&](int channel) { return Noise(seed, index, channel); };
  Reading r;
  // At phase π/2 temperature is near 26 °C (code 660) and humidity near 40 % (code 400). Both pass
  // a limit, so a day of records raises alarms.
  r.temperature = static_cast<float>(20 + 6 * std::sin(day) + 0.3 * noise(0));
  r.humidity = static_cast<float>(std::clamp(55 - 15 * std::sin(day) + 2 * noise(1), 5.0, 95.0));
  r.pressure = static_cast<float>(1013 + 5 * std::sin(week) + 0.2 * noise(2));
  r.diffPressure = static_cast<float>(0.5 + 0.2 * std::sin(day) + 0.02 * noise(3));
  r.sound = static_cast<float>(45 + 10 * std::sin(day) + 3 * noise(4));
  r.gas = MeasuresFormaldehyde(type)
              ? static_cast<float>(0.05 + 0.03 * std::sin(day) + 0.005 * noise(5))
              : static_cast<float>(600 + 300 * std::sin(day) + 20 * noise(5));
  return r;
}

RecordSet GenerateRecordSet(const GeneratorOptions& o) {
  RecordSet set;
  ParamBlock params = MakeParamBlock(o);
  // For circular settings the effective count can exceed the capacity, so at most the capacity is
  // written.
  const int count = std::min(GetEffectiveRecordCount(params, o.type), GetRecordCapacity(o.type));
  set.setMagic(GetFileMagic(o.type));
  // The save time is the end of the last interval: 1000 records at 60 s end 60 000 s after the
  // start.
  set.setSaveTime(o.startTime + static_cast<uint32_t>(count) * GetIntervalSeconds(params));
  const int size = GetRecordSize(o.type);
  for (int i = 0; i < count; ++i) {
    const Reading reading = GenerateReading(o.type, i, o.seed);
    EncodeRecord(o.type, reading, set.records() + i * size);
    // Alarms build up in params, so setParams must follow the loop for the stored block to carry
    // them.
    NoteAlarms(o.type, reading, params);
  }
  set.setParams(params);
  // Only the header and the written records count as valid bytes.
  set.validBytes = RecordSet::kHeaderSize + static_cast<size_t>(count) * size;
  return set;
}

}  // namespace quor
