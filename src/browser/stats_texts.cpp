/*
 * Turns the statistics of record_stats into translated text tables: StatsTable gives one row per
 * channel, ExcursionTable one per excursion, VerdictText the verdict line, and StatsClipboardText
 * joins all three with tabs and newlines. The texts are kept untranslated in constant arrays and
 * looked up through T each time a table is built, so a changed language shows in the next table.
 */
#include "browser/stats_texts.h"

#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor {
namespace {

// The texts of the statistics, their table headers and the verdict.
constexpr const char* kStatsHeader[] = {
    TrNoop("StatsTexts", "通道"),     TrNoop("StatsTexts", "记录数"),
    TrNoop("StatsTexts", "最小值"),   TrNoop("StatsTexts", "最小值时间"),
    TrNoop("StatsTexts", "最大值"),   TrNoop("StatsTexts", "最大值时间"),
    TrNoop("StatsTexts", "平均值"),   TrNoop("StatsTexts", "标准差"),
    TrNoop("StatsTexts", "MKT"),      TrNoop("StatsTexts", "下限"),
    TrNoop("StatsTexts", "低于下限"), TrNoop("StatsTexts", "上限"),
    TrNoop("StatsTexts", "高于上限"), TrNoop("StatsTexts", "超限次数")};
constexpr const char* kExcursionHeader[] = {
    TrNoop("StatsTexts", "通道"),    TrNoop("StatsTexts", "超限"), TrNoop("StatsTexts", "开始"),
    TrNoop("StatsTexts", "结束"),    TrNoop("StatsTexts", "持续"), TrNoop("StatsTexts", "峰值"),
    TrNoop("StatsTexts", "峰值时间")};
constexpr const char* kLow = TrNoop("StatsTexts", "下限");
constexpr const char* kHigh = TrNoop("StatsTexts", "上限");
// A breached limit of the verdict, after its channel's name.
constexpr const char* kChannelLow = TrNoop("StatsTexts", "%s下限");
constexpr const char* kChannelHigh = TrNoop("StatsTexts", "%s上限");
constexpr const char* kOpen = TrNoop("StatsTexts", "(未结束)");
// Takes hours, minutes and seconds as long long, matching the casts in DurationText.
constexpr const char* kDuration = TrNoop("StatsTexts", "%lld小时%02lld分%02lld秒");
constexpr const char* kWithinLimits = TrNoop("StatsTexts", "符合限值");
constexpr const char* kLimitsBreached = TrNoop("StatsTexts", "超出限值:");
constexpr const char* kInAll = TrNoop("StatsTexts", "; 共计 ");
constexpr const char* kTimeFormat = "%Y-%m-%d %H:%M:%S";

// A text of this file in the chosen language.
const char* T(const char* text) { return Tr("StatsTexts", text); }

// The header of a table in the chosen language.
template <size_t N>
std::vector<std::string> Header(const char* const (&texts)[N]) {
  std::vector<std::string> header;
  for (const char* text : texts) header.push_back(T(text));
  return header;
}

// A value of the channel (an extreme, a limit, a peak) as the data list writes it.
std::string Value(const ChannelStats& s, double value) {
  return FormatListValue(s.decimals, value);
}
// A mean, a deviation or the MKT with one decimal more than the channel's values: the
// mean of readings in tenths resolves hundredths, and the deviation of a steady channel
// would otherwise read 0.
std::string Statistic(const ChannelStats& s, double value) {
  // Decimals -1 gives 1 decimal; a channel written with 1 decimal gets its mean with 2.
  return FormatDecimals(s.decimals < 0 ? 1 : s.decimals + 1, value);
}
std::string Time(int32_t seconds) { return FormatLocalTime(seconds, kTimeFormat); }
std::string Channel(const ChannelStats& s) { return s.name + "(" + s.unit + ")"; }

}  // namespace

