// Decoded records: one row of engineering values per stored record.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/param_block.h"
#include "model/record_set.h"

namespace quor {

// SampleRow value positions.
enum SamplePosition : int {
  kPosTemperature = 0,   // °C
  kPosHumidity = 1,      // %
  kPosPressure = 2,      // hPa
  kPosDiffPressure = 3,  // kPa
  kPosSound = 4,         // dB
  kPosFlow = 5,
  kPosGas = 6,  // ppm carbon dioxide or mg/m3 formaldehyde
};

struct SampleRow {
  int32_t time = 0;
  std::array<float, 7> values{};
};
static_assert(sizeof(SampleRow) == 32);

struct SampleTable {
  std::array<uint8_t, RecordSet::kHeaderSize> header{};  // copy of the record set header
  DeviceType deviceType = 0;
  std::vector<SampleRow> rows;  // the decoded records; rows.size() is the record count
  // Whether the rows hold their own times (records of several recordings joined); else
  // the parameters give them (GetRecordTime) and SampleRow::time is not used.
  bool ownTimes = false;

  ParamBlock params() const;
  // Seconds since 1970 of record `index` (0 <= index < recordCount()).
  int32_t recordTime(int index) const;
  int recordCount() const { return static_cast<int>(rows.size()); }
};

struct TempHum {
  float temperature;
  float humidity;
};
TempHum UnpackTempHum(const uint8_t* packed);  // 3 bytes

// Dew point in °C. A humidity of 0 or below (or not a number) has no dew point:
// the result is NaN, and the caller decides what to show.
float DewPoint(float temperature, float humidity);
// Air density in kg/m3 from pressure in kPa; 0 when the formula gives a negative
// value or none (a zero pressure), never negative or NaN.
float AirDensity(float pressureKpa, float temperature, float humidity);

// Air flow of type 6: A·x² + B·x + C of the block's flow coefficients, x the
// differential pressure (kPa) × 1.2 / the air density of the pressure (hPa),
// temperature and humidity; C where the density is 0.
float AirFlow(float pressureHpa, float temperature, float humidity, float diffPressureKpa,
              const FlowCoefficients& k);

// The records a record set's parameters claim: the effective record count, limited
// to the type's capacity.
int ClaimedRecordCount(const ParamBlock& p, DeviceType type);

// Decodes the records of `set` into `table`. The count is the claimed count, limited
// to the complete records loaded.
void DecodeRecords(DeviceType type, const RecordSet& set, SampleTable& table);

// Replaces invalid temperatures and humidities of rows 0..n-1 from the nearest
// qualifying row (backwards first, then forwards). Linear time.
void RepairOutOfRange(SampleTable& table, DeviceType type, int n);

// Seconds since 1970 of record `index`.
int32_t GetRecordTime(const ParamBlock& p, DeviceType type, int index);

}  // namespace quor
