/*
 * Parses the range options of the commands that read record files into a Query, and turns local
 * date or date-time text into seconds since 1970. TakeRangeArgs builds one Option per range word;
 * its handlers write straight into the query and count the ranges given. After TakeOptions it
 * checks that --from and --to came as a pair and in order, and that at most one range was chosen.
 * ParseLocalTime checks the exact shape first, then the bounds of each field, and finally lets
 * mktime reject days the month lacks.
 */
#include "cli/range_args.h"

#include <ctime>
#include <vector>

#include "cli/cli_args.h"

namespace quor::cli {

const char kRangeUsage[] =
    "Range (default --all):\n"
    "  --all                          every record\n"
    "  --days N                       the last N days (1 to 300)\n"
    "  --months N                     the last N calendar months (1 to 30)\n"
    "  --from YYYY-MM-DD --to YYYY-MM-DD\n"
    "                                 whole local days from one date to another\n";

bool ParseLocalTime(const std::string& text, bool withTime, int64_t& seconds) {
  // Field positions of "YYYY-MM-DDTHH:MM:SS" and the separators between them.
  struct Field {
    size_t at, length;
    int low, high;
  };
  // Start, width and allowed bounds of each field; years stop at 2037, the last whole year a
  // signed 32-bit time_t holds.
  static constexpr Field kFields[] = {{0, 4, 1970, 2037}, {5, 2, 1, 12},  {8, 2, 1, 31},
                                      {11, 2, 0, 23},     {14, 2, 0, 59}, {17, 2, 0, 59}};
  static constexpr char kPattern[] = "0000-00-00T00:00:00";
  // Without a time only the first ten characters of kPattern are compared, and only the first
  // three fields are parsed.
  const size_t length = withTime ? 19 : 10;
  if (text.size() != length) return false;
  for (size_t i = 0; i < length; ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // Each position must hold a digit exactly where kPattern has '0', and otherwise the pattern's
    // own separator: "2024/01/05" fails at '/', and "2024-1-05" has already failed on its length.
    if ((kPattern[i] == '0') != digit || (!digit && text[i] != kPattern[i])) return false;
  }
  // The hour defaults to 12, so a date alone becomes noon of that local day, twelve hours from
  // midnight on either side.
  int values[6] = {0, 0, 0, 12, 0, 0};
  for (size_t f = 0; f < (withTime ? 6u : 3u); ++f) {
    int64_t value = 0;
    if (!ParseIntArg(text.substr(kFields[f].at, kFields[f].length), kFields[f].low, kFields[f].high,
                     value)) {
      return false;
    }
    values[f] = static_cast<int>(value);
  }
  std::tm tm{};
  tm.tm_year = values[0] - 1900;
  tm.tm_mon = values[1] - 1;
  tm.tm_mday = values[2];
  tm.tm_hour = values[3];
  tm.tm_min = values[4];
  tm.tm_sec = values[5];
  // A value of -1 lets mktime decide whether daylight saving applies at that local time.
  tm.tm_isdst = -1;
  const time_t t = mktime(&tm);
  // mktime moves a day the month lacks (30 February) into the next month.
  if (t == static_cast<time_t>(-1) || tm.tm_mday != values[2] || tm.tm_mon != values[1] - 1)
    return false;
  seconds = t;
  return true;
}

bool TakeRangeArgs(Args& args, Query& query, std::string& error) {
  // The query is reset first, so nothing from an earlier call survives into this one.
  query = Query{};
  int ranges = 0;
  bool from = false, to = false;
  // Builds the handler of --days or --months: the value must lie in 1..high, and target refers to
  // query.days or query.months. Each use adds to ranges, so "--days 3 --days 4" counts as two
  // ranges and is rejected.
  auto lastN = [&](QueryKind kind, int high, int& target) {
    return [&, kind, high](const std::string& value) {
      int64_t number = 0;
      if (!ParseIntArg(value, 1, high, number)) return false;
      query.kind = kind;
      target = static_cast<int>(number);
      ++ranges;
      return true;
    };
  };
  // --from and --to, each once; together they make one range.
  auto date = [](bool& given, int64_t& seconds) {
    return [&given, &seconds](const std::string& value) {
      if (given) return false;
      given = true;
      return ParseLocalTime(value, false, seconds);
    };
  };
  const std::vector<Option> options = {
      {"--all", false,
       [&](const std::string&) {
         query.kind = QueryKind::All;
         ++ranges;
         return true;
       }},
      {"--days", true, lastN(QueryKind::Days, 300, query.days)},
      {"--months", true, lastN(QueryKind::Months, 30, query.months)},
      {"--from", true, date(from, query.fromDate)},
      {"--to", true, date(to, query.toDate)},
  };
  if (!TakeOptions(args, options, error)) return false;
  // Only one of the two dates was given.
  if (from != to) {
    error = "--from and --to go together";
    return false;
  }
  // Equal dates pass: both are noon of the same day, which makes a range of one whole day.
  if (from && query.fromDate > query.toDate) {
    error = "--from is after --to";
    return false;
  }
  // The pair counts as a single range and is added here, so "--all --from D --to D" reaches ranges
  // 2 and is rejected.
  if (from) {
    query.kind = QueryKind::Dates;
    ++ranges;
  }
  // With no range option at all, ranges stays 0 and the reset query is returned unchanged.
  if (ranges > 1) {
    error = "give one range only";
    return false;
  }
  return true;
}

}  // namespace quor::cli
