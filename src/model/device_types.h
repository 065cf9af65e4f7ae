// Per-type constants of the logger models and the channel and unit vocabulary.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quor {

// Logger model, 1 to 11; 0 means no logger identified.
using DeviceType = int;
inline constexpr DeviceType kFirstDeviceType = 1;
inline constexpr DeviceType kLastDeviceType = 11;
// The device type assumed until a logger is identified or a setting names another.
inline constexpr DeviceType kDefaultDeviceType = 6;

// ChannelMask bits.
enum ChannelBit : uint8_t {
  kChTemperature = 0x01,
  kChHumidity = 0x02,
  kChPressure = 0x04,
  kChDiffPressure = 0x08,
  kChSound = 0x10,
  kChFlow = 0x20,
  kChCo2 = 0x40,
  kChFormaldehyde = 0x80,
};

// Display channel indices: the order of list columns, chart series and check boxes.
enum DisplayChannel : int {
  kDispTemperature = 0,
  kDispHumidity = 1,
  kDispDerived = 2,  // dew point, or air density for type 6
  kDispPressure = 3,
  kDispDiffPressure = 4,
  kDispSound = 5,
  kDispFlow = 6,
  kDispGas = 7,  // carbon dioxide or formaldehyde
};
inline constexpr int kDisplayChannelCount = 8;

// 1..11, or a model that a test added (device_table.h).
bool IsKnownDeviceType(DeviceType type);
std::string GetModelName(DeviceType type);    // "" outside 1..11
std::string GetDisplayName(DeviceType type);  // model string + "Meter", or ""
int GetRecordSize(DeviceType type);           // 2, 3, 5 or 9; 3 outside 1..11
int GetRecordCapacity(DeviceType type);       // 21336 outside 1..11
uint32_t GetFileMagic(DeviceType type);       // 0x20222324 outside 1..11
DeviceType GetTypeFromMagic(uint32_t magic);  // 0 for an unknown magic
uint8_t GetChannelMask(DeviceType type);      // 1 outside 1..11
std::vector<int> GetDisplayChannels(uint8_t mask);
// The command-line key of display channel `channel` of `type`: "temp", "rh", "dew"
// ("density" for type 6), "pressure", "dp", "sound", "flow", "co2" or "hcho"; "" when
// the type does not record that channel.
const char* ChannelKey(DeviceType type, int channel);

// How a stored record holds its values.
enum class RecordLayout : uint8_t {
  Word,         // 2 bytes: one 16-bit code, temperature or (sound level only) sound level
  TempHum,      // 3 bytes: temperature and humidity as two 12-bit codes
  TempHumWord,  // 5 bytes: temperature and humidity, then pressure or gas as a 16-bit code
  Full,         // 9 bytes: temperature and humidity, pressure, differential pressure, sound level
};

// Per-type behaviour, named once and answered from the device table (device_table.h),
// so that the rest of the program asks what a model does, not which number it has.
bool KeepsLocalClockTime(DeviceType type);  // 2, 7, 8, 11: the logger's clock counts local time
bool SendsClockTimeZone(DeviceType type);   // 7, 8, 11: the clock report carries TimeZoneMinutes
// 2: the host sets the clock to local time and the parameter block's times read with the
// zone stored beside them.
bool ShiftsClockByZone(DeviceType type);
bool IsSoundLevelOnly(DeviceType type);      // 7, 9: sound level in place of temperature
bool HasGasLimit(DeviceType type);           // 8, 11: carbon dioxide or formaldehyde limit word
bool MeasuresFormaldehyde(DeviceType type);  // 11: the gas channel is formaldehyde, not CO2
int GasScale(DeviceType type);               // code per unit of the gas: 100 (mg/m3) or 1 (ppm)
// 6: the derived channel is air density (kg/m3) instead of dew point.
bool DerivesAirDensity(DeviceType type);
// Pressure unit codes a logger can be set to: 4 for type 6, else 3 (a fourth reads as
// the first).
int PressureUnitCodes(DeviceType type);
bool HasRecordRing(DeviceType type);              // 2: circular recording over a ring of slots
bool HasExternalProbe(DeviceType type);           // 2: the live block flags an external probe
bool UnitByteHoldsTempUnitOnly(DeviceType type);  // 2: no pressure or flow unit bits
bool HasSpeedAndWeighting(DeviceType type);       // 7: sampling speed and frequency weighting
bool HasAlarmIndication(DeviceType type);         // all but 7: the alarm indication byte
bool HasLedAndIndicationChoice(DeviceType type);  // 1, 4, 9, 10: the dialog offers both
bool HasStartDelay(DeviceType type);              // 10: delayed start in minutes
bool HasFirmwareVersion(DeviceType type);         // 10: the parameter block holds the version
RecordLayout GetRecordLayout(DeviceType type);    // TempHum outside 1..11
// Rows of the live panel, also the chart's channel group: 1, 2, 3 or 6; 1 outside 1..11.
int LiveRowCount(DeviceType type);
bool HasTallPicture(DeviceType type);  // 6: the taller logger picture and live panel
// Parameter list rows (indices of the parameter labels) of a type: none for 0, type 1's
// outside 1..11.
std::span<const int> ParamRowsForType(DeviceType type);
// Record count choices of the parameter dialog; the last is also the largest accepted.
std::span<const int> RecordCountChoices(DeviceType type);

// UnitByte decoding.
bool IsFahrenheit(uint8_t unitByte);         // low four bits equal 1
int PressureUnitCode(uint8_t unitByte);      // bits 4..5
const char* TempUnitText(bool fahrenheit);   // "℃" / "℉"
const char* FlowUnitText(uint8_t unitByte);  // bit 6: "l/s", else "m3/s"
float ToFahrenheit(float celsius);           // × 1.8f + 32, single precision

struct PressureReading {
  float value;       // in the chosen unit, single precision
  const char* unit;  // "kPa", "psi", "mmHg", "hPa", "mbar"
  int decimals;      // 3 for psi, 2 for kPa and mmHg, 1 for mbar and hPa
};
PressureReading ConvertPressure(float hPa, int unitCode, DeviceType type);
// Unit text and decimals of a pressure unit code, without a value.
PressureReading PressureUnit(int unitCode, DeviceType type);

}  // namespace quor
