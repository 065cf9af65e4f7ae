// How the library stores a record's values and time compactly: each value as a number in
// a fixed step of its channel (a whole number for every value the logger measures), the
// time not at all but from the entry's first record time and interval. The samples view
// of the schema computes the same.
#pragma once

#include <array>
#include <cstdint>

#include "model/device_types.h"

namespace quor {

// Per display channel (kSampleColumns' order), the stored number per unit of the value:
// tenths of a degree, of a percent and of a decibel; thousandths of a dew point, air
// density, pressure, differential pressure and flow; hundredths of a gas reading.
inline constexpr std::array<int, kDisplayChannelCount> kSampleScales = {10,   10, 1000, 1000,
                                                                        1000, 10, 1000, 100};

// The number stored for `value` of display channel `channel`: the whole number of steps
// when it gives the value back exactly (as it does for every measured value), else the
// value times the scale, which a double holds exactly.
double StoredNumber(float value, int channel);
// The value a stored number stands for, exactly the value given to StoredNumber.
float StoredValue(double number, int channel);

// The time of record `index` of a recording whose first record is at `firstTime` and
// whose records are `intervalSeconds` apart, wrapping as the logger's 32-bit clock does:
// as GetRecordTime gives it for every device type.
int64_t RecordTime(int64_t firstTime, int intervalSeconds, int32_t index);

}  // namespace quor
