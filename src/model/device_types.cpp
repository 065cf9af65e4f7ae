/*
 * Answers every per-model question from one table of device models, with a fallback row for
 * unknown types and an optional row that a test appends after the last. Info picks the row, and
 * each predicate reads one trait bit, the channel mask or one column of that row. After the table
 * come helpers that read the unit byte and convert hPa into the unit that a pressure code names.
 */
#include "model/device_types.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/device_table.h"

namespace quor {
namespace {

// Parameter list rows.
constexpr int kRowsA[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 14, 17, 18, 19, 20};
constexpr int kRowsB[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 17, 18, 19, 20};
constexpr int kRows4[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 14, 17, 18, 19};
constexpr int kRows6[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 17, 18, 19, 20, 24, 25, 26};
constexpr int kRows7[] = {0, 1, 2, 4, 5, 6, 8, 11, 15, 16, 17, 18, 21};
constexpr int kRows8[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 17, 18, 19, 20, 22};
constexpr int kRows9[] = {0, 1, 2, 4, 5, 6, 7, 8, 11, 14, 17, 18, 21};
constexpr int kRows10[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 17, 18, 19};
constexpr int kRows11[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 13, 17, 18, 19, 20, 23};

// Record count choices.
constexpr int kCountsTempHum[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 21000};
// The last choice of kCountsLong, kCounts5 and kCounts9 equals the capacity of the rows that use
// them (32512, 12700, 14224); the temperature-humidity list stops at 21000, below its rows' 21336
// and 21378.
constexpr int kCountsLong[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 32512};
constexpr int kCounts5[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 12700};
constexpr int kCounts9[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 14224};

using enum RecordLayout;
using namespace trait;
using namespace wire;

// Row t-1 describes type t, so the row order fixes the type numbers. For example, type 2's wire
// column reverses bytes 81..82 both ways but leaves 83..86 in host order, and type 9 reverses only
// the fields every model shares.
constexpr std::array<DeviceModel, kLastDeviceType> kTypes{{
    {"QuorA1", 3, 21336, 0x20222324, 3, TempHum, 2, kLedIndication, kRowsA, kCountsTempHum,
     kParamLimits | kParam81In | kParam83In | kParam85In | kLiveValues | kLive23To28 | kLive29},
    {"QuorA2", 3, 21378, 0x20222325, 3, TempHum, 2,
     kLocalClock | kZoneShift | kRing | kProbe | kTempUnitOnly, kRowsA, kCountsTempHum,
     kParamLimits | kParam49 | kParam81In | kParam81Out | kLiveValues | kLive29},
    {"QuorA3", 3, 21336, 0x20222326, 3, TempHum, 2, 0, kRowsB, kCountsTempHum,
     kParamLimits | kParam81In | kParam83In | kParam85In | kLiveValues | kLive23To28 | kLive29},
    {"QuorA1B", 2, 32512, 0x20222328, 1, Word, 1, kLedIndication, kRows4, kCountsLong,
     kParamLimits | kParam81In | kParam83In | kParam85In | kLiveValues | kLive23To28 | kLive29},
    {"QuorA4", 5, 12700, 0x2022232A, 7, TempHumWord, 3, 0, kRowsB, kCounts5,
     kParamLimits | kParam81In | kParam83In | kParam85In | kLiveValues | kLive23To28 | kLive29},
    {"QuorP7", 9, 14224, 0x2022232C, 63, Full, 6, kAirDensity | kTall | kFourPressureUnits, kRows6,
     kCounts9,
     kParamLimits | kParam81In | kParam83In | kParam85In | kParam81Out | kParam83Out | kParam85Out |
         kLiveValues | kLive23To28 | kLive29},
    {"QuorN2", 2, 32512, 0x2022232E, 16, Word, 1,
     kLocalClock | kClockZone | kSoundOnly | kSpeedWeighting | kNoIndication, kRows7, kCountsLong,
     kParam49},
    {"QuorG5", 5, 12700, 0x20222330, 67, TempHumWord, 3, kLocalClock | kClockZone, kRows8, kCounts5,
     kParamLimits | kParam49 | kParam79 | kLiveValues | kLive23To28},
    {"QuorA6", 2, 32512, 0x20222332, 16, Word, 1, kSoundOnly | kLedIndication, kRows9, kCountsLong,
     0},
    {"QuorA7", 2, 32512, 0x20222338, 1, Word, 1, kLedIndication | kStartDelay | kFirmware, kRows10,
     kCountsLong, kParamLimits | kParam81In | kParam83In | kParam81Out | kParam83Out | kLiveValues},
    {"QuorF3", 5, 12700, 0x20222331, 131, TempHumWord, 3, kLocalClock | kClockZone, kRows11,
     kCounts5, kParamLimits | kParam49 | kParam79 | kLiveValues | kLive23To28},
}};

// Types outside 1..11 take the constants of type 1, with no model name, temperature
// alone and the behaviour of no particular model.
constexpr DeviceModel kUnknown{"",
                               3,
                               21336,
                               0x20222324,
                               kChTemperature,
                               TempHum,
                               1,
                               0,
                               kRowsA,
                               kCountsTempHum,
                               kParamLimits | kLiveValues};

// The model a test added after the last one.
std::optional<DeviceModel> added;

// The highest known type is kLastDeviceType, or one more while a ScopedDeviceModel lives.
DeviceType LastType() { return added ? kLastDeviceType + 1 : kLastDeviceType; }

// Unknown types, 0 included, get kUnknown; a type past kLastDeviceType reaches added only after
// IsKnownDeviceType has accepted it, which requires added to be set.
const DeviceModel& Info(DeviceType type) {
  if (!IsKnownDeviceType(type)) return kUnknown;
  return type <= kLastDeviceType ? kTypes[type - 1] : *added;
}

// kUnknown has no traits, so every trait predicate is false for an unknown type.
bool Has(DeviceType type, uint16_t flag) { return (Info(type).traits & flag) != 0; }

}  // namespace

// Copies the row into added; a second instance replaces it, and either destructor removes the
// added type.
ScopedDeviceModel::ScopedDeviceModel(const DeviceModel& model) { added = model; }
ScopedDeviceModel::~ScopedDeviceModel() { added.reset(); }
DeviceType ScopedDeviceModel::type() const { return kLastDeviceType + 1; }

bool IsKnownDeviceType(DeviceType type) { return type >= kFirstDeviceType && type <= LastType(); }

bool KeepsLocalClockTime(DeviceType type) { return Has(type, kLocalClock); }
bool SendsClockTimeZone(DeviceType type) { return Has(type, kClockZone); }
bool ShiftsClockByZone(DeviceType type) { return Has(type, kZoneShift); }
bool IsSoundLevelOnly(DeviceType type) { return Has(type, kSoundOnly); }
// Reads the channel mask, not the traits: true when the mask has the CO2 or the formaldehyde bit.
bool HasGasLimit(DeviceType type) { return (Info(type).mask & (kChCo2 | kChFormaldehyde)) != 0; }
bool MeasuresFormaldehyde(DeviceType type) { return (Info(type).mask & kChFormaldehyde) != 0; }
int GasScale(DeviceType type) { return MeasuresFormaldehyde(type) ? 100 : 1; }
bool DerivesAirDensity(DeviceType type) { return Has(type, kAirDensity); }
int PressureUnitCodes(DeviceType type) { return Has(type, kFourPressureUnits) ? 4 : 3; }
bool HasRecordRing(DeviceType type) { return Has(type, kRing); }
bool HasExternalProbe(DeviceType type) { return Has(type, kProbe); }
bool UnitByteHoldsTempUnitOnly(DeviceType type) { return Has(type, kTempUnitOnly); }
bool HasSpeedAndWeighting(DeviceType type) { return Has(type, kSpeedWeighting); }
// The trait is inverted here, so every type without kNoIndication reports an alarm indication,
// unknown types included.
bool HasAlarmIndication(DeviceType type) { return !Has(type, kNoIndication); }
bool HasLedAndIndicationChoice(DeviceType type) { return Has(type, kLedIndication); }
bool HasStartDelay(DeviceType type) { return Has(type, kStartDelay); }
bool HasFirmwareVersion(DeviceType type) { return Has(type, kFirmware); }
RecordLayout GetRecordLayout(DeviceType type) { return Info(type).layout; }
int LiveRowCount(DeviceType type) { return Info(type).liveRows; }
uint16_t WireFlags(DeviceType type) { return Info(type).wire; }
bool HasTallPicture(DeviceType type) { return Has(type, kTall); }

// Type 0 gets no rows, while any other unknown type gets kRowsA through kUnknown.
std::span<const int> ParamRowsForType(DeviceType type) {
  return type == 0 ? std::span<const int>{} : Info(type).paramRows;
}

std::span<const int> RecordCountChoices(DeviceType type) { return Info(type).counts; }

std::string GetModelName(DeviceType type) {
  return IsKnownDeviceType(type) ? Info(type).model : "";
}

// The suffix is appended only to a nonempty model name, so an unknown type's display name stays
// empty.
std::string GetDisplayName(DeviceType type) {
  std::string name = GetModelName(type);
  return name.empty() ? name : name + "Meter";
}

int GetRecordSize(DeviceType type) { return Info(type).recordSize; }

int GetRecordCapacity(DeviceType type) { return Info(type).capacity; }

uint32_t GetFileMagic(DeviceType type) { return Info(type).magic; }

// Returns the first row whose magic matches, and the added row is scanned too; 0 when none
// matches. kUnknown is not scanned, so its magic maps back to type 1.
DeviceType GetTypeFromMagic(uint32_t magic) {
  for (DeviceType type = kFirstDeviceType; type <= LastType(); ++type) {
    if (Info(type).magic == magic) return type;
  }
  return 0;
}

uint8_t GetChannelMask(DeviceType type) { return Info(type).mask; }

// Builds the display list in a fixed order from the mask bits; for example, kChTemperature plus
// kChHumidity gives temperature, humidity, derived.
std::vector<int> GetDisplayChannels(uint8_t mask) {
  std::vector<int> channels;
  if (mask & kChTemperature) channels.push_back(kDispTemperature);
  if (mask & kChHumidity) channels.push_back(kDispHumidity);
  // The derived channel appears only when both temperature and humidity are present.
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
  // A channel that the type's mask does not show gets an empty key, so the switch below sees only
  // shown channels.
  if (std::find(channels.begin(), channels.end(), channel) == channels.end()) return "";
  switch (channel) {
    case kDispTemperature:
      return "temp";
    case kDispHumidity:
      return "rh";
    case kDispDerived:
      // The derived channel is keyed density for air-density models and dew for all others.
      return DerivesAirDensity(type) ? "density" : "dew";
    case kDispPressure:
      return "pressure";
    case kDispDiffPressure:
      return "dp";
    case kDispSound:
      return "sound";
    case kDispFlow:
      return "flow";
    default:
      // Only the gas channel reaches this case; CO2 is chosen when a mask carries both gas bits.
      return (mask & kChCo2) != 0 ? "co2" : "hcho";
  }
}

// The low nibble of the unit byte decides the unit: 1 means Fahrenheit, any other value Celsius;
// for example, 0x21 gives Fahrenheit and 0x20 gives Celsius.
bool IsFahrenheit(uint8_t unitByte) { return (unitByte & 0x0F) == 1; }

// Reads bits 4 and 5 of the unit byte, giving 0..3; for example, 0x21 gives 2.
int PressureUnitCode(uint8_t unitByte) { return (unitByte >> 4) & 0x03; }

const char* TempUnitText(bool fahrenheit) { return fahrenheit ? "℉" : "℃"; }

// Bit 6 of the unit byte picks l/s over m3/s.
const char* FlowUnitText(uint8_t unitByte) { return (unitByte & 0x40) != 0 ? "l/s" : "m3/s"; }

// 1.8f is widened to double, so the product and the +32 are computed in double with the float's
// value and rounded to float once; 25 gives about 77.
float ToFahrenheit(float celsius) {
  return static_cast<float>(celsius * static_cast<double>(1.8f) + 32.0);
}

namespace {

// A pressure unit: value = hPa / divisor × factor, in double, rounded once to float.
struct PressureUnitInfo {
  const char* unit;
  int decimals;
  // hPa is divided by this value: 10 for kPa, or the float value of 68.95 for psi.
  double divisor;
  double factor;
};

const PressureUnitInfo& PressureUnitOf(int unitCode, DeviceType type) {
  static constexpr PressureUnitInfo kFourUnits[4] = {
      {"kPa", 2, 10.0, 1.0},
      {"psi", 3, static_cast<double>(68.95f), 1.0},
      {"mmHg", 2, 1.0, static_cast<double>(0.7500617f)},
      {"hPa", 1, 1.0, 1.0},
  };
  static constexpr PressureUnitInfo kThreeUnits[3] = {
      {"mbar", 1, 1.0, 1.0},
      {"hPa", 1, 1.0, 1.0},
      {"psi", 3, static_cast<double>(68.95f), 1.0},
  };
  // Masking keeps the index in 0..3 for any int, negative ones included.
  const int code = unitCode & 3;
  // Four-unit models use all four entries, while three-unit models take the code modulo 3, so code
  // 3 falls back to mbar just like code 0.
  return PressureUnitCodes(type) == 4 ? kFourUnits[code] : kThreeUnits[code % 3];
}

}  // namespace

// Returns only the unit and the decimals; the value stays 0.
PressureReading PressureUnit(int unitCode, DeviceType type) {
  const PressureUnitInfo& info = PressureUnitOf(unitCode, type);
  return {0.0f, info.unit, info.decimals};
}

PressureReading ConvertPressure(float hPa, int unitCode, DeviceType type) {
  const PressureUnitInfo& info = PressureUnitOf(unitCode, type);
  // Example: 1013 hPa with code 0 on a four-unit model gives 1013 / 10 × 1 = 101.3 kPa, shown with
  // 2 decimals.
  const float value = static_cast<float>(hPa / info.divisor * info.factor);
  return {value, info.unit, info.decimals};
}

}  // namespace quor
