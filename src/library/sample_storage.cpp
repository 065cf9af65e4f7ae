#include "library/sample_storage.h"

#include <cmath>

namespace quor {

double StoredNumber(float value, int channel) {
  const double scale = kSampleScales[static_cast<size_t>(channel)];
  const double scaled = static_cast<double>(value) * scale;
  const double steps = std::nearbyint(scaled);
  return static_cast<float>(steps / scale) == value ? steps : scaled;
}

float StoredValue(double number, int channel) {
  return static_cast<float>(number / kSampleScales[static_cast<size_t>(channel)]);
}

int64_t RecordTime(int64_t firstTime, int intervalSeconds, int32_t index) {
  return static_cast<int32_t>(static_cast<uint32_t>(firstTime) +
                              static_cast<uint32_t>(index) *
                                  static_cast<uint32_t>(intervalSeconds));
}

}  // namespace quor