std::string DurationText(int64_t seconds) {
  // Hours are not wrapped at a day: 90061 s gives 25, 01 and 01, read as 25小时01分01秒.
  return Format(T(kDuration), static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
}

TextTable StatsTable(const std::vector<ChannelStats>& stats) {
  TextTable table{Header(kStatsHeader), {}};
  for (const ChannelStats& s : stats) {
    // A channel without values keeps its count 0 but leaves extremes, mean, deviation and MKT
    // empty; the limit cells depend only on whether the limit exists.
    const bool any = s.count > 0;
    const bool limited = s.low || s.high;
    table.rows.push_back({
        Channel(s),
        std::to_string(s.count),
        any ? Value(s, s.min) : "",
        any ? Time(s.minTime) : "",
        any ? Value(s, s.max) : "",
        any ? Time(s.maxTime) : "",
        any ? Statistic(s, s.mean) : "",
        any ? Statistic(s, s.stddev) : "",
        s.mkt && any ? Statistic(s, *s.mkt) : "",
        s.low ? Value(s, s.low->level) : "",
        s.low ? DurationText(s.low->seconds) : "",
        s.high ? Value(s, s.high->level) : "",
        s.high ? DurationText(s.high->seconds) : "",
        limited ? std::to_string(s.excursions.size()) : "",
    });
  }
  return table;
}

TextTable ExcursionTable(const std::vector<ChannelStats>& stats, int limit) {
  TextTable table{Header(kExcursionHeader), {}};
  for (const ChannelStats& s : stats) {
    for (const Excursion& e : s.excursions) {
      // The check comes before adding, so a limit of 0 yields only the header and a negative limit
      // never stops the loop.
      if (limit >= 0 && static_cast<int>(table.rows.size()) >= limit) return table;
      // An open excursion's end is the last record's time with the open mark after it, and its
      // duration runs to that time.
      table.rows.push_back({Channel(s), T(e.high ? kHigh : kLow), Time(e.start),
                            Time(e.end) + (e.open ? T(kOpen) : ""), DurationText(e.seconds()),
                            Value(s, e.peak), Time(e.peakTime)});
    }
  }
  return table;
}

int ExcursionCount(const std::vector<ChannelStats>& stats) {
  int count = 0;
  for (const ChannelStats& s : stats) count += static_cast<int>(s.excursions.size());
  return count;
}

std::string VerdictText(const Verdict& verdict) {
  // No breached limit gives the single within-limits text, without a total.
  if (verdict.withinLimits()) return T(kWithinLimits);
  std::string text = T(kLimitsBreached);
  for (size_t i = 0; i < verdict.breached.size(); ++i) {
    const BreachedLimit& b = verdict.breached[i];
    // Each breached limit adds its channel name in the limit's format and its own seconds; the
    // closing total comes from Verdict.seconds, where overlaps count once, so it can be less than
    // the sum.
    text += (i > 0 ? ", " : "") + Format(T(b.high ? kChannelHigh : kChannelLow), b.name.c_str()) +
            " " + DurationText(b.seconds);
  }
  return text + T(kInAll) + DurationText(verdict.seconds);
}

std::string StatsClipboardText(const std::vector<ChannelStats>& stats) {
  std::string out;
  auto add = [&out](const TextTable& table) {
    // Row 0 is the header, so the loop runs one past rows.size(); a blank line follows each table.
    for (size_t row = 0; row <= table.rows.size(); ++row) {
      const std::vector<std::string>& cells = row == 0 ? table.header : table.rows[row - 1];
      for (size_t i = 0; i < cells.size(); ++i) out += (i > 0 ? "\t" : "") + cells[i];
      out += "\n";
    }
    out += "\n";
  };
  add(StatsTable(stats));
  add(ExcursionTable(stats));
  // The verdict is judged here from the same statistics, after both tables.
  return out + VerdictText(JudgeRecordStats(stats)) + "\n";
}

}  // namespace quor
