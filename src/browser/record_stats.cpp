#include "browser/record_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quor {
namespace {

constexpr double kGasConstant = 8.314462618;  // J/(mol·K)
constexpr double kZeroCelsius = 273.15;       // K
constexpr int kTemperatureChannel = 0;

// Side of the limits a value lies on: -1 below the low, 1 above the high, else 0.
int Side(float value, const ChannelStats& s) {
  if (s.low && value < s.low->level) return -1;
  if (s.high && value > s.high->level) return 1;
  return 0;
}

void TakeLimits(const SeriesLimits& limits, ChannelStats& s) {
  if (!limits.set) return;
  if (limits.lines[0].on) s.low = LimitStats{limits.lines[0].level};
  if (limits.lines[1].on) s.high = LimitStats{limits.lines[1].level};
}

ChannelStats ChannelOf(const ChartFeed& feed, int channel, int intervalSeconds, bool fahrenheit,
                       double mktEnergy) {
  ChannelStats s;
  s.channel = channel;
  s.name = feed.names[channel];
  s.unit = feed.units[channel];
  TakeLimits(feed.limits[channel], s);
  const std::vector<float>& values = feed.values[channel];
  double sum = 0;
  std::vector<double> celsius;
  int lastSide = 0;
  for (int i = 0; i < feed.pointCount; ++i) {
    const float v = values[i];
    if (!std::isfinite(v)) {
      lastSide = 0;
      continue;
    }
    const int32_t time = feed.times[i];
    if (s.count == 0 || v < s.min) s.min = v, s.minTime = time;
    if (s.count == 0 || v > s.max) s.max = v, s.maxTime = time;
    ++s.count;
    sum += v;
    if (channel == kTemperatureChannel) celsius.push_back(fahrenheit ? (v - 32.0) / 1.8 : v);

    const int side = Side(v, s);
    if (side != 0) {
      LimitStats& limit = side < 0 ? *s.low : *s.high;
      ++limit.records;
      limit.seconds += intervalSeconds;
      if (side != lastSide) ++s.excursions;
      if (s.excursions == 1) {
        if (!s.firstExcursion) s.firstExcursion = Excursion{side > 0, time, 0, 0, v};
        Excursion& e = *s.firstExcursion;
        ++e.records;
        e.seconds += intervalSeconds;
        e.peak = side > 0 ? std::max(e.peak, v) : std::min(e.peak, v);
      }
    }
    lastSide = side;
  }
  if (s.count == 0) return s;
  s.mean = sum / s.count;
  double squares = 0;
  for (int i = 0; i < feed.pointCount; ++i) {
    if (std::isfinite(values[i])) squares += (values[i] - s.mean) * (values[i] - s.mean);
  }
  s.stddev = std::sqrt(squares / s.count);
  if (channel == kTemperatureChannel) {
    const double mkt = MeanKineticTemperature(celsius, mktEnergy);
    s.mkt = fahrenheit ? mkt * 1.8 + 32 : mkt;
  }
  return s;
}

}  // namespace

double MeanKineticTemperature(const std::vector<double>& celsius, double energyKjPerMol) {
  if (celsius.empty()) return std::numeric_limits<double>::quiet_NaN();
  const double k = energyKjPerMol * 1000 / kGasConstant;  // ΔH/R in kelvin
  // log of the mean of exp(x_i), x_i = −k/T_i, taken around the largest x so that
  // no term underflows.
  double top = -std::numeric_limits<double>::infinity();
  for (double c : celsius) top = std::max(top, -k / (c + kZeroCelsius));
  double sum = 0;
  for (double c : celsius) sum += std::exp(-k / (c + kZeroCelsius) - top);
  const double logMean = top + std::log(sum / static_cast<double>(celsius.size()));
  return k / -logMean - kZeroCelsius;
}

std::vector<ChannelStats> ComputeRecordStats(const TableTexts& view, int intervalSeconds,
                                             double mktEnergy) {
  const ChartFeed& feed = view.chart();
  const bool fahrenheit = feed.units[kTemperatureChannel] == TempUnitText(true);
  std::vector<ChannelStats> out;
  for (int channel : view.displayChannels()) {
    out.push_back(ChannelOf(feed, channel, intervalSeconds, fahrenheit, mktEnergy));
  }
  return out;
}

}  // namespace quor
