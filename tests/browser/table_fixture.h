// Small sample tables built directly from values, for the data view tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/param_block.h"
#include "model/record_set.h"
#include "model/sample_table.h"

namespace quor::test {

// 2010-05-12 10:00:00 in Asia/Shanghai.
inline constexpr uint32_t kStart = 1273629600;

// Parameters of a recording started at kStart with a one-minute interval and limits
// that widen no axis: temperature 20..30 °C, humidity 40..50 %.
inline ParamBlock MakeParams(int count, uint8_t unitByte = 0) {
  ParamBlock p;
  p.setU8(param::kAddress, 1);
  p.setInstrumentNumber("A123");
  p.setMeasurementName("室内");
  p.setU16(param::kConfiguredCount, 100);
  p.setU8(param::kIntervalValue, 1);
  p.setU8(param::kIntervalUnit, 1);
  p.setU8(param::kUnitByte, unitByte);
  p.setU16(param::kLowLimit, 600);
  p.setU16(param::kHighLimit, 700);
  p.setU16(param::kLowHumLimit, 400);
  p.setU16(param::kHighHumLimit, 500);
  p.setU8(param::kStartMode, 1);
  p.setU32(param::kStartTime, kStart);
  p.setU16(param::kStoredCount, static_cast<uint16_t>(count));
  return p;
}

inline SampleTable MakeTable(DeviceType type, const ParamBlock& p, std::vector<SampleRow> rows) {
  SampleTable table;
  std::copy(p.bytes.begin(), p.bytes.end(), table.header.begin() + RecordSet::kParamsOffset);
  table.deviceType = type;
  table.rows = std::move(rows);
  return table;
}

// The table as a table-text object takes it.
inline std::shared_ptr<const SampleTable> Share(SampleTable table) {
  return std::make_shared<const SampleTable>(std::move(table));
}

// One row with the given value positions set (temperature, humidity, pressure, ...).
inline SampleRow Row(std::initializer_list<float> positions) {
  SampleRow row;
  std::copy(positions.begin(), positions.end(), row.values.begin());
  return row;
}

// A table of `type` whose rows carry the temperatures (position 0) and humidities
// (position 1) given, other positions from `base`.
inline SampleTable MakeTempHumTable(DeviceType type, const std::vector<float>& temps,
                                    const std::vector<float>& hums, SampleRow base = {},
                                    uint8_t unitByte = 0) {
  std::vector<SampleRow> rows;
  for (size_t i = 0; i < temps.size(); ++i) {
    SampleRow row = base;
    row.values[kPosTemperature] = temps[i];
    if (i < hums.size()) row.values[kPosHumidity] = hums[i];
    rows.push_back(row);
  }
  return MakeTable(type, MakeParams(static_cast<int>(rows.size()), unitByte), rows);
}

}  // namespace quor::test
