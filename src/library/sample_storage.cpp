/*
 * Stores a value as whole steps of its channel when dividing back returns the same float (21.5 at
 * scale 10 gives 215), else as the exact scaled double.
 */
#include "library/sample_storage.h"

#include <cmath>

namespace quor {

double StoredNumber(float value, int channel) {
  const double scale = kSampleScales[static_cast<size_t>(channel)];
  const double scaled = static_cast<double>(value) * scale;
  const double steps = std::nearbyint(scaled);
  return static_cast<float>(steps / scale) == value ? steps : scaled;
}

}  // namespace quor
