/*
 * Drives the data view's trend chart through fixed sequences of ChartState setters. Most functions
 * wrap their changes in SetRedraw(false) … SetRedraw(true) so the chart redraws once. ApplyYScales
 * has no such wrap and relies on LoadChartFeed or its other callers for it. SetUpDataViewChart
 * styles the eight series first; LoadChartFeed later sizes them to a feed and sets points, limits,
 * excursions and Y scales. Setters without a series index, such as SetSeriesPen and SetPointValue,
 * act on the series picked by the SelectSeries call just before them.
 */
#include "chart/data_view_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "browser/record_stats.h"
#include "model/tr_text.h"

namespace quor {
namespace {

// The look of each series at first display, by display channel; its colour is the
// palette's.
struct SeriesLook {
  const char* name;
  const char* unit;
  int valueDecimals;
  // Upper end of the default range, whose lower end is 0; each step below is a tenth of it, which
  // gives ten Y divisions.
  float top;
  float step;
};
// Names are marked with TrNoop here and translated by Tr in SetUpDataViewChart.
constexpr std::array<SeriesLook, 8> kSeriesLook = {{
    {TrNoop("DataViewChart", "温度"), "℃", 1, 100, 10},
    {TrNoop("DataViewChart", "湿度"), "%RH", 1, 100, 10},
    {TrNoop("DataViewChart", "露点"), "℃", 1, 100, 10},
    {TrNoop("DataViewChart", "气压"), "mbar", 1, 1500, 150},
    {TrNoop("DataViewChart", "差压"), "mbar", 1, 8, 0.8f},
    {TrNoop("DataViewChart", "噪声"), "dB", 1, 150, 15},
    {TrNoop("DataViewChart", "流量"), "m3/s", 1, 10, 1},
    {"CO2", "PPM", 0, 10000, 1000},
}};

// Nine widths, matching the count 9 passed with them to SetReadoutWidths.
constexpr int kReadoutWidths[9] = {18, 8, 8, 7, 10, 10, 8, 8, 8};
constexpr int kCharWidth = 7;
constexpr int kCharHeight = 14;

// Unpacks 0xRRGGBB and drops any top byte: 0x00FF8000 gives red 255, green 128, blue 0.
QRgb ToQRgb(uint32_t rgb) { return qRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void SetFeedTexts(ChartState& chart, const ChartFeed& feed) {
  for (int i = 0; i < 8; ++i) chart.SetSeriesText(i, feed.names[i], feed.units[i]);
}

}  // namespace

// The chart is laid out with one point while it is styled, then emptied with SetSeriesLayout(8, 0)
// at the end.
void SetUpDataViewChart(ChartState& chart) {
  chart.SetRedraw(false);
  chart.SetSeriesLayout(8, 1);
  chart.SetXRange(0, 1);
  chart.SetSpan(1);
  chart.SetXStep(1.0f / 6);
  chart.SetSeriesText(-1, std::string(), std::nullopt);
  chart.SetValueDecimals(-1, 1);
  chart.SetFixedReadoutWidths(true);
  chart.SetStacked(false);
  chart.SetChartFont(kCharWidth, kCharHeight);
  chart.SetReadoutWidths(9, kReadoutWidths);
  chart.SetTimeFormat("%y-%m-%d %H:%M:%S");
  // Two label rows of kCharHeight plus 4 pixels: 2 × 14 + 4 = 32, matching setLabelRows(2).
  chart.setBottomMargin(2 * kCharHeight + 4);
  chart.setLabelRows(2);
  chart.SetValueDecimals(-1, 0);
  chart.SetPlotBackground(chart.palette().plot);
  // These per-series calls come after the SetValueDecimals(-1, …) calls above, so each series
  // keeps its own decimals from kSeriesLook.
  for (int i = 0; i < 8; ++i) {
    const SeriesLook& look = kSeriesLook[i];
    chart.SelectSeries(i);
    chart.SetSeriesPen(2, 0);
    chart.SetSeriesText(i, Tr("DataViewChart", look.name), std::string(look.unit));
    chart.SetSeriesColor(i, chart.palette().series[i]);
    chart.SetValueDecimals(i, look.valueDecimals);
    chart.SetAxisDecimals(i, 0);
    chart.SetSeriesRange(i, 0, look.top);
    chart.SetSeriesStep(i, look.step);
  }
  chart.SetMarkerSize(0);
  chart.SetSeriesLayout(8, 0);
  chart.SetAxisSeries(0, 0);
  chart.SetAxisSeries(1, 1);
  chart.setDoubleClickNotify(true);
  chart.SetRedraw(true);
}

void LoadChartFeed(ChartState& chart, const ChartFeed& feed, int divisions) {
  chart.SetRedraw(false);
  chart.SetValueDecimals(7, feed.gasValueDecimals);
  // Only points for which the feed holds a time and every value are loaded.
  size_t n = std::min(static_cast<size_t>(std::max(feed.pointCount, 0)), feed.times.size());
  for (const auto& values : feed.values) n = std::min(n, values.size());
  chart.SetSeriesLayout(8, static_cast<int>(n));
  // Texts are set even for an empty feed; with n == 0 the X range, span, step, limits and scales
  // keep their earlier settings.
  SetFeedTexts(chart, feed);
  if (n == 0) {
    chart.SetRedraw(true);
    return;
  }
  chart.SetXRange(0, static_cast<float>(feed.xMax));
  chart.SetSpan(feed.span);
  chart.SetXStep(static_cast<float>(feed.xStep));
  // The loop runs over the point count the chart holds after SetSeriesLayout.
  n = static_cast<size_t>(chart.pointCount());
  for (size_t j = 0; j < n; ++j) {
    for (int k = 0; k < 8; ++k) {
      chart.SelectSeries(k);
      chart.SetPointValue(static_cast<int>(j), feed.values[k][j]);
    }
    chart.SetPointTime(static_cast<int>(j), feed.times[j]);
  }
  chart.SetAxisSeries(0, feed.leftAxisSeries);
  chart.SetAxisSeries(1, feed.rightAxisSeries);
  // Lines a previous table set on other series do not belong to this one.
  for (int k = 0; k < 8; ++k) {
    const SeriesLimits& limits = feed.limits[k];
    // An unset series has both limit lines switched off.
    if (!limits.set) {
      chart.EnableLimitLines(k, false, false);
      continue;
    }
    const LimitLine& a = limits.lines[0];
    const LimitLine& b = limits.lines[1];
    chart.SetLimitLines(k, a.level, b.level, ToQRgb(a.rgb), ToQRgb(b.rgb), a.penStyle, b.penStyle);
    chart.EnableLimitLines(k, a.on, b.on);
  }
  // The stretches beyond the limits, by the statistics' rule.
  for (int k = 0; k < 8; ++k) {
    // Every series is given a list, empty when the feed has no stretch beyond its limits.
    std::vector<PointStretch> stretches;
    for (const Excursion& e : FindExcursions(feed, k, feed.limits[k]))
      stretches.push_back({e.startPoint, e.endPoint});
    chart.SetExcursions(k, std::move(stretches));
  }
  ApplyYScales(chart, feed, divisions);
  chart.SetRedraw(true);
}

// The step of each series comes from SeriesStep over the feed's low and high with `divisions`.
void ApplyYScales(ChartState& chart, const ChartFeed& feed, int divisions) {
  chart.SetPlotBackground(chart.palette().plot);
  for (int c = 0; c < 8; ++c) {
    chart.SetSeriesBackground(c, chart.palette().plot);
    chart.SelectSeries(c);
    chart.SetSeriesRange(c, feed.axisLow[c], feed.axisHigh[c]);
    chart.SetSeriesStep(c, SeriesStep(feed.axisLow[c], feed.axisHigh[c], divisions));
  }
}

void ApplyChartScheme(ChartState& chart, ChartScheme scheme) {
  chart.SetRedraw(false);
  // The palette is read only after SetScheme, so the backgrounds and curve colours come from the
  // new scheme.
  chart.SetScheme(scheme);
  const ChartPalette& palette = chart.palette();
  chart.SetPlotBackground(palette.plot);
  for (int c = 0; c < 8; ++c) {
    chart.SetSeriesBackground(c, palette.plot);
    chart.SetSeriesColor(c, palette.series[c]);
  }
  chart.SetRedraw(true);
}

void ApplyXZoom(ChartState& chart, const ChartFeed& feed, int choice) {
  if (feed.pointCount < 1) return;
  // Only the span and X step change; the X range stays as the feed set it.
  const auto [span, step] = ZoomSpan(feed.span, choice);
  chart.SetRedraw(false);
  chart.SetSpan(span);
  chart.SetXStep(static_cast<float>(step));
  chart.SetRedraw(true);
}

void ShowWholeRange(ChartState& chart) {
  if (chart.pointCount() < 1) return;
  constexpr int kLabelSpacing = 150;  // pixels per X division at least
  // An eighth of a whole number is exact in a float, so the last grid value is the
  // last point and labels its time.
  const int last = std::max(chart.pointCount() - 1, 1);
  int divisions = 8;
  while (divisions > 1 && chart.clientWidth() / divisions < kLabelSpacing) divisions /= 2;
  chart.SetRedraw(false);
  chart.SetXRange(0, static_cast<float>(last));
  chart.SetSpan(last);
  chart.SetXStep(static_cast<float>(last) / static_cast<float>(divisions));
  chart.SetRedraw(true);
}

void ApplyYZoom(ChartState& chart, const ChartFeed& feed, int choice) {
  if (feed.pointCount < 1) return;
  chart.SetRedraw(false);
  for (int c = 0; c < 3; ++c) {
    const float low = feed.axisLow[c];
    // The low end stays the feed's; only the top moves with the choice. The step is always a
    // tenth, whatever divisions the feed was loaded with.
    const float high = ZoomHigh(feed.axisHigh[c], choice);
    chart.SelectSeries(c);
    chart.SetSeriesRange(c, low, high);
    chart.SetSeriesStep(c, (high - low) / 10);
  }
  chart.SetRedraw(true);
}

void FitYToShownValues(ChartState& chart) {
  constexpr int kScaled = 3;
  if (chart.visibleCount() < 1) return;
  chart.SetRedraw(false);
  std::array<bool, kScaled> done{};
  for (int c = 0; c < kScaled; ++c) {
    if (done[static_cast<size_t>(c)]) continue;
    std::vector<int> group;
    float low = std::numeric_limits<float>::infinity();
    float high = -low;
    for (int k = c; k < kScaled; ++k) {
      const TrendSeries& s = chart.series(k);
      // Series 0..2 with identical min and max form one group and are marked done. For example,
      // 0..100, 0..100, 0..1500 give groups {0, 1} and {2}. Hidden members join the group but add
      // no values.
      if (s.min != chart.series(c).min || s.max != chart.series(c).max) continue;
      group.push_back(k);
      done[static_cast<size_t>(k)] = true;
      if (!s.visible) continue;
      for (int p = chart.firstVisible(); p < chart.firstVisible() + chart.visibleCount(); ++p) {
        const float v = chart.pointValue(k, p);
        // Non-finite values are skipped.
        if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
      }
    }
    // No finite value among the group's visible series: the group keeps its range.
    if (low > high) continue;
    // Values 20..30 give a margin of 10/20 = 0.5, so 19.5..30.5 with step 1.1; values 0..100 give
    // a margin of 5, so −5..105 with step 11.
    const float margin = std::max((high - low) / 20, 0.5f);
    for (int k : group) {
      chart.SelectSeries(k);
      chart.SetSeriesRange(k, low - margin, high + margin);
      chart.SetSeriesStep(k, (high - low + 2 * margin) / 10);
    }
  }
  chart.SetRedraw(true);
}

void ApplyChannelVisibility(ChartState& chart, const std::vector<int>& displayChannels,
                            const std::array<bool, 8>& checks) {
  chart.SetRedraw(false);
  for (int c = 0; c < 8; ++c) {
    bool visible = false;
    for (size_t k = 0; k < displayChannels.size() && k < checks.size(); ++k)
      visible = visible || (displayChannels[k] == c && checks[k]);
    chart.SetSeriesVisible(c, visible);
  }
  chart.SetRedraw(true);
}

// Size 0 is the marker size SetUpDataViewChart sets.
void SetPointMarkers(ChartState& chart, bool on) { chart.SetMarkerSize(on ? 3 : 0); }

}  // namespace quor
