// How the data view drives its trend chart's state: the look set at first display,
// the loading of a table's chart feed, the Y scales, the X and Y zoom, the channel
// check boxes and the point markers. The data view, quorctl plot and printing share it.
#pragma once

#include <array>
#include <vector>

#include "browser/table_texts.h"
#include "chart/chart_state.h"

namespace quor {

// First display: fonts, read-out, time format, series look and default ranges,
// axis series 0 and 1, double-click notification on; leaves an empty chart.
void SetUpDataViewChart(ChartState& chart);

// Loads the chart part of a table fill: points, times, texts, X range, span and step,
// axis series, limit lines, the stretches beyond the limits and the Y scales with `divisions` (10
// with the lists shown, 5 without). The limit lines the feed does not set are switched off. Every
// series is visible afterwards.
void LoadChartFeed(ChartState& chart, const ChartFeed& feed, int divisions);

// ApplyYScales: the scheme's backgrounds (black in the data view's own look), the
// feed's axis ranges and their steps.
void ApplyYScales(ChartState& chart, const ChartFeed& feed, int divisions);

// The scheme of the "白底" setting: its curve colours and plot backgrounds.
void ApplyChartScheme(ChartState& chart, ChartScheme scheme);

// X zoom choice 0..6 ("缩小10X" .. "放大10X") on the feed's base span.
void ApplyXZoom(ChartState& chart, const ChartFeed& feed, int choice);

// The whole X range on one screen of the chart's client width, its time labels at
// eighths of it (fewer in a narrow chart, so that the labels keep apart). Nothing
// without points.
void ShowWholeRange(ChartState& chart);

// Y zoom choice 0..6 ("不变(1x)" .. "放大16X") on series 0 to 2.
void ApplyYZoom(ChartState& chart, const ChartFeed& feed, int choice);

// Y range fitted to the values of the visible points, on series 0 to 2 (those the Y
// zoom choices scale): each range just holds its shown values, with a margin of a
// twentieth (at least 0.5); series that shared a range keep sharing one. Nothing
// without visible points.
void FitYToShownValues(ChartState& chart);

// Channel check boxes: checks[k] belongs to displayChannels[k]; a series is visible
// exactly when its display channel is listed with its box checked.
void ApplyChannelVisibility(ChartState& chart, const std::vector<int>& displayChannels,
                            const std::array<bool, 8>& checks);

// The "节点标记" check box.
void SetPointMarkers(ChartState& chart, bool on);

}  // namespace quor
