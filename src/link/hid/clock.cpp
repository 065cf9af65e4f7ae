/*
 * Implements the system clock: wall time from std::time, a steady millisecond count and sleeping
 * waits, plus the local time-zone offset in minutes.
 */
#include "link/hid/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace quor {

int64_t SystemClock::nowSeconds() const { return static_cast<int64_t>(std::time(nullptr)); }

int64_t SystemClock::elapsedMs() const {
  // The static start is set on the first call, so the first elapsedMs returns 0 and later calls
  // count from that moment.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

void SystemClock::waitMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int16_t ComputeTimeZoneMinutes(int64_t now) {
  std::time_t t = static_cast<std::time_t>(now);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  // timegm reads the local broken-down time as if it were UTC. At UTC+8 that gives now+28800, so
  // (now - that) / 60 = -480. A failed localtime_r gives 0.
  int64_t localAsUtc = static_cast<int64_t>(timegm(&local));
  return static_cast<int16_t>((now - localAsUtc) / 60);
}

}  // namespace quor
