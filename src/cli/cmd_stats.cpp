// quorctl stats: per channel statistics of the records of a record file in a range.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "browser/record_stats.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/data_format.h"
#include "cli/range_args.h"
#include "cli/record_view.h"
#include "cli/terminal_text.h"
#include "model/param_block.h"
#include "model/text_helpers.h"

namespace quor::cli {
namespace {

const Usage kUsage = {
    "stats",
    "usage: quorctl stats FILE [RANGE] [--mkt-energy KJ] [--format text|csv|json]\n"
    "\n"
    "Statistics of each channel of the records in RANGE of the record file FILE, in\n"
    "the units the data view shows: count, minimum and maximum with their times,\n"
    "mean, standard deviation (of the population), the mean kinetic temperature of\n"
    "the temperature, and for each channel with alarm limits the time below the low\n"
    "and above the high limit (one recording interval per record), the number of\n"
    "excursions and the first one. CSV and JSON name each channel by its key (as plot\n"
    "--channels takes it) and give its shown name as \"label\".\n"
    "\n"
    "  --mkt-energy KJ   activation energy of the mean kinetic temperature in kJ/mol\n"
    "                    (default 83.144)\n"
    "  --format text|csv|json\n"
    "\n",
    kRangeUsage};

// Statistics are shown with two decimals more than a value of the list has, enough
// for a mean or deviation of whole-tenth readings.
constexpr int kDecimals = 3;

std::string Number(double value) {
  return std::isfinite(value) ? FormatDecimals(kDecimals, value) : "";
}

std::string Duration(int64_t seconds) {
  return Format("%lldh %02lldmin %02llds", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
}

// One statistic for CSV and JSON: empty where it does not apply.
struct Field {
  const char* name;
  std::string value;
  bool text = false;  // a JSON string, else a number
};

// Every statistic of a channel, in the order of the CSV header.
std::vector<Field> Fields(const ChannelStats& s, DeviceType type) {
  const bool any = s.count > 0;
  const Excursion* e = s.firstExcursion ? &*s.firstExcursion : nullptr;
  return {
      {"channel", ChannelKey(type, s.channel), true},
      {"unit", s.unit, true},
      {"count", std::to_string(s.count)},
      {"min", any ? Number(s.min) : ""},
      {"min_time", any ? IsoLocalTime(s.minTime) : "", true},
      {"max", any ? Number(s.max) : ""},
      {"max_time", any ? IsoLocalTime(s.maxTime) : "", true},
      {"mean", any ? Number(s.mean) : ""},
      {"stddev", any ? Number(s.stddev) : ""},
      {"mkt", s.mkt ? Number(*s.mkt) : ""},
      {"low_limit", s.low ? Number(s.low->level) : ""},
      {"seconds_below", s.low ? std::to_string(s.low->seconds) : ""},
      {"high_limit", s.high ? Number(s.high->level) : ""},
      {"seconds_above", s.high ? std::to_string(s.high->seconds) : ""},
      {"excursions", s.low || s.high ? std::to_string(s.excursions) : ""},
      {"first_excursion", e ? (e->high ? "high" : "low") : "", true},
      {"first_excursion_start", e ? IsoLocalTime(e->start) : "", true},
      {"first_excursion_seconds", e ? std::to_string(e->seconds) : ""},
      {"first_excursion_peak", e ? Number(e->peak) : ""},
      {"label", s.name, true},
  };
}

std::string TextOf(const ChannelStats& s) {
  const char* time = "%Y-%m-%d %H:%M:%S";
  std::string out = Format("%s(%s)\n  count   %d\n", s.name.c_str(), s.unit.c_str(), s.count);
  if (s.count == 0) return out;
  out += "  min     " + Number(s.min) + "  " + FormatLocalTime(s.minTime, time) + "\n";
  out += "  max     " + Number(s.max) + "  " + FormatLocalTime(s.maxTime, time) + "\n";
  out += "  mean    " + Number(s.mean) + "\n  stddev  " + Number(s.stddev) + "\n";
  if (s.mkt) out += "  MKT     " + Number(*s.mkt) + "\n";
  if (s.low) out += "  below " + Number(s.low->level) + "  " + Duration(s.low->seconds) + "\n";
  if (s.high) out += "  above " + Number(s.high->level) + "  " + Duration(s.high->seconds) + "\n";
  if (s.low || s.high) out += Format("  excursions %d\n", s.excursions);
  if (const auto& e = s.firstExcursion) {
    out += Format("  first   %s from %s, %s, peak %s\n", e->high ? "high" : "low",
                  FormatLocalTime(e->start, time).c_str(), Duration(e->seconds).c_str(),
                  Number(e->peak).c_str());
  }
  return out;
}

std::string Output(const std::vector<ChannelStats>& stats, DeviceType type, OutputFormat format) {
  std::string out;
  std::vector<std::string> objects;
  for (const ChannelStats& s : stats) {
    const std::vector<Field> fields = Fields(s, type);
    if (format == OutputFormat::Csv) {
      std::vector<std::string> cells;
      if (out.empty()) {
        for (const Field& field : fields) cells.push_back(field.name);
        out = CsvOutputLine(cells);
        cells.clear();
      }
      for (const Field& field : fields) cells.push_back(field.value);
      out += CsvOutputLine(cells);
    } else if (format == OutputFormat::Json) {
      JsonObject o;
      for (const Field& f : fields)
        o.add(f.name, f.value.empty() ? "null" : f.text ? JsonString(f.value) : f.value);
      objects.push_back(o.str());
    } else {
      out += (out.empty() ? "" : "\n") + TerminalLines(TextOf(s));
    }
  }
  return format == OutputFormat::Json
             ? JsonObject().add("channels", JsonArray(objects)).str() + "\n"
             : out;
}

}  // namespace

int RunStats(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  Query query;
  OutputFormat format = OutputFormat::Text;
  double energy = kDefaultMktEnergy;
  const Option energyOption = {"--mkt-energy", true, [&energy](const std::string& value) {
                                 const auto [end, ec] = std::from_chars(
                                     value.data(), value.data() + value.size(), energy);
                                 return ec == std::errc() && end == value.data() + value.size() &&
                                        energy > 0 && energy <= 1000;
                               }};
  std::string error;
  if (!TakeRangeArgs(args, query, error) ||
      !TakeOptions(args, {FormatOption(format), energyOption}, error) ||
      !CheckOperands(args, 1, "give one record file", error)) {
    return kUsage.error(error);
  }
  RecordView record;
  if (!OpenRecordView(args[0], query, record)) return kExitFailed;
  const int interval = GetIntervalSeconds(record.document.table()->params());
  const std::string text =
      Output(ComputeRecordStats(record.view, interval, energy), record.view.deviceType(), format);
  return WriteStdout(text) ? kExitOk : kExitFailed;
}

}  // namespace quor::cli
