// The statistics, excursions and verdict of the shown records as the texts the data
// view's statistics pane and the printed summary show: a table of statistics per
// channel, the list of excursions, the verdict line. Window-free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browser/record_stats.h"

namespace quor {

// A table of texts: the header row, then the rows.
struct TextTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// A duration as "%d小时%02d分%02d秒".
std::string DurationText(int64_t seconds);

// One row per channel: "通道", "记录数", "最小值", "最小值时间", "最大值", "最大值时间",
// "平均值", "标准差", "MKT", "下限", "低于下限", "上限", "高于上限", "超限次数"; empty cells
// where a statistic does not apply. Extremes, limits and peaks are written as the data
// list writes the channel's values; mean, deviation and MKT with one decimal more.
TextTable StatsTable(const std::vector<ChannelStats>& stats);

// One row per excursion, channel by channel: "通道", "超限", "开始", "结束", "持续",
// "峰值", "峰值时间"; an open excursion's end reads "(未结束)" after its time. At most
// `limit` rows (all for -1).
TextTable ExcursionTable(const std::vector<ChannelStats>& stats, int limit = -1);
int ExcursionCount(const std::vector<ChannelStats>& stats);

// "符合限值" or "超出限值:温度上限 0小时04分00秒, ...; 共计 ...".
std::string VerdictText(const Verdict& verdict);

// The tables and the verdict as tab-separated lines, for the clipboard.
std::string StatsClipboardText(const std::vector<ChannelStats>& stats);

}  // namespace quor
