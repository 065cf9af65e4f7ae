/*
 * Computes every position the trend chart draws at from a ChartState, as plain Box and pixel
 * numbers. ScreenLayout and PrintLayout both feed Layout, which fixes the margins, the plot
 * rectangle and one strip per series. The excursion, axis, read-out and hit-test functions then
 * take that ChartGeometry together with the state. X places come from XScale over the view's
 * position and span, and Y places from each series' min and max through YScale, so every function
 * that maps a point or value to a pixel agrees with the others.
 */
#include "chart/chart_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/text_helpers.h"

namespace quor {
namespace {

// Grid values beyond this many per axis are not laid out: such a step is finer than any
// device can show, and walking it would stall the drawing.
constexpr double kMaxGridValues = 1 << 20;

// Every strip starts as the whole plot less the scroll bar, so overlaid series, and hidden ones in
// stacked mode, share that box; stacked mode then splits it among the visible series with
// two-pixel gaps between them.
ChartGeometry Layout(const ChartState& state, const Box& outer, int left, int top, int right,
                     int bottom, int rings) {
  ChartGeometry g;
  g.outer = outer;
  g.marginLeft = left;
  g.marginTop = top;
  g.marginRight = right;
  g.marginBottom = bottom;
  g.rings = rings;
  g.scrollBar = state.scrollBarNeeded();
  // The plot sits inside both the margins and the border rings: with rings 1 and a left margin of
  // 48, plot.left is outer.left + 49.
  g.plot = {outer.left + left + rings, outer.top + top + rings, outer.right - right - rings,
            outer.bottom - bottom - rings};
  g.plotHeight = g.plot.height();
  if (g.scrollBar) g.plotHeight -= ChartState::kScrollBarHeight;
  const int reducedBottom = g.plot.top + g.plotHeight;
  g.strips.fill({g.plot.left, g.plot.top, g.plot.right, reducedBottom});
  const int n = state.visibleSeriesCount();
  if (!state.stacked() || n == 0) return g;
  // Worked numbers: plotHeight 300 and three visible series give h = 296 / 3 = 98.67; strip
  // bottoms land at top + 98 and top + 199, each next strip starting two rows lower, and only the
  // last visible strip (k == n) runs to reducedBottom, so rounding leaves no row unused.
  const float h = static_cast<float>(g.plotHeight - 2 * n + 2) / n;
  int runningTop = g.plot.top;
  int k = 0;
  for (int i = 0; i < state.seriesCount(); ++i) {
    if (!state.series(i).visible) continue;
    ++k;
    Box& strip = g.strips[i];
    strip.top = runningTop;
    strip.bottom = k < n ? Trunc(k * h + g.plot.top + 2 * (k - 1)) : reducedBottom;
    runningTop = strip.bottom + 2;
  }
  return g;
}

}  // namespace

ChartGeometry ScreenLayout(const ChartState& state) {
  const int side = 6 * CharWidth(state.chartFont());
  return Layout(state, {0, 0, state.clientWidth(), state.clientHeight()}, side, state.topMargin(),
                side, state.BottomMargin(), 1);
}

ChartGeometry PrintLayout(const ChartState& state, const Box& rect, const ChartFont& font) {
  const int side = 6 * CharWidth(font);
  return Layout(state, rect, side, font.height, side, (state.LabelRows() + 1) * font.height, 2);
}

// The view's first point maps to column 0 and the point `span` later to column width - 1: a plot
// 101 wide with span 10 gives xScale 10, so point position + 3 lies 30 pixels in.
double XScale(const ChartState& state, const ChartGeometry& geometry) {
  return (geometry.plot.width() - 1) / static_cast<double>(state.span());
}

// s.max maps to the strip's top row and s.min to its last row (bottom - 1); a strip 101 high over
// 0..50 gives 2 pixels per unit.
double YScale(const TrendSeries& s, const Box& strip) {
  return (strip.bottom - strip.top - 1) / (static_cast<double>(s.max) - s.min);
}

// Higher values give smaller y; values outside min..max land outside the strip, and far-off ones
// are saturated by Trunc.
int YPixel(const TrendSeries& s, const Box& strip, double value) {
  return Trunc((strip.bottom - 1) - (value - s.min) * YScale(s, strip));
}

std::vector<Box> ExcursionBoxes(const ChartState& state, const ChartGeometry& geometry,
                                int series) {
  std::vector<Box> boxes;
  const TrendSeries& s = state.series(series);
  const Box& strip = geometry.strips[series];
  const double xScale = XScale(state, geometry);
  const int position = state.position();
  const int end = position + state.span();
  // The same column formula the curves use, so shading lines up with the drawn points.
  auto column = [&](int point) { return geometry.plot.left + Trunc((point - position) * xScale); };
  // The stretches are in point order: skip those that end left of the view.
  auto it = std::lower_bound(s.excursions.begin(), s.excursions.end(), position,
                             [](const PointStretch& e, int point) { return e.last < point; });
  // The search above relies on stretches sorted with rising `last`; the loop stops at the first
  // stretch that starts after the view's last point.
  for (; it != s.excursions.end() && it->first <= end; ++it) {
    // Both ends are clamped to the view and to the strip; right is one past the last point's
    // column, so a single-point stretch is one pixel wide, and a stretch emptied by clamping is
    // skipped.
    const int left = std::max(column(std::max(it->first, position)), strip.left);
    const int right = std::min(column(std::min(it->last, end)) + 1, strip.right);
    if (right <= left) continue;
    // A box touching or overlapping the previous one extends it rather than adding another.
    if (!boxes.empty() && boxes.back().right >= left)
      boxes.back().right = std::max(boxes.back().right, right);
    else
      boxes.push_back({left, strip.top, right, strip.bottom});
  }
  return boxes;
}

// Ticks fall on whole multiples of xStep points: position 7, span 20 and xStep 5 give x0 = 10, end
// = 27 and floor(17 / 5) + 1 = 4 values, at points 10, 15, 20 and 25.
AxisLayout LayoutXAxis(const ChartState& state, const ChartGeometry& geometry, int cw) {
  AxisLayout axis;
  const Box& plot = geometry.plot;
  const float xStep = state.xStep();
  // A zero, negative or NaN step gives an empty layout; so does a NaN count or one above
  // kMaxGridValues.
  if (!(xStep > 0)) return axis;
  const int position = state.position();
  const double end = static_cast<double>(position) + state.span();
  const double x0 = xStep * std::trunc(std::ceil(position / static_cast<double>(xStep)));
  const double values = std::floor((end - x0) / xStep) + 1;
  if (!(values >= 0) || values > kMaxGridValues) return axis;
  const int count = static_cast<int>(values);
  const double xScale = XScale(state, geometry);
  // Labels sit below the plot and its rings, spanning the bottom margin less two rows.
  const int labelTop = plot.bottom + geometry.rings + 1;
  const int labelBottom = labelTop + geometry.marginBottom - 2;
  const bool twoRows = state.LabelRows() == 2;

  axis.labels.reserve(count);
  int lastLine = INT_MIN;
  bool overlap = false;
  for (int k = 0; k < count; ++k) {
    const double x = x0 + k * static_cast<double>(xStep);
    const int px = Trunc((x - position) * xScale + plot.left);
    // No grid line on the plot's edge columns, on a column the previous tick already used, or at
    // the view's last point.
    if (plot.left < px && px < plot.right && px != lastLine && x != end) {
      axis.gridLines.push_back(px);
      lastLine = px;
    }
    ChartLabel label;
    // Ticks past the last point get an empty text but still a box, so they still count in the
    // overlap check.
    const int index = Trunc(x);
    if (index >= 0 && index < state.pointCount())
      label.text = state.formatTime(state.timeAt(index));
    // In two-row mode the text splits at its first blank and the width follows the longer half: 10
    // characters with the blank at index 5 give halves of 5 and 4, so 5 characters.
    label.space = twoRows ? static_cast<int>(label.text.indexOf(QLatin1Char(' '))) : -1;
    const int chars = label.space >= 0
                          ? std::max<int>(label.space, label.text.size() - label.space - 1)
                          : static_cast<int>(label.text.size());
    const int width = chars * cw;
    label.box = {px - width / 2, labelTop, px - width / 2 + width, labelBottom};
    label.align = Qt::AlignHCenter | Qt::AlignTop;
    // A single label touching or overlapping its predecessor marks the whole axis as crowded.
    if (!axis.labels.empty() && label.box.left <= axis.labels.back().box.right) overlap = true;
    axis.labels.push_back(std::move(label));
  }

  // With crowded labels only the first and the last; a text like the last drawn one is
  // left out (the first is compared with the empty text).
  QString lastDrawn;
  for (int m = 1; m <= count; ++m) {
    ChartLabel& label = axis.labels[m - 1];
    // Crowded with five labels, only m == 1 and m == 5 are candidates.
    const bool shown = count < 2 || !overlap || m == 1 || m == count;
    label.drawn = shown && label.text != lastDrawn;
    if (label.drawn) lastDrawn = label.text;
  }
  return axis;
}

// Values run from the first multiple of step at or above min up to max: min 0, max 100 and step 25
// give labels 0, 25, 50, 75 and 100.
AxisLayout LayoutYAxis(const ChartState& state, const TrendSeries& s, const Box& strip, bool left,
                       const ChartFont& font, int rings) {
  AxisLayout axis;
  // A flat or inverted range, or a non-positive or NaN step, gives an empty layout.
  if (!(s.max > s.min) || !(s.step > 0)) return axis;
  const double values = (static_cast<double>(s.max) - s.min) / s.step + 1;
  if (values > kMaxGridValues) return axis;
  const int cw = CharWidth(font);
  const int ch = font.height;
  const double yScale = YScale(s, strip);
  const float y0 = s.step * std::trunc(std::ceil(s.min / s.step));
  const bool several = state.visibleSeriesCount() > 1;
  int lastLine = INT_MIN;
  for (int k = 0;; ++k) {
    // Each value is computed from y0 anew rather than summed, so float error does not grow with k.
    const float v = y0 + k * s.step;
    if (v > s.max) break;
    const int y = Trunc((strip.bottom - 1) - (v - s.min) * yScale);
    // Only the left axis adds grid lines, none on the strip's top or last row, on a row just used,
    // or at max itself.
    if (left && strip.top < y && y < strip.bottom - 1 && y != lastLine && v != s.max) {
      axis.gridLines.push_back(y);
      lastLine = y;
    }
    ChartLabel label;
    label.text = s.axisDecimals >= 1 ? QString::fromStdString(FormatDecimals(s.axisDecimals, v))
                                     : QString::fromStdString(FormatGeneral(v));
    Box& box = label.box;
    // Each label is one character cell high, centred on its value's row.
    box.top = y - ch / 2;
    box.bottom = box.top + ch;
    int align = Qt::AlignVCenter;
    // With several series in view, a label crossing its strip's top is moved to start cw / 2 above
    // that top and top-aligned; one crossing the bottom is moved to end cw / 2 below it and
    // bottom-aligned.
    if (several && box.top < strip.top) {
      box.top = strip.top - cw / 2;
      box.bottom = box.top + ch;
      align = Qt::AlignTop;
    }
    if (several && box.bottom >= strip.bottom) {
      box.bottom = strip.bottom + cw / 2;
      box.top = box.bottom - ch;
      align = Qt::AlignBottom;
    }
    const int width = static_cast<int>(label.text.size()) * cw;
    // Left labels end half a character plus the rings left of the strip; right ones begin as far
    // to its right.
    if (left) {
      box.right = strip.left - cw / 2 - rings;
      box.left = box.right - width;
      align |= Qt::AlignRight;
    } else {
      box.left = strip.right + cw / 2 + rings;
      box.right = box.left + width;
      align |= Qt::AlignLeft;
    }
    label.align = align;
    axis.labels.push_back(std::move(label));
  }
  return axis;
}

// Cells are built left to right from x = 0 and then shifted as one, so the last value cell ends at
// plot.right; the row sits above the plot, four rows clear of its rings.
ReadoutRow LayoutReadout(const ChartState& state, const ChartGeometry& geometry, int point,
                         const std::function<int(const QString&)>& textWidth) {
  ReadoutRow row;
  const int cw = CharWidth(state.chartFont());
  const Box& plot = geometry.plot;
  const int bottom = plot.top - geometry.rings - 4;
  const int top = bottom - state.chartFont().height - 2;
  // With cw 8 and an 8-character text a value cell is 8 * 8 + 4 = 68 wide; fixed widths read
  // readoutWidth with cell 0 for the time and i + 1 for series i.
  auto valueCellWidth = [&](int cell, const QString& text) {
    const int chars =
        state.fixedReadoutWidths() ? state.readoutWidth(cell) : static_cast<int>(text.size());
    return cw * std::max(1, chars) + 4;
  };

  row.timeText = state.formatTime(state.pointTime(point));
  row.timeNameCell = {0, top, textWidth(state.timeName()) + 4, bottom};
  row.timeValueCell = {row.timeNameCell.right + 1, top, 0, bottom};
  row.timeValueCell.right = row.timeValueCell.left + valueCellWidth(0, row.timeText);
  int right = row.timeValueCell.right;
  for (int i = 0; i < state.seriesCount(); ++i) {
    const TrendSeries& s = state.series(i);
    if (!s.visible) continue;
    // An unnamed series is labelled with its 1-based number.
    row.names[i] = s.name.isEmpty() ? QString::number(i + 1) : s.name;
    // A point without a value reads "--", as the data list writes it.
    const float v = state.pointValue(i, point);
    const QString value =
        std::isfinite(v) ? QString::fromStdString(FormatDecimals(s.valueDecimals, v)) : "--";
    row.values[i] = value + QLatin1Char(' ') + s.unit;
    Box& name = row.nameCells[i];
    Box& cell = row.valueCells[i];
    // Each name cell begins one pixel after the previous cell and is its measured text plus 4
    // wide.
    name = {right + 1, top, right + 1 + textWidth(row.names[i]) + 4, bottom};
    cell = {name.right + 1, top, 0, bottom};
    cell.right = cell.left + valueCellWidth(i + 1, row.values[i]);
    right = cell.right;
  }
  // Right-align the row with the plot.
  const int shift = plot.right - right;
  auto move = [shift](Box& b) {
    b.left += shift;
    b.right += shift;
  };
  move(row.timeNameCell);
  move(row.timeValueCell);
  for (int i = 0; i < state.seriesCount(); ++i) {
    if (!state.series(i).visible) continue;
    move(row.nameCells[i]);
    move(row.valueCells[i]);
  }
  // The band spans the plot and its rings across, one pixel beyond the cells above and below.
  row.band = {plot.left - geometry.rings, row.timeNameCell.top - 1, plot.right + geometry.rings,
              row.timeNameCell.bottom + 1};
  return row;
}

ChartHit HitTest(const ChartState& state, const ChartGeometry& geometry, int x, int y) {
  ChartHit hit;
  const Box& plot = geometry.plot;
  const int barHeight = geometry.scrollBar ? ChartState::kScrollBarHeight : 0;
  const Box area{plot.left, plot.top, plot.right, plot.top + geometry.plotHeight - barHeight};
  // Outside the area, or with no visible point, every field of the hit stays -1.
  if (!area.contains(x, y) || state.visibleCount() == 0) return hit;

  // Point j's column runs from its pixel to the next point's; the first visible
  // point's column starts at 0 and the last one's ends at the plot width.
  const double xScale = XScale(state, geometry);
  const int position = state.position();
  const int dx = x - plot.left;
  const int first = state.firstVisible();
  const int last = first + state.visibleCount() - 1;
  auto relative = [&](int j) { return Trunc((j - position) * xScale); };
  // The guess inverts the column formula, or is the last point when xScale is not positive; with
  // xScale 10, position 0 and dx 35 it is 3.5, so j = 3, and the two loops then correct for
  // truncation: column(4) = 40 > 35 and column(3) = 30 <= 35 keep j = 3.
  double guess = xScale > 0 ? position + dx / xScale : last;
  guess = std::clamp(guess, static_cast<double>(first), static_cast<double>(last));
  int j = static_cast<int>(guess);
  while (j < last && relative(j + 1) <= dx) ++j;
  while (j > first && relative(j) > dx) --j;
  // Point 3's column then runs 30..40, holding dx = 35, and hit.x is plot.left + 30.
  const int start = j == first ? 0 : relative(j);
  const int end = j == last ? plot.width() : relative(j + 1);
  if (dx < start || dx >= end) return hit;
  hit.point = j;
  hit.x = plot.left + relative(j);

  // Only stacked mode picks a series; an overlaid hit keeps series -1 and so no y.
  if (state.stacked()) {
    for (int i = 0; i < state.seriesCount(); ++i) {
      if (state.series(i).visible && geometry.strips[i].contains(x, y)) {
        hit.series = i;
        break;
      }
    }
  }
  if (hit.series >= 0) {
    const TrendSeries& s = state.series(hit.series);
    // A NaN value leaves y at -1; any other is clamped into the strip's rows.
    if (std::isfinite(s.values[j])) {
      const Box& strip = geometry.strips[hit.series];
      hit.y = std::clamp(YPixel(s, strip, s.values[j]), strip.top, strip.bottom - 1);
    }
  }
  return hit;
}

// Points 3 and 4 at columns 30 and 40: a click at dx 36 is 4 from the next and 6 from the hit, so
// point 4 is chosen; at dx 35 the tie keeps point 3.
ChartHit DoubleClickHit(const ChartState& state, const ChartGeometry& geometry, int x, int y) {
  ChartHit hit = HitTest(state, geometry, x, y);
  const int next = hit.point + 1;
  // Stacked mode, no hit, or a hit on the last visible point return HitTest's result unchanged.
  if (state.stacked() || hit.point < 0 || next >= state.firstVisible() + state.visibleCount()) {
    return hit;
  }
  const int nextX = geometry.plot.left + Trunc((next - state.position()) * XScale(state, geometry));
  if (nextX - x < x - hit.x) {
    hit.point = next;
    hit.x = nextX;
  }
  return hit;
}

}  // namespace quor
