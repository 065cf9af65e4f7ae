/*
 * Turns raw logger records into rows of engineering values. DecodeRecords copies the header and
 * sizes the rows to the smaller of the claimed and the loaded record counts. It decodes each
 * record by its type's layout, derives air flow for types with the flow channel and then patches
 * bad temperatures and humidities. Times are kept per row only when ownTimes is set; otherwise
 * GetRecordTime computes them from the start time, the interval, ring wraps and the zone.
 */
#include "model/sample_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/byte_block.h"

namespace quor {

ParamBlock SampleTable::params() const {
  ParamBlock p;
  std::copy_n(header.begin() + RecordSet::kParamsOffset, ParamBlock::kSize, p.bytes.begin());
  return p;
}

TempHum UnpackTempHum(const uint8_t* packed) {
  // Two 12-bit codes share the third byte. Example: bytes 0x2C, 0x58, 0x21 give a temperature code
  // of 0x12C = 300, so 300 / 10 − 40 = −10.0 °C, and a humidity code of 0x258 = 600, so 60.0 %.
  const int tempCode = packed[0] | (packed[2] & 0x0F) << 8;
  const int humCode = packed[1] | (packed[2] >> 4) << 8;
  return {static_cast<float>(tempCode / 10.0 - 40.0), static_cast<float>(humCode / 10.0)};
}

float DewPoint(float temperature, float humidity) {
  // The negated test also catches NaN, which would fail `humidity <= 0`.
  if (!(humidity > 0)) return std::numeric_limits<float>::quiet_NaN();
  const float l = static_cast<float>(std::log10(static_cast<double>(humidity)));
  const double t = temperature;
  const double k = 7.5 * t / (t + 237.3) + 0.66077;
  const float y = static_cast<float>((l - 2.0) + k);
  // At 100 % humidity l is 2 and y equals k, so the expression reduces exactly to the input
  // temperature.
  return static_cast<float>((y - 0.66077) * 237.3 / (8.16077 - y));
}

float AirDensity(float pressureKpa, float temperature, float humidity) {
  const double t = temperature;
  const float pa = static_cast<float>(pressureKpa * 1000.0);
  const double s = 6.4147f + 17.438f * t / (t + 239.78f);
  const float e = static_cast<float>(std::exp(s) / 100.0);
  const float pv = static_cast<float>(e * static_cast<double>(humidity) / 100.0);
  const float r = static_cast<float>(287.0 / (1.0 - 0.378f * 100.0 * pv / pa));
  const float rho = static_cast<float>(pa / (r * (t + 273.15f)));
  // Not a number (a zero pressure) counts as no density, like a negative one.
  return rho >= 0 ? rho : 0.0f;
}

namespace {

float ScaledCode(int code, double scale) { return static_cast<float>(code / scale); }

int U16At(const uint8_t* p) { return ReadLe16(p); }
// Sign-extends, so bytes 0x9C 0xFF read as −100.
int S16At(const uint8_t* p) { return static_cast<int16_t>(ReadLe16(p)); }

// Fills only the channels of the type's layout; all other values stay 0 from SampleRow{}. Byte
// offsets: 0–2 hold packed temperature and humidity, 3 holds pressure or gas, 5 holds differential
// pressure and 7 holds sound.
void DecodeRecord(DeviceType type, const uint8_t* rec, SampleRow& row) {
  auto& v = row.values;
  const RecordLayout layout = GetRecordLayout(type);
  if (layout == RecordLayout::Word) {
    if (IsSoundLevelOnly(type)) {
      v[kPosSound] = ScaledCode(U16At(rec), 10);
    } else {
      // Example: code 650 gives 650 / 10 − 40 = 25.0 °C.
      v[kPosTemperature] = static_cast<float>(U16At(rec) / 10.0 - 40.0);
    }
    return;
  }
  const TempHum th = UnpackTempHum(rec);
  v[kPosTemperature] = th.temperature;
  v[kPosHumidity] = th.humidity;
  if (layout == RecordLayout::TempHum) return;
  if (HasGasLimit(type)) {
    v[kPosGas] = ScaledCode(U16At(rec + 3), GasScale(type));
    return;
  }
  v[kPosPressure] = ScaledCode(U16At(rec + 3), 10);
  if (layout == RecordLayout::Full) {
    // Signed, so −100 decodes to −1.00 kPa.
    v[kPosDiffPressure] = ScaledCode(S16At(rec + 5), 100);
    v[kPosSound] = ScaledCode(U16At(rec + 7), 10);
  }
}

}  // namespace

float AirFlow(float pressureHpa, float temperature, float humidity, float diffPressureKpa,
              const FlowCoefficients& k) {
  // Example: 1013 hPa becomes 101.3 kPa for AirDensity.
  const float kpa = static_cast<float>(pressureHpa / 10.0);
  const float rho = AirDensity(kpa, temperature, humidity);
  // A zero density makes x 0, so the result is just k.c.
  const float x =
      rho == 0.0f ? 0.0f : static_cast<float>(diffPressureKpa * static_cast<double>(1.2f) / rho);
  const double xd = x;
  return static_cast<float>(k.a * xd * xd + k.b * xd + k.c);
}

int ClaimedRecordCount(const ParamBlock& p, DeviceType type) {
  return std::min(GetEffectiveRecordCount(p, type), GetRecordCapacity(type));
}

void DecodeRecords(DeviceType type, const RecordSet& set, SampleTable& table) {
  // The header is copied so that table.params() keeps working after `set` changes.
  std::copy_n(set.bytes.begin(), RecordSet::kHeaderSize, table.header.begin());
  table.deviceType = type;
  const ParamBlock params = set.params();
  // Example: 500 claimed records with 120 complete ones loaded give 120 rows; a negative claim
  // gives none.
  const int n = std::min(ClaimedRecordCount(params, type), set.completeRecords(type));
  table.rows.assign(static_cast<size_t>(std::max(n, 0)), SampleRow{});
  if (n <= 0) return;

  const int size = GetRecordSize(type);
  const uint8_t* rec = set.records();
  for (int i = 0; i < n; ++i, rec += size) DecodeRecord(type, rec, table.rows[i]);
  // Flow is computed before RepairOutOfRange, from the temperature and humidity as decoded.
  if (GetChannelMask(type) & kChFlow) {
    const FlowCoefficients k = GetFlowCoefficients(params);
    for (SampleRow& row : table.rows) {
      const auto& v = row.values;
      row.values[kPosFlow] =
          AirFlow(v[kPosPressure], v[kPosTemperature], v[kPosHumidity], v[kPosDiffPressure], k);
    }
  }
  RepairOutOfRange(table, type, n);
}

namespace {

// The lower bound is strict, so the lowest temperature code (0 → −40.0 °C) counts as invalid.
bool TempValid(float t) { return t > -40.0f && t <= 100.0f; }
bool HumValid(float h) { return h >= 0.0f && h <= 100.0f; }

// Finds the nearest row after `r` that qualifies, on rows not yet repaired. The
// cached answer of an earlier row stays right while it lies after `r`, so the
// search moves forward only and all searches together take linear time.
template <typename Qualifies>
int NearestAhead(const std::vector<SampleRow>& rows, int n, int r, int& cache,
                 Qualifies qualifies) {
  // A cache at or before r no longer lies ahead, so the search restarts at r + 1; otherwise the
  // cached row is still the nearest.
  if (cache <= r) {
    cache = r + 1;
    while (cache < n && !qualifies(rows[cache])) ++cache;
  }
  return cache < n ? cache : -1;
}

}  // namespace

void RepairOutOfRange(SampleTable& table, DeviceType type, int n) {
  const uint8_t mask = GetChannelMask(type);
  const bool hasTemp = mask & kChTemperature;
  const bool hasHum = mask & kChHumidity;
  if (!hasTemp && !hasHum) return;
  // Clamping keeps the row accesses below within `rows`.
  n = std::min(n, table.recordCount());

  // A candidate must hold the repaired channel's range in both channels.
  const auto tempSource = [hasHum](const SampleRow& row) {
    return TempValid(row.values[kPosTemperature]) &&
           (!hasHum || TempValid(row.values[kPosHumidity]));
  };
  const auto humSource = [hasTemp](const SampleRow& row) {
    return HumValid(row.values[kPosHumidity]) &&
           (!hasTemp || HumValid(row.values[kPosTemperature]));
  };

  std::vector<SampleRow>& rows = table.rows;
  // An earlier source always wins; the forward search runs only while no earlier row has
  // qualified.
  int tempBehind = -1, humBehind = -1;  // nearest qualifying rows before r, as repaired
  int tempAhead = 0, humAhead = 0;      // caches of NearestAhead
  for (int r = 0; r < n; ++r) {
    auto& v = rows[r].values;
    if (hasTemp && !TempValid(v[kPosTemperature])) {
      const int src =
          tempBehind >= 0 ? tempBehind : NearestAhead(rows, n, r, tempAhead, tempSource);
      if (src >= 0) v[kPosTemperature] = rows[src].values[kPosTemperature];
    }
    if (hasHum && !HumValid(v[kPosHumidity])) {
      const int src = humBehind >= 0 ? humBehind : NearestAhead(rows, n, r, humAhead, humSource);
      if (src >= 0) v[kPosHumidity] = rows[src].values[kPosHumidity];
    }
    // Tested after the repair, so a row that was patched can serve as the source for later rows.
    if (tempSource(rows[r])) tempBehind = r;
    if (humSource(rows[r])) humBehind = r;
  }
}

int32_t SampleTable::recordTime(int index) const {
  // With ownTimes off, the index is not range-checked here.
  return ownTimes ? rows[static_cast<size_t>(index)].time
                  : GetRecordTime(params(), deviceType, index);
}

int32_t GetRecordTime(const ParamBlock& p, DeviceType type, int index) {
  // Wrapping 32-bit arithmetic, as the logger's own time values.
  const uint32_t interval = static_cast<uint32_t>(GetIntervalSeconds(p));
  uint32_t start = p.u32(param::kStartTime);
  const int wraps = p.u16(param::kWord81);
  // Only a circular ring that has wrapped shifts the start. Example: one wrap with an effective
  // count equal to kRingSlots and a stored count of 30 gives k = 30, so the start moves by 30
  // intervals.
  if (HasRecordRing(type) && p.u16(param::kConfiguredCount) == param::kCircular && wraps != 0) {
    const int k =
        wraps * kRingSlots - GetEffectiveRecordCount(p, type) + p.u16(param::kStoredCount);
    start += static_cast<uint32_t>(std::max(k, 0)) * interval;
  }
  // The zone is held in minutes: 480 adds 28800 s.
  if (ShiftsClockByZone(type)) start += static_cast<uint32_t>(p.s16(param::kTimeZone) * 60);
  // index × interval wraps modulo 2³² before the cast to a signed value.
  return static_cast<int32_t>(start + static_cast<uint32_t>(index) * interval);
}

}  // namespace quor
