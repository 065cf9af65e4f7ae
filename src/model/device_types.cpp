#include "model/device_types.h"

#include <algorithm>
#include <array>

namespace quor {
namespace {

struct TypeInfo {
  const char* model;
  int recordSize;
  int capacity;
  uint32_t magic;
  uint8_t mask;
};

constexpr std::array<TypeInfo, kLastDeviceType> kTypes{{
    {"QuorA1", 3, 21336, 0x20222324, 3},
    {"QuorA2", 3, 21378, 0x20222325, 3},
    {"QuorA3", 3, 21336, 0x20222326, 3},
    {"QuorA1B", 2, 32512, 0x20222328, 1},
    {"QuorA4", 5, 12700, 0x2022232A, 7},
    {"QuorP7", 9, 14224, 0x2022232C, 63},
    {"QuorN2", 2, 32512, 0x2022232E, 16},
    {"QuorG5", 5, 12700, 0x20222330, 67},
    {"QuorA6", 2, 32512, 0x20222332, 16},
    {"QuorA7", 2, 32512, 0x20222338, 1},
    {"QuorF3", 5, 12700, 0x20222331, 131},
}};

bool IsKnown(DeviceType type) { return type >= kFirstDeviceType && type <= kLastDeviceType; }

// Types outside 1..11 use the constants of type 1, except for the empty model name
// and the channel mask (temperature only).
const TypeInfo& Info(DeviceType type) { return kTypes[IsKnown(type) ? type - 1 : 0]; }

}  // namespace

bool KeepsLocalClockTime(DeviceType type) { return type == 2 || type == 7 || type == 8 || type == 11; }
bool SendsClockTimeZone(DeviceType type) { return type == 7 || type == 8 || type == 11; }
bool IsSoundLevelOnly(DeviceType type) { return type == 7 || type == 9; }
bool HasGasLimit(DeviceType type) { return type == 8 || type == 11; }

std::string GetModelName(DeviceType type) { return IsKnown(type) ? Info(type).model : ""; }

std::string GetDisplayName(DeviceType type) {
  std::string name = GetModelName(type);
  return name.empty() ? name : name + "Meter";
}

int GetRecordSize(DeviceType type) { return Info(type).recordSize; }


int GetRecordCapacity(DeviceType type) { return Info(type).capacity; }

uint32_t GetFileMagic(DeviceType type) { return Info(type).magic; }

DeviceType GetTypeFromMagic(uint32_t magic) {
  for (DeviceType type = kFirstDeviceType; type <= kLastDeviceType; ++type) {
    if (kTypes[type - 1].magic == magic) return type;
  }
  return 0;
}

uint8_t GetChannelMask(DeviceType type) { return IsKnown(type) ? Info(type).mask : uint8_t{kChTemperature}; }

std::vector<int> GetDisplayChannels(uint8_t mask) {
  std::vector<int> channels;
  if (mask & kChTemperature) channels.push_back(kDispTemperature);
  if (mask & kChHumidity) channels.push_back(kDispHumidity);
  if ((mask & kChTemperature) && (mask & kChHumidity)) channels.push_back(kDispDerived);
  if (mask & kChPressure) channels.push_back(kDispPressure);
  if (mask & kChDiffPressure) channels.push_back(kDispDiffPressure);
  if (mask & kChSound) channels.push_back(kDispSound);
  if (mask & kChFlow) channels.push_back(kDispFlow);
  if (mask & (kChCo2 | kChFormaldehyde)) channels.push_back(kDispGas);
  return channels;
}

const char* ChannelKey(DeviceType type, int channel) {
  const uint8_t mask = GetChannelMask(type);
  const std::vector<int> channels = GetDisplayChannels(mask);
  if (std::find(channels.begin(), channels.end(), channel) == channels.end()) return "";
  switch (channel) {
    case kDispTemperature: return "temp";
    case kDispHumidity: return "rh";
    case kDispDerived: return type == 6 ? "density" : "dew";
    case kDispPressure: return "pressure";
    case kDispDiffPressure: return "dp";
    case kDispSound: return "sound";
    case kDispFlow: return "flow";
    default: return (mask & kChCo2) != 0 ? "co2" : "hcho";
  }
}

bool IsFahrenheit(uint8_t unitByte) { return (unitByte & 0x0F) == 1; }

int PressureUnitCode(uint8_t unitByte) { return (unitByte >> 4) & 0x03; }


const char* TempUnitText(bool fahrenheit) { return fahrenheit ? "℉" : "℃"; }

const char* FlowUnitText(uint8_t unitByte) { return (unitByte & 0x40) != 0 ? "l/s" : "m3/s"; }

float ToFahrenheit(float celsius) {
  return static_cast<float>(celsius * static_cast<double>(1.8f) + 32.0);
}

namespace {

// A pressure unit: value = hPa / divisor × factor, in double, rounded once to float.
struct PressureUnitInfo {
  const char* unit;
  int decimals;
  double divisor;
  double factor;
};

const PressureUnitInfo& PressureUnitOf(int unitCode, DeviceType type) {
  static constexpr PressureUnitInfo kType6[4] = {
      {"kPa", 2, 10.0, 1.0},
      {"psi", 3, static_cast<double>(68.95f), 1.0},
      {"mmHg", 2, 1.0, static_cast<double>(0.7500617f)},
      {"hPa", 1, 1.0, 1.0},
  };
  static constexpr PressureUnitInfo kOthers[3] = {
      {"mbar", 1, 1.0, 1.0},
      {"hPa", 1, 1.0, 1.0},
      {"psi", 3, static_cast<double>(68.95f), 1.0},
  };
  const int code = unitCode & 3;
  return type == 6 ? kType6[code] : kOthers[code % 3];
}

}  // namespace

PressureReading PressureUnit(int unitCode, DeviceType type) {
  const PressureUnitInfo& info = PressureUnitOf(unitCode, type);
  return {0.0f, info.unit, info.decimals};
}

PressureReading ConvertPressure(float hPa, int unitCode, DeviceType type) {
  const PressureUnitInfo& info = PressureUnitOf(unitCode, type);
  const float value = static_cast<float>(hPa / info.divisor * info.factor);
  return {value, info.unit, info.decimals};
}

}  // namespace quor
