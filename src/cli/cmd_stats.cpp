// quorctl stats: per channel statistics of the records of a record file in a range, its
// excursions beyond the alarm limits and the verdict on them.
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

// Computes per-channel statistics over the records of a record file in a range, judges them
// against the alarm limits, and prints the result as text, CSV or JSON. RunStats takes the range
// and the options, opens the file, and passes ComputeRecordStats' results to Output. Output
// renders CSV and JSON from the same Field lists, so the CSV header and the JSON keys come from
// one place. The verdict is computed by JudgeRecordStats inside Output and again in RunStats for
// the exit status, and only --fail-on-excursion turns a breach into status 3.
const Usage kUsage = {
    "stats",
    "usage: quorctl stats FILE [RANGE] [--excursions] [--fail-on-excursion]\n"
    "                     [--mkt-energy KJ] [--format text|csv|json]\n"
    "\n"
    "Statistics of each channel of the records in RANGE of the record file FILE, in\n"
    "the units the data view shows: count, minimum and maximum with their times,\n"
    "mean, standard deviation (of the population), the mean kinetic temperature of\n"
    "the temperature, and for each channel with alarm limits the time below the low\n"
    "and above the high limit, the number of excursions and the first one; then the\n"
    "verdict: within limits, or which limits were breached and for how long in all.\n"
    "An excursion runs from the first record beyond a limit to the first record back\n"
    "inside; one still beyond at the last record ends there and is open. CSV and JSON\n"
    "name each channel by its key (as plot --channels takes it) and give its shown\n"
    "name as \"label\".\n"
    "\n"
    "  --excursions         list every excursion\n"
    "  --fail-on-excursion  exit with 3 when a limit was breached (else 0 either way)\n"
    "  --mkt-energy KJ      activation energy of the mean kinetic temperature in\n"
    "                       kJ/mol (default 83.144)\n"
    "  --format text|csv|json\n"
    "\n",
    kRangeUsage};

// Statistics are shown with two decimals more than a value of the list has, enough
// for a mean or deviation of whole-tenth readings.
constexpr int kDecimals = 3;

// NaN and infinity become empty, which CSV shows as an empty cell and JsonOf writes as null.
std::string Number(double value) {
  return std::isfinite(value) ? FormatDecimals(kDecimals, value) : "";
}

// Hours are not wrapped into days: 90061 seconds gives 25 hours, 1501 % 60 = 1 minute and 1
// second, "25h 01min 01s".
std::string Duration(int64_t seconds) {
  return Format("%lldh %02lldmin %02llds", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
}

// One statistic for CSV and JSON: empty where it does not apply.
struct Field {
  const char* name;
  // Empty means the statistic does not apply, and JsonOf then writes null whatever the kind.
  std::string value;
  bool text = false;  // a JSON string, else a number
};

// CSV and JSON name a channel by its key (as plot --channels takes it) in every
// language, and give its shown name as "label", the last field.

// Every statistic of a channel, in the order of the CSV header.
std::vector<Field> Fields(const ChannelStats& s, DeviceType type) {
  // A channel without records has no minimum, maximum, mean or deviation, so those cells stay
  // empty rather than showing what the struct holds.
  const bool any = s.count > 0;
  // Only the first excursion is summarised here; the full list goes through the excursion overload
  // of Fields.
  const Excursion* e = s.excursions.empty() ? nullptr : &s.excursions.front();
  // Limit cells stay empty when the channel lacks that limit, and the excursion count is empty
  // only when it has neither, so a channel with limits but no excursions shows 0.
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
      {"excursions", s.low || s.high ? std::to_string(s.excursions.size()) : ""},
      {"first_excursion", e ? (e->high ? "high" : "low") : "", true},
      {"first_excursion_start", e ? IsoLocalTime(e->start) : "", true},
      {"first_excursion_seconds", e ? std::to_string(e->seconds()) : ""},
      {"first_excursion_peak", e ? Number(e->peak) : ""},
      {"label", s.name, true},
  };
}

const char* Side(bool high) { return high ? "high" : "low"; }

