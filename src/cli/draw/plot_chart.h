// The chart that quorctl plot draws: the data view's trend chart of a record file,
// showing every selected record on one page, or the data view's first display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browser/table_texts.h"
#include "chart/chart_state.h"

namespace quor::cli {

struct PlotChoice {
  bool stacked = false;  // one strip per channel, as the data view without its lists
  bool view = false;     // the data view's first display: its base span, its first channel
  // Display channels to draw; empty for every channel of the type (the first with `view`).
  std::vector<int> channels;
};

// The display channels named by the comma-separated keys of `list` (ChannelKey), in the
// type's order. False with `error` naming the type and its keys for an unknown key.
bool ParseChannelList(DeviceType type, const std::string& list, std::vector<int>& channels,
                      std::string& error);

// Sets `chart` (its client size already set) up as the data view shows `texts` after
// showing its table and querying `query` at `now`, then as `choice` says. `texts` must
// hold its whole table, as after showTable. A query that selects nothing leaves what
// the data view shows then: no points, on the ranges and axes of the full table.
void LoadPlotChart(ChartState& chart, TableTexts& texts, const Query& query, int64_t now,
                   const PlotChoice& choice);

}  // namespace quor::cli
