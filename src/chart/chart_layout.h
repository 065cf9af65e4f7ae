// Where the trend chart's parts lie, without drawing a pixel: the plot rectangle, the
// margins and strips, the axis ticks and labels, the read-out row and the hit test.
// All float-to-pixel conversions truncate toward zero.
#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "chart/chart_state.h"

namespace quor {

// Rectangle with exclusive right and bottom edges, as all layout arithmetic uses.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  Box grown(int d) const { return {left - d, top - d, right + d, bottom + d}; }
  QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
  bool operator==(const Box&) const = default;
};

// Truncation toward zero, saturating for values no device can show (and NaN), so that
// far-off values stay drawable. Inline: a full redraw truncates every point's place.
inline int Trunc(double v) {
  constexpr double kPixelLimit = 4'000'000;
  if (!(v > -kPixelLimit)) return -static_cast<int>(kPixelLimit);
  if (v > kPixelLimit) return static_cast<int>(kPixelLimit);
  return static_cast<int>(v);
}

// The layout of one drawing: the screen's client area or a print rectangle.
struct ChartGeometry {
  Box outer;
  int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
  int rings = 1;           // border rings around the plot rectangle (print 2)
  Box plot;                // PlotRect
  int plotHeight = 0;      // less the scroll bar's height while the scroll bar is needed
  bool scrollBar = false;  // the scroll bar is needed (on screen it lies over the plot's bottom)
  std::array<Box, ChartState::kMaxSeries> strips;
};

// The screen layout of the state's client area: left and right margins 6 character
// widths, the state's top and bottom margins, one border ring.
ChartGeometry ScreenLayout(const ChartState& state);
// The print layout of a rectangle in a text font: margins of 6 character widths left and
// right, one character height on top, LabelRows + 1 below; two border rings.
ChartGeometry PrintLayout(const ChartState& state, const Box& rect, const ChartFont& font);

double XScale(const ChartState& state, const ChartGeometry& geometry);
double YScale(const TrendSeries& series, const Box& strip);
int YPixel(const TrendSeries& series, const Box& strip, double value);

// The shading of a series' stretches beyond its limits: a box on its strip for each
// stretch in view, from its first point's column to its last point's, at least one pixel
// wide; boxes that touch are merged, so there are never more than the plot's columns.
std::vector<Box> ExcursionBoxes(const ChartState& state, const ChartGeometry& geometry, int series);

// The X axis: grid line columns and the time labels, each with whether it is drawn
// (crowded labels leave all but the first and the last out, a repeated text is drawn once).
struct ChartLabel {
  QString text;
  Box box;
  int align = 0;   // Qt::Alignment flags
  int space = -1;  // two label rows: index of the blank between date and time, else -1
  bool drawn = true;
};
struct AxisLayout {
  std::vector<int> gridLines;  // x (X axis) or y (Y axis) pixels
  std::vector<ChartLabel> labels;
};
AxisLayout LayoutXAxis(const ChartState& state, const ChartGeometry& geometry, int charWidth);

// The Y axis of one series on a strip, at the left (with the grid lines) or right side.
AxisLayout LayoutYAxis(const ChartState& state, const TrendSeries& series, const Box& strip,
                       bool left, const ChartFont& font, int rings);

// The read-out row of one point: texts and cells of the time axis and each visible series.
struct ReadoutRow {
  QString timeText;
  Box band;  // the margin-coloured band behind the row
  Box timeNameCell, timeValueCell;
  std::array<QString, ChartState::kMaxSeries> names, values;
  std::array<Box, ChartState::kMaxSeries> nameCells, valueCells;
};
// `textWidth` measures a name in the chart font.
ReadoutRow LayoutReadout(const ChartState& state, const ChartGeometry& geometry, int point,
                         const std::function<int(const QString&)>& textWidth);

// What lies under a mouse position: the point whose column holds x (its pixel column),
// in stacked mode the series whose strip holds (x, y) with the point's clamped row.
struct ChartHit {
  int series = -1;
  int point = -1;
  int x = -1;
  int y = -1;
};
ChartHit HitTest(const ChartState& state, const ChartGeometry& geometry, int x, int y);
// What a double click at (x, y) selects. Stacked, what HitTest finds. Overlaid, where
// the curves share one plot and no series is hit, the point whose pixel lies nearest
// x (the earlier one of two as near): the axis runs by point, so that is the record
// nearest in time to the click.
ChartHit DoubleClickHit(const ChartState& state, const ChartGeometry& geometry, int x, int y);

}  // namespace quor
