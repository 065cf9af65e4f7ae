// How the library's sample_values table holds a record's values compactly: each as a
// number in a fixed step of its channel, a whole number for every value the logger
// measures. The samples view of the schema divides them back.
#pragma once

#include <array>
#include <cmath>

#include "model/device_types.h"

namespace quor {

// Per display channel (kSampleColumns' order), the stored number per unit of the value:
// tenths of a degree, of a percent and of a decibel; thousandths of a dew point, air
// density, pressure, differential pressure and flow; hundredths of a gas reading.
inline constexpr std::array<int, kDisplayChannelCount> kSampleScales = {10,   10, 1000, 1000,
                                                                        1000, 10, 1000, 100};

// The number stored for `value` of display channel `channel`: the whole number of steps
// when it gives the value back exactly (as it does for every measured value), else the
// value times the scale, which a double holds exactly. Inline: the PostgreSQL module,
// which links nothing of ours, writes the samples too.
inline double StoredNumber(float value, int channel) {
  const double scale = kSampleScales[static_cast<size_t>(channel)];
  const double scaled = static_cast<double>(value) * scale;
  const double steps = std::nearbyint(scaled);
  return static_cast<float>(steps / scale) == value ? steps : scaled;
}

}  // namespace quor
