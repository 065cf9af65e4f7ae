// Statistics of the records a data view shows: per display channel the count, the
// extremes with their times, mean and standard deviation, the mean kinetic
// temperature, and the time spent outside the alarm limits. Window-free; the values
// are those of the data list (display units), the limits those of the chart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "browser/table_texts.h"

namespace quor {

// Activation energy of the mean kinetic temperature usual for medicines, kJ/mol.
inline constexpr double kDefaultMktEnergy = 83.144;

// A run of consecutive records outside one limit.
struct Excursion {
  bool high = false;    // above the high limit, else below the low one
  int32_t start = 0;    // time of its first record
  int records = 0;      // records in the run
  int64_t seconds = 0;  // records × the recording interval
  float peak = 0;       // the value farthest out
};

struct LimitStats {
  float level = 0;
  int records = 0;      // records beyond the limit (strictly)
  int64_t seconds = 0;  // records × the recording interval
};

struct ChannelStats {
  int channel = 0;   // display channel
  std::string name;  // "温度"
  std::string unit;  // "℃"
  int count = 0;     // records with a value (a dew point at humidity 0 has none)
  float min = 0, max = 0;
  int32_t minTime = 0, maxTime = 0;  // the first record with the extreme
  double mean = 0;
  double stddev = 0;                    // population standard deviation (divided by count)
  std::optional<double> mkt;            // temperature only, in its display unit
  std::optional<LimitStats> low, high;  // the limits the chart draws for the channel
  int excursions = 0;
  std::optional<Excursion> firstExcursion;
};

// Statistics of the records `view` shows, one entry per display channel in the
// list's order. `intervalSeconds` is the recording interval each record stands for;
// `mktEnergy` the activation energy in kJ/mol. Channels without records get count 0.
std::vector<ChannelStats> ComputeRecordStats(const TableTexts& view, int intervalSeconds,
                                             double mktEnergy = kDefaultMktEnergy);

// Mean kinetic temperature in °C of temperatures in °C: ΔH/R over minus the log of
// the mean of exp(−ΔH/(R·T)), T in kelvin. NaN for no values.
double MeanKineticTemperature(const std::vector<double>& celsius, double energyKjPerMol);

}  // namespace quor