// Every excursion of a channel: its side, start, end, length, peak and whether it is open.
std::vector<Field> Fields(const ChannelStats& s, const Excursion& e, DeviceType type) {
  return {
      {"channel", ChannelKey(type, s.channel), true},
      {"unit", s.unit, true},
      {"limit", Side(e.high), true},
      {"start", IsoLocalTime(e.start), true},
      {"end", IsoLocalTime(e.end), true},
      {"seconds", std::to_string(e.seconds())},
      {"peak", Number(e.peak)},
      {"peak_time", IsoLocalTime(e.peakTime), true},
      {"open", e.open ? "true" : "false"},
      {"label", s.name, true},
  };
}

// The verdict: within limits or not, the time beyond any limit, the limits breached.
std::vector<Field> Fields(const Verdict& v, DeviceType type) {
  std::string breached;
  // Joins the breached limits as key:side separated by spaces, for example "temp:high rh:low".
  for (const BreachedLimit& b : v.breached) {
    breached += (breached.empty() ? "" : " ") + std::string(ChannelKey(type, b.channel)) + ":" +
                Side(b.high);
  }
  return {
      {"within_limits", v.withinLimits() ? "true" : "false"},
      {"seconds_beyond", std::to_string(v.seconds)},
      {"breached", breached, true},
  };
}

// Pattern for the text form; unlike the ISO times of CSV and JSON it carries no UTC offset.
const char* const kTime = "%Y-%m-%d %H:%M:%S";

std::string TextOf(const ChannelStats& s) {
  const char* time = kTime;
  std::string out = Format("%s(%s)\n  count   %d\n", s.name.c_str(), s.unit.c_str(), s.count);
  // A channel with no records shows only its count, since every statistic after this needs at
  // least one record.
  if (s.count == 0) return out;
  out += "  min     " + Number(s.min) + "  " + FormatLocalTime(s.minTime, time) + "\n";
  out += "  max     " + Number(s.max) + "  " + FormatLocalTime(s.maxTime, time) + "\n";
  out += "  mean    " + Number(s.mean) + "\n  stddev  " + Number(s.stddev) + "\n";
  if (s.mkt) out += "  MKT     " + Number(*s.mkt) + "\n";
  if (s.low) out += "  below " + Number(s.low->level) + "  " + Duration(s.low->seconds) + "\n";
  if (s.high) out += "  above " + Number(s.high->level) + "  " + Duration(s.high->seconds) + "\n";
  // The excursion count is printed only for channels with a limit, matching the CSV cell that is
  // empty otherwise.
  if (s.low || s.high) out += Format("  excursions %zu\n", s.excursions.size());
  if (!s.excursions.empty()) {
    const Excursion& e = s.excursions.front();
    out += Format("  first   %s from %s, %s, peak %s\n", Side(e.high),
                  FormatLocalTime(e.start, time).c_str(), Duration(e.seconds()).c_str(),
                  Number(e.peak).c_str());
  }
  return out;
}

std::string TextOf(const ChannelStats& s, const Excursion& e) {
  return Format("%s(%s) %-4s %s .. %s  %s  peak %s at %s%s\n", s.name.c_str(), s.unit.c_str(),
                Side(e.high), FormatLocalTime(e.start, kTime).c_str(),
                FormatLocalTime(e.end, kTime).c_str(), Duration(e.seconds()).c_str(),
                Number(e.peak).c_str(), FormatLocalTime(e.peakTime, kTime).c_str(),
                e.open ? "  (open)" : "");
}

std::string TextOf(const Verdict& v) {
  // A breach lists each breached limit with its channel name, side, level, excursion count and
  // total time.
  if (v.withinLimits()) return "verdict: within limits\n";
  std::string out = "verdict: limits breached, " + Duration(v.seconds) + " beyond a limit\n";
  for (const BreachedLimit& b : v.breached) {
    out += Format("  %s %s %s: %d excursions, %s\n", b.name.c_str(), Side(b.high),
                  Number(b.level).c_str(), b.excursions, Duration(b.seconds).c_str());
  }
  return out;
}

// Only the names are read, so Output builds headers from Fields of default-constructed values; a
// header is written even when there are no channels.
std::string CsvHeader(const std::vector<Field>& fields) {
  std::vector<std::string> cells;
  for (const Field& field : fields) cells.push_back(field.name);
  return CsvOutputLine(cells);
}

std::string CsvRow(const std::vector<Field>& fields) {
  std::vector<std::string> cells;
  for (const Field& field : fields) cells.push_back(field.value);
  return CsvOutputLine(cells);
}

