/*
 * Turns a user's comma-separated channel keys into display channel numbers for a device type, and
 * sets a ChartState up the way the data view first shows a record table. LoadPlotChart loads the
 * whole table into the chart, then applies the query and loads the chart again, widens it to the
 * whole range unless the view choice is set, and finally checks which shown channels are drawn.
 */
#include "cli/draw/plot_chart.h"

#include <algorithm>
#include <array>

#include "chart/data_view_chart.h"
#include "model/device_types.h"

namespace quor::cli {
namespace {

// The type's channel keys in display order, "temp, rh, dew".
std::string ChannelKeyList(DeviceType type) {
  std::string keys;
  for (int channel : GetDisplayChannels(GetChannelMask(type))) {
    if (!keys.empty()) keys += ", ";
    keys += ChannelKey(type, channel);
  }
  return keys;
}

}  // namespace

bool ParseChannelList(DeviceType type, const std::string& list, std::vector<int>& channels,
                      std::string& error) {
  std::array<bool, kDisplayChannelCount> chosen{};
  size_t start = 0;
  // Using `<=` also reads the item after a trailing comma. An empty list, or "temp,", yields an
  // empty key that matches no channel and is reported as an error.
  while (start <= list.size()) {
    const size_t end = std::min(list.find(',', start), list.size());
    const std::string key = list.substr(start, end - start);
    int found = -1;
    for (int channel = 0; channel < kDisplayChannelCount; ++channel) {
      if (!key.empty() && key == ChannelKey(type, channel)) found = channel;
    }
    if (found < 0) {
      error = GetModelName(type) + " (type " + std::to_string(type) + ") has no channel '" + key +
              "'; its channels: " + ChannelKeyList(type);
      return false;
    }
    // Repeated keys only set the same flag again, so duplicates collapse. The result below follows
    // channel number order, not the order of the list.
    chosen[static_cast<size_t>(found)] = true;
    start = end + 1;
  }
  channels.clear();
  for (int channel = 0; channel < kDisplayChannelCount; ++channel) {
    if (chosen[static_cast<size_t>(channel)]) channels.push_back(channel);
  }
  return true;
}

void LoadPlotChart(ChartState& chart, TableTexts& texts, const Query& query, int64_t now,
                   const PlotChoice& choice) {
  // The Y divisions of the data view: 10 beside the lists (overlaid), 5 without (stacked).
  const int divisions = choice.stacked ? 5 : 10;
  SetUpDataViewChart(chart);
  chart.SetStacked(choice.stacked);
  LoadChartFeed(chart, texts.chart(), divisions);
  // The data view shows the whole table first; a query that selects nothing keeps
  // that fill's ranges and axes.
  if (query.kind != QueryKind::All) {
    texts.query(query, now);
    LoadChartFeed(chart, texts.chart(), divisions);
  }
  // With `view` the chart keeps the span the data view first shows; otherwise it is widened to
  // cover every point.
  if (!choice.view) ShowWholeRange(chart);

  // There are eight check slots. Shown channels past the eighth get no check of their own here.
  std::array<bool, 8> checks{};
  const std::vector<int>& shown = texts.displayChannels();
  for (size_t k = 0; k < shown.size() && k < checks.size(); ++k) {
    if (!choice.channels.empty()) {
      checks[k] = std::find(choice.channels.begin(), choice.channels.end(), shown[k]) !=
                  choice.channels.end();
    } else {
      // Without a channel list, every shown channel is drawn, except under `view`, where only the
      // first one is.
      checks[k] = !choice.view || k == 0;
    }
  }
  ApplyChannelVisibility(chart, shown, checks);
}

}  // namespace quor::cli
