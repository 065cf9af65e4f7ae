// The 31-byte live reading (host order) and the texts the live panel draws from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/byte_block.h"
#include "model/device_types.h"

namespace quor {

namespace live {
inline constexpr size_t kClock = 0;           // u32
inline constexpr size_t kCount = 4;           // u16
inline constexpr size_t kTemperature = 6;     // u16 (types 7, 9: sound level)
inline constexpr size_t kHumidity = 8;        // u16
inline constexpr size_t kLowLimit = 10;       // u16
inline constexpr size_t kHighLimit = 12;      // u16
inline constexpr size_t kLowHumLimit = 14;    // u16 (type 7: byte 14 speed, 15 weighting)
inline constexpr size_t kHighHumLimit = 16;   // u16
inline constexpr size_t kUnitByte = 18;       // u8
inline constexpr size_t kHeldBlocks = 19;     // u8: bit 0 current settings, bit 1 recording
inline constexpr size_t kRecording = 20;      // u8
inline constexpr size_t kExternalProbe = 21;  // u8 (type 2)
inline constexpr size_t kGas = 23;            // u16 pressure / CO2 / formaldehyde
inline constexpr size_t kDiffPressure = 25;   // s16 (type 6)
inline constexpr size_t kWord27 = 27;         // u16 type 6 sound, 8/11 gas limit
inline constexpr size_t kWord29 = 29;         // type 2 wrap count, type 6 flow (s16)
}  // namespace live

struct LiveBlock : ByteBlock<31> {};

// A value text with its whole-number limits and alarm states.
struct LiveChannelText {
  std::string value;
  std::string low;  // limit texts, empty when the channel has none
  std::string high;
  bool lowAlarm = false;
  bool highAlarm = false;
};

struct LiveTexts {
  std::string clock;
  std::string recordCount;
  bool externalProbe = false;
  uint8_t units = 0;
  LiveChannelText temperature;  // all but 7 and 9
  LiveChannelText humidity;     // mask bit 1
  std::string pressure;         // mask bit 2
  LiveChannelText
      gas;  // carbon dioxide or formaldehyde: value, limit in `high`, alarm in `highAlarm`
  std::string diffPressure;  // type 6
  LiveChannelText sound;     // value for 6, 7, 9; limits and alarms for 7 and 9
  std::string flow;          // type 6
  uint8_t speed = 0;         // type 7: byte 14
  uint8_t weighting = 0;     // type 7: byte 15
};

LiveTexts FormatLiveTexts(const LiveBlock& block, DeviceType type);

}  // namespace quor
