// The 88-byte block of recording parameters, in host order (little-endian).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/byte_block.h"
#include "model/device_types.h"

namespace quor {

// Field offsets; several are read differently per device type.
namespace param {
inline constexpr size_t kAddress = 0;           // u8, 255 = not set
inline constexpr size_t kInstrumentNumber = 1;  // 10 bytes
inline constexpr size_t kInstrumentNumberLen = 10;
inline constexpr size_t kMeasurementName = 11;  // 18 UTF-16 units
inline constexpr size_t kMeasurementNameLen = 18;
inline constexpr size_t kTimeZone = 49;         // s16 minutes (types 2, 7, 8, 11)
inline constexpr size_t kConfiguredCount = 51;  // u16, 65535 = circular (type 2)
inline constexpr size_t kIntervalValue = 53;    // u8
inline constexpr size_t kIntervalUnit = 54;     // u8: 0 s, 1 min, 2 h
inline constexpr size_t kLedFlash = 55;         // u8
inline constexpr size_t kUnitByte = 56;         // u8 (type 7: sampling speed)
inline constexpr size_t kLowLimit = 57;         // u16 temperature or sound limit code
inline constexpr size_t kHighLimit = 59;        // u16
inline constexpr size_t kLowHumLimit = 61;      // u16 (type 7: byte 61 weighting)
inline constexpr size_t kHighHumLimit = 63;     // u16
inline constexpr size_t kAlarmIndication = 65;  // u8
inline constexpr size_t kSettingTime = 66;      // u32
inline constexpr size_t kStartMode = 70;        // u8: 0 manual, 1 immediate
inline constexpr size_t kStartTime = 71;        // u32, 0 = none
inline constexpr size_t kStoredCount = 75;      // u16
inline constexpr size_t kLowAlarm = 77;         // u8
inline constexpr size_t kHighAlarm = 78;        // u8
inline constexpr size_t kLowHumAlarm = 79;      // u8 (types 8, 11: u16 gas limit)
inline constexpr size_t kGasLimit = 79;
inline constexpr size_t kHighHumAlarm = 80;  // u8
inline constexpr size_t kWord81 = 81;        // type 2 wrap count, 6 flow A, 10 start delay
inline constexpr size_t kWord83 = 83;        // type 6 flow B low half, 10 firmware version
inline constexpr size_t kWord85 = 85;        // type 6 flow C low half
inline constexpr size_t kFlowHigh = 87;      // type 6: B bits 16..19 low nibble, C high nibble
inline constexpr uint16_t kCircular = 65535;
}  // namespace param

// A logger with a record ring (type 2) records in a line of up to 21336 records, or in
// circular recording over a ring
// of 21378 slots that the logger clears 42 at a time, so that once it has wrapped 21337
// to 21378 records are present.
inline constexpr int kRingLineCapacity = 21336;
inline constexpr int kRingSlots = 21378;
inline constexpr int kRingClearStep = kRingSlots - kRingLineCapacity;

struct ParamBlock : ByteBlock<88> {
  // Instrument number: one character per byte (U+0000..U+00FF), up to the first
  // zero byte or all 10. The setter stores the low byte of each character, at most
  // 10, and one zero byte after a shorter number; the bytes after it keep their values.
  std::string instrumentNumber() const;
  void setInstrumentNumber(const std::string& text);
  // Measurement name as UTF-8, from the UTF-16 units up to the first zero unit.
  std::string measurementName() const;
  void setMeasurementName(const std::string& utf8);  // cut to 18 UTF-16 units
};

int GetIntervalSeconds(const ParamBlock& p);

// A recording interval as the block holds it: 1 to 255 seconds, minutes or hours.
struct IntervalCode {
  uint8_t value;
  uint8_t unit;  // 0 seconds, 1 minutes, 2 hours
};
// The code that holds `seconds` exactly, in the largest unit that does; none when no
// value of 1 to 255 of any unit does.
std::optional<IntervalCode> EncodeInterval(int seconds);

struct TempAlarmLimits {
  float low;
  float high;
  int unitIndex;  // 1 Fahrenheit, 0 Celsius
};
TempAlarmLimits GetTempAlarmLimits(const ParamBlock& p);

struct FlowCoefficients {
  float a, b, c;
};
FlowCoefficients GetFlowCoefficients(const ParamBlock& p);
void SetFlowCoefficients(ParamBlock& p, float a, float b, float c);

// Records present: the stored count, or for type 2 the circular-recording count.
int GetEffectiveRecordCount(const ParamBlock& p, DeviceType type);

// Whole-number text value of a limit: floor(value + 0.5).
int RoundLimit(float value);

inline constexpr int kParamRowCount = 27;
struct ParamTexts {
  std::array<std::string, kParamRowCount> text;  // rows that do not apply are empty
};
const char* ParamLabel(int row);  // fixed label of a row, "" outside 0..26
ParamTexts FormatParamTexts(const ParamBlock& p, DeviceType type);
// The label and text of each row the type shows, in order.
std::vector<std::pair<std::string, std::string>> ParamRows(const ParamTexts& texts,
                                                           DeviceType type);

}  // namespace quor
