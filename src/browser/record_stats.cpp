/*
 * Computes per-channel statistics and limit excursions from a view's chart feed and judges them.
 * FindExcursions is the single scan that splits values into excursions; ChannelOf sums them per
 * limit and adds count, extremes, mean, deviation and, for the temperature channel, the MKT.
 * ComputeRecordStats runs ChannelOf per display channel, and JudgeRecordStats folds the results
 * into a verdict whose total merges overlapping excursions.
 */
#include "browser/record_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quor {
namespace {

constexpr double kGasConstant = 8.314462618;  // J/(mol·K)
constexpr double kZeroCelsius = 273.15;       // K
constexpr int kTemperatureChannel = 0;

// The levels of the limits that are on.
struct Levels {
  std::optional<float> low, high;
};

// Limits count only when the block is set and the line is on; lines[0] is taken as the low limit,
// lines[1] as the high.
Levels LevelsOf(const SeriesLimits& limits) {
  Levels levels;
  if (!limits.set) return levels;
  if (limits.lines[0].on) levels.low = limits.lines[0].level;
  if (limits.lines[1].on) levels.high = limits.lines[1].level;
  return levels;
}

// Side of the limits a value lies on: -1 below the low, 1 above the high, else 0.
int Side(float value, const Levels& levels) {
  // A NaN value fails both comparisons and so lies inside (0); BeyondLimit relies on that for
  // values without a number.
  if (levels.low && value < *levels.low) return -1;
  if (levels.high && value > *levels.high) return 1;
  return 0;
}

ChannelStats ChannelOf(const ChartFeed& feed, const SeriesLimits& limits, int channel,
                       bool fahrenheit, double mktEnergy) {
  ChannelStats s;
  s.channel = channel;
  s.name = feed.names[channel];
  s.unit = feed.units[channel];
  const Levels levels = LevelsOf(limits);
  if (levels.low) s.low = LimitStats{*levels.low};
  if (levels.high) s.high = LimitStats{*levels.high};
  s.excursions = FindExcursions(feed, channel, limits);
  for (const Excursion& e : s.excursions) {
    // An excursion only exists for a level that LevelsOf found, so the optional it picks is always
    // filled.
    LimitStats& limit = e.high ? *s.high : *s.low;
    limit.records += e.records;
    limit.seconds += e.seconds();
  }
  const std::vector<float>& values = feed.values[channel];
  double sum = 0;
  std::vector<double> celsius;
  for (int i = 0; i < feed.pointCount; ++i) {
    const float v = values[i];
    if (!std::isfinite(v)) continue;
    const int32_t time = feed.times[i];
    if (s.count == 0 || v < s.min) s.min = v, s.minTime = time;
    if (s.count == 0 || v > s.max) s.max = v, s.maxTime = time;
    ++s.count;
    sum += v;
    // Fahrenheit readings go back to Celsius, e.g. 77 °F to 25 °C, because MeanKineticTemperature
    // works in Celsius.
    if (channel == kTemperatureChannel) celsius.push_back(fahrenheit ? (v - 32.0) / 1.8 : v);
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

std::vector<Excursion> FindExcursions(const ChartFeed& feed, int channel,
                                      const SeriesLimits& limits) {
  std::vector<Excursion> out;
  const Levels levels = LevelsOf(limits);
  if ((!levels.low && !levels.high) || channel < 0 ||
      channel >= static_cast<int>(feed.values.size()))
    return out;
  const std::vector<float>& values = feed.values[static_cast<size_t>(channel)];
  // Only points that have a value and a time are scanned; a negative pointCount gives none.
  const int n = static_cast<int>(std::min(
      {static_cast<size_t>(std::max(feed.pointCount, 0)), values.size(), feed.times.size()}));
  std::optional<Excursion> current;
  auto end = [&](int point) {
    current->end = feed.times[static_cast<size_t>(point)];
    current->endPoint = point;
    out.push_back(*current);
    current.reset();
  };
  for (int i = 0; i < n; ++i) {
    const float v = values[static_cast<size_t>(i)];
    if (!std::isfinite(v)) continue;  // "--" neither starts nor ends one
    const int32_t time = feed.times[static_cast<size_t>(i)];
    const int side = Side(v, levels);
    // A finite value off the excursion's side ends it; going straight from above the high to below
    // the low ends one and starts the other at the same point.
    if (current && side != (current->high ? 1 : -1)) end(i);
    if (side == 0) continue;
    if (!current) current = Excursion{side > 0, time, time, false, 0, v, time, i, i};
    ++current->records;
    if (side > 0 ? v > current->peak : v < current->peak)
      current->peak = v, current->peakTime = time;
  }
  if (current) {
    current->open = true;
    // Still beyond at the end: it ends at the time of the last scanned point, n - 1, and is marked
    // open.
    end(n - 1);
  }
  return out;
}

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
  // With the default energy k is about 10000 K; for one value of 25 °C the sum is exp(0) = 1,
  // logMean = -k/298.15, and k/-logMean - 273.15 gives back 25.
  return k / -logMean - kZeroCelsius;
}

std::vector<ChannelStats> ComputeRecordStats(const TableTexts& view, double mktEnergy) {
  const ChartFeed& feed = view.chart();
  // Channel 0 counts as Fahrenheit when its unit text equals TempUnitText(true); only then are its
  // values converted for the MKT.
  const bool fahrenheit = feed.units[kTemperatureChannel] == TempUnitText(true);
  const std::array<SeriesLimits, 8> limits = view.limitLines();
  std::vector<ChannelStats> out;
  for (int channel : view.displayChannels()) {
    out.push_back(ChannelOf(feed, limits[channel], channel, fahrenheit, mktEnergy));
    out.back().decimals = view.valueDecimals(channel);
  }
  return out;
}

bool BeyondLimit(const TableTexts& view, const std::array<SeriesLimits, 8>& limits, int row,
                 int col) {
  const std::vector<ListColumn>& columns = view.columns();
  if (col < 0 || col >= static_cast<int>(columns.size()) || row < 0 || row >= view.shownCount())
    return false;
  // List columns with a logical index below 2 have no channel; logical 2 shows display channel 0.
  const int channel = columns[static_cast<size_t>(col)].logical - 2;
  if (channel < 0 || channel >= static_cast<int>(limits.size())) return false;
  const float value = view.chart().values[static_cast<size_t>(channel)][static_cast<size_t>(row)];
  return Side(value, LevelsOf(limits[static_cast<size_t>(channel)])) != 0;
}

Verdict JudgeRecordStats(const std::vector<ChannelStats>& stats) {
  Verdict verdict;
  std::vector<std::pair<int32_t, int32_t>> spans;
  for (const ChannelStats& s : stats) {
    for (bool high : {false, true}) {
      const std::optional<LimitStats>& limit = high ? s.high : s.low;
      // A limit counts as breached only when at least one record lay strictly beyond it.
      if (!limit || limit->records == 0) continue;
      BreachedLimit b{s.channel, s.name, high, limit->level, 0, limit->seconds};
      for (const Excursion& e : s.excursions) b.excursions += e.high == high;
      verdict.breached.push_back(b);
    }
    for (const Excursion& e : s.excursions) spans.emplace_back(e.start, e.end);
  }
  // The union of the excursions' spans.
  std::sort(spans.begin(), spans.end());
  int64_t reach = std::numeric_limits<int64_t>::min();
  for (const auto& [start, end] : spans) {
    // With spans sorted by start, each adds only its part past the farthest end so far: (0,100),
    // (50,200), (300,400) give 100 + 100 + 100 = 300 seconds.
    const int64_t from = std::max<int64_t>(start, reach);
    if (end > from) verdict.seconds += end - from;
    reach = std::max<int64_t>(reach, end);
  }
  return verdict;
}

}  // namespace quor
