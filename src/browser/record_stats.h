// Statistics of the records a data view shows: per display channel the count, the
// extremes with their times, mean and standard deviation, the mean kinetic
// temperature, the time spent beyond the alarm limits and each excursion; and the
// verdict on them. Window-free; the values are those of the data list (display units),
// the limits those the recording's parameter block sets (the chart's limit lines).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "browser/table_texts.h"

namespace quor {

// Activation energy of the mean kinetic temperature usual for medicines, kJ/mol.
inline constexpr double kDefaultMktEnergy = 83.144;

// A stretch of records beyond one limit: it starts at the first record beyond the
// limit and ends at the first record back inside. Records without a value ("--")
// neither start nor end one. Shown records that end beyond the limit end it at the
// last of them, and it stays open.
struct Excursion {
  bool high = false;     // above the high limit, else below the low one
  int32_t start = 0;     // time of its first record
  int32_t end = 0;       // time of the first record back inside, or of the last record
  bool open = false;     // the records end beyond the limit
  int records = 0;       // records beyond the limit in it
  float peak = 0;        // the value farthest out
  int32_t peakTime = 0;  // the first record with it
  int startPoint = 0;    // shown record (chart point) of start
  int endPoint = 0;      // shown record (chart point) of end

  int64_t seconds() const { return static_cast<int64_t>(end) - start; }
};

struct LimitStats {
  float level = 0;
  int records = 0;      // records beyond the limit (strictly)
  int64_t seconds = 0;  // the summed durations of its excursions
};

struct ChannelStats {
  int channel = 0;    // display channel
  std::string name;   // "温度"
  std::string unit;   // "℃"
  int decimals = -1;  // how the data list writes its values (-1: shortest general form)
  int count = 0;      // records with a value (a dew point at humidity 0 has none)
  float min = 0, max = 0;
  int32_t minTime = 0, maxTime = 0;  // the first record with the extreme
  double mean = 0;
  double stddev = 0;                    // population standard deviation (divided by count)
  std::optional<double> mkt;            // temperature only, in its display unit
  std::optional<LimitStats> low, high;  // the limits of the channel, if it has any
  std::vector<Excursion> excursions;    // in time order; none without limits
};

// The excursions of display channel `channel` of `feed` beyond the limits that are on in
// `limits`, in time order; none without limits. The one rule of what lies beyond a limit
// for the statistics, the list's marks and the chart's shading.
std::vector<Excursion> FindExcursions(const ChartFeed& feed, int channel,
                                      const SeriesLimits& limits);

// Statistics of the records `view` shows, one entry per display channel in the
// list's order. `mktEnergy` is the activation energy in kJ/mol. Channels without
// records get count 0.
std::vector<ChannelStats> ComputeRecordStats(const TableTexts& view,
                                             double mktEnergy = kDefaultMktEnergy);

// Mean kinetic temperature in °C of temperatures in °C: ΔH/R over minus the log of
// the mean of exp(−ΔH/(R·T)), T in kelvin. NaN for no values.
double MeanKineticTemperature(const std::vector<double>& celsius, double energyKjPerMol);

// Whether the value of shown row `row` in list column `col` of `view` lies beyond a
// limit of its channel; `limits` are view.limitLines(). False for a column without
// values, a value without a number, a row or column outside the list.
bool BeyondLimit(const TableTexts& view, const std::array<SeriesLimits, 8>& limits, int row,
                 int col);

// A limit that records went beyond.
struct BreachedLimit {
  int channel = 0;  // display channel
  std::string name;
  bool high = false;
  float level = 0;
  int excursions = 0;
  int64_t seconds = 0;
};

// Whether the records stayed within their limits: none breached, or which were and
// for how long in all.
struct Verdict {
  std::vector<BreachedLimit> breached;  // channel order, low before high
  int64_t seconds = 0;                  // time beyond any limit, overlaps counted once

  bool withinLimits() const { return breached.empty(); }
};
Verdict JudgeRecordStats(const std::vector<ChannelStats>& stats);

}  // namespace quor
