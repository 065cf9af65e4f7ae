// Injectable time source: "now" for reports and files, a monotonic millisecond count
// for timers, and waits. Tests use a manual clock that advances on wait.
#pragma once

#include <cstdint>

namespace quor {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t nowSeconds() const = 0;  // seconds since 1970 (UTC)
  virtual int64_t elapsedMs() const = 0;   // monotonic milliseconds since start
  virtual void waitMs(int ms) = 0;
};

// The computer's clock; waits sleep.
class SystemClock final : public Clock {
 public:
  int64_t nowSeconds() const override;
  int64_t elapsedMs() const override;
  void waitMs(int ms) override;
};

// A clock that only moves when told to; a wait advances it instead of sleeping.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t nowSeconds = 1'600'000'000) : now_ms_(nowSeconds * 1000) {}
  int64_t nowSeconds() const override { return now_ms_ / 1000; }
  int64_t elapsedMs() const override { return elapsed_ms_; }
  void waitMs(int ms) override { advanceMs(ms); }
  void advanceMs(int64_t ms) {
    now_ms_ += ms;
    elapsed_ms_ += ms;
  }
  void setNowSeconds(int64_t s) { now_ms_ = s * 1000; }

 private:
  int64_t now_ms_;
  int64_t elapsed_ms_ = 0;
};

// Minutes between UTC and local clock time at `now`: (now - local clock as UTC) / 60.
// -480 where local time is UTC+8. Honours TZ.
int16_t ComputeTimeZoneMinutes(int64_t now);

}  // namespace quor