std::string JsonOf(const std::vector<Field>& fields) {
  JsonObject o;
  for (const Field& f : fields)
    o.add(f.name, f.value.empty() ? "null" : f.text ? JsonString(f.value) : f.value);
  return o.str();
}

// The statistics, with `excursions` the list of excursions, and the verdict. CSV gives
// each as a table under its header, the tables apart by an empty line.
std::string Output(const std::vector<ChannelStats>& stats, DeviceType type, bool excursions,
                   OutputFormat format) {
  // Judged once here for whichever format is written.
  const Verdict verdict = JudgeRecordStats(stats);
  if (format == OutputFormat::Text) {
    std::string out, list;
    for (const ChannelStats& s : stats) {
      // Channel blocks are separated by an empty line, and the excursions are gathered in channel
      // order for the optional list after them.
      out += (out.empty() ? "" : "\n") + TextOf(s);
      for (const Excursion& e : s.excursions) list += TextOf(s, e);
    }
    // With --excursions but no excursion found, the list reads "none" instead of being left out.
    if (excursions) out += "\nexcursions\n" + (list.empty() ? "  none\n" : list);
    // The verdict always ends the text after an empty line, and the whole text passes through
    // TerminalLines.
    return TerminalLines(out + "\n" + TextOf(verdict));
  }
  if (format == OutputFormat::Csv) {
    const std::string gap = CsvOutputLine({});
    std::string out = CsvHeader(Fields(ChannelStats{}, type));
    for (const ChannelStats& s : stats) out += CsvRow(Fields(s, type));
    if (excursions) {
      out += gap + CsvHeader(Fields(ChannelStats{}, Excursion{}, type));
      for (const ChannelStats& s : stats) {
        for (const Excursion& e : s.excursions) out += CsvRow(Fields(s, e, type));
      }
    }
    return out + gap + CsvHeader(Fields(verdict, type)) + CsvRow(Fields(verdict, type));
  }
  // Each channel and each excursion becomes a complete JSON object before nesting; "excursions"
  // appears only with --excursions, while "verdict" is always present.
  std::vector<std::string> channels, list;
  for (const ChannelStats& s : stats) {
    channels.push_back(JsonOf(Fields(s, type)));
    for (const Excursion& e : s.excursions) list.push_back(JsonOf(Fields(s, e, type)));
  }
  JsonObject o;
  o.add("channels", JsonArray(channels));
  if (excursions) o.add("excursions", JsonArray(list));
  o.add("verdict", JsonOf(Fields(verdict, type)));
  return o.str() + "\n";
}

}  // namespace

int RunStats(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  Query query;
  OutputFormat format = OutputFormat::Text;
  double energy = kDefaultMktEnergy;
  bool excursions = false, failOnExcursion = false;
  const Option energyOption = {"--mkt-energy", true, [&energy](const std::string& value) {
                                 // std::from_chars ignores the user's locale, and the whole text
                                 // must be consumed, so "83.1kJ" is rejected; the value must lie
                                 // above 0 and at most 1000.
                                 const auto [end, ec] = std::from_chars(
                                     value.data(), value.data() + value.size(), energy);
                                 return ec == std::errc() && end == value.data() + value.size() &&
                                        energy > 0 && energy <= 1000;
                               }};
  std::string error;
  if (!TakeRangeArgs(args, query, error) ||
      !TakeOptions(args,
                   {FormatOption(format), energyOption, FlagOption("--excursions", excursions),
                    FlagOption("--fail-on-excursion", failOnExcursion)},
                   error) ||
      !CheckOperands(args, 1, "give one record file", error)) {
    return kUsage.error(error);
  }
  RecordView record;
  // The range travels in query; a failed open exits with status 1.
  if (!OpenRecordView(args[0], query, record)) return kExitFailed;
  const std::vector<ChannelStats> stats = ComputeRecordStats(record.view, energy);
  if (!WriteStdout(Output(stats, record.view.deviceType(), excursions, format))) return kExitFailed;
  // Judged again rather than reusing Output's verdict; without the flag a breach still exits 0.
  return failOnExcursion && !JudgeRecordStats(stats).withinLimits() ? kExitBreached : kExitOk;
}

}  // namespace quor::cli
