/*
 * Paints the trend chart with QPainter: on screen into a kept QImage, in print onto any painter
 * rectangle. DrawChartImage and RenderTo each build a ChartGeometry (ScreenLayout or PrintLayout)
 * and a Look, wrap both in a Pass and call Render. Render draws margins, frame rings, backgrounds,
 * excursion shading, X and Y axes, limit lines and curves in that order, each layer over the one
 * before. Every position comes from the chart_layout functions, so this file chooses only colours,
 * pens and primitives. The screen path then adds the read-out row, and DrawFocusFrame repaints
 * just the two rings around the plot.
 */
#include "chart/chart_painter.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "chart/plain_text.h"

namespace quor {
namespace {

// The read-out row's own colours, the same in both schemes.
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kNameCellColour = qRgb(220, 220, 250);

// The focus frame: the frame colour with its blue at full.
QRgb FocusColour(const ChartPalette& palette) {
  // A frame of (128, 128, 128) becomes (128, 128, 255).
  return qRgb(qRed(palette.frame), qGreen(palette.frame), 255);
}

// Appearance of one drawing: the screen's, or the print one.
struct Look {
  bool print = false;
  // Print lines use this width; the screen's dotted grid is always one pixel.
  int gridWidth = 1;
  int curveWidth = 0;  // 0: each series' own pen width
  ChartPalette palette = PaletteOf(ChartScheme::Dark);
  // Filled into the four margin bands around the plot.
  QRgb margin = kWhite;
  QRgb plotBackground = kWhite;
  // Stacked strips are filled white instead of each series' own background; print sets it.
  bool whiteStrips = false;
  // The focus colour replaces the outermost frame ring and adds one more ring beyond it.
  bool focused = false;
};

// One drawing: painter, state, layout, look and character metrics.
struct Pass {
  // References to the painter, state and geometry: a Pass must not outlive them. `font` supplies
  // the character width and height for all text.
  QPainter& p;
  const ChartState& state;
  const ChartGeometry& g;
  Look look;
  ChartFont font;
};

// Codes 1 to 4 pick dashed and dotted styles; 0 and any other value draw solid.
Qt::PenStyle ToPenStyle(int code) {
  switch (code) {
    case 1:
      return Qt::DashLine;
    case 2:
      return Qt::DotLine;
    case 3:
      return Qt::DashDotLine;
    case 4:
      return Qt::DashDotDotLine;
    default:
      return Qt::SolidLine;
  }
}

void FillBox(QPainter& p, const Box& b, QRgb colour) {
  // Empty or inverted boxes are skipped.
  if (b.width() > 0 && b.height() > 0) p.fillRect(b.toQRect(), QColor(colour));
}

// Outline through (left, top), (right - 1, top), (right - 1, bottom - 1), (left, bottom - 1).
void Outline(QPainter& p, const Box& b, QRgb colour) {
  p.setPen(QPen(QColor(colour), 1));
  p.setBrush(Qt::NoBrush);
  // Width - 1 with a one-pixel pen keeps the frame on the Box's last column and row, inside its
  // exclusive edges.
  p.drawRect(QRect(b.left, b.top, b.width() - 1, b.height() - 1));
}

// Line from (x1, y) up to, not including, (x2, y).
void HLine(QPainter& p, int x1, int x2, int y) {
  // Nothing is drawn when x2 <= x1.
  if (x2 > x1) p.drawLine(x1, y, x2 - 1, y);
}

// Text placed in a box as the chart's "宋体" places it: a cell `ch` high with the
// baseline at 6/7 of it, whatever face stands in. Text wider than the box is clipped.
void DrawText(QPainter& p, const Box& b, int flags, const QString& text, QRgb colour, int ch) {
  if (text.isEmpty()) return;
  const int width = qCeil(PlainTextWidth(p.font(), text));
  int x = b.left;
  if (flags & Qt::AlignHCenter)
    x = b.left + (b.width() - width) / 2;
  else if (flags & Qt::AlignRight)
    x = b.right - width;
  int top = b.top;
  if (flags & Qt::AlignBottom)
    top = b.bottom - ch;
  else if (flags & Qt::AlignVCenter)
    top = b.top + (b.height() - ch) / 2;
  // With ch 14 the baseline lies at top + 12 (14 * 6 / 7).
  const int baseline = top + ch * 6 / 7;
  p.setPen(QColor(colour));
  // Clipping happens only for text wider than the box; save and restore keep that clip from
  // reaching later drawing.
  if (width <= b.width()) {
    DrawPlainText(p, QPointF(x, baseline), text);
    return;
  }
  p.save();
  p.setClipRect(b.toQRect(), Qt::IntersectClip);
  DrawPlainText(p, QPointF(x, baseline), text);
  p.restore();
}

// A grid line from `from` over `length` pixels: every second pixel on screen, a solid
// line of the grid pen width in print.
void GridLine(QPainter& p, const Look& look, bool vertical, int at, int from, int length) {
  if (length <= 0) return;
  if (look.print) {
    p.setPen(QPen(QColor(look.palette.grid), look.gridWidth));
    if (vertical)
      p.drawLine(at, from, at, from + length);
    else
      p.drawLine(from, at, from + length, at);
    return;
  }
  QPolygon dots;
  // Length 5 gives dots at 0, 2 and 4, that is (5 + 1) / 2 = 3.
  dots.reserve((length + 1) / 2);
  for (int i = 0; i < length; i += 2)
    dots << (vertical ? QPoint(at, from + i) : QPoint(from + i, at));
  p.setPen(QPen(QColor(look.palette.grid), 1));
  p.drawPoints(dots);
}

// Cuts a segment to the rows top..bottom; false when it lies wholly above or below.
bool ClipSegment(int& x1, int& y1, int& x2, int& y2, int top, int bottom) {
  // Rows are inclusive here: a point on `bottom` counts as inside.
  if ((y1 < top && y2 < top) || (y1 > bottom && y2 > bottom)) return false;
  auto cut = [](int& x, int& y, int ox, int oy, int edge) {
    // Slides the point along the segment to the edge row; the 64-bit product keeps long segments
    // with far-off ends from overflowing int. oy - y is never zero, since a cut runs only while
    // the other end is not beyond the same edge.
    x = static_cast<int>(x + static_cast<int64_t>(ox - x) * (edge - y) / (oy - y));
    y = edge;
  };
  if (y1 < top)
    cut(x1, y1, x2, y2, top);
  else if (y1 > bottom)
    cut(x1, y1, x2, y2, bottom);
  if (y2 < top)
    cut(x2, y2, x1, y1, top);
  else if (y2 > bottom)
    cut(x2, y2, x1, y1, bottom);
  return true;
}

// The series colour as a 24-bit blue-green-red number shifted right by one bit.
QRgb CursorColour(QRgb c) {
  // Pure blue (0, 0, 255) is 0xFF0000, halved 0x7F8000, giving (0, 128, 127); pure red (255, 0, 0)
  // gives (127, 0, 0). Each channel's lowest bit moves into the next channel's top bit.
  const uint32_t bgr =
      (static_cast<uint32_t>(qBlue(c)) << 16) | (static_cast<uint32_t>(qGreen(c)) << 8) | qRed(c);
  const uint32_t half = bgr >> 1;
  return qRgb(half & 0xFF, (half >> 8) & 0xFF, (half >> 16) & 0xFF);
}

void DrawXAxis(const Pass& pass) {
  QPainter& p = pass.p;
  // Vertical grid lines run over plotHeight, stopping above the scroll bar.
  const AxisLayout axis = LayoutXAxis(pass.state, pass.g, CharWidth(pass.font));
  for (int x : axis.gridLines) GridLine(p, pass.look, true, x, pass.g.plot.top, pass.g.plotHeight);
  const int ch = pass.font.height;
  const QRgb text = pass.look.palette.text;
  for (const ChartLabel& label : axis.labels) {
    if (!label.drawn) continue;
    // The part after the blank goes on the top row, the part before it on the bottom row.
    if (label.space >= 0) {
      DrawText(p, label.box, Qt::AlignHCenter | Qt::AlignTop, label.text.mid(label.space + 1), text,
               ch);
      DrawText(p, label.box, Qt::AlignHCenter | Qt::AlignBottom, label.text.left(label.space), text,
               ch);
    } else {
      DrawText(p, label.box, label.align, label.text, text, ch);
    }
  }
}

void DrawYAxis(const Pass& pass, const TrendSeries& s, const Box& strip, bool left, QRgb colour) {
  QPainter& p = pass.p;
  const AxisLayout axis = LayoutYAxis(pass.state, s, strip, left, pass.font, pass.g.rings);
  // Horizontal grid lines span the strip's width.
  for (int y : axis.gridLines) GridLine(p, pass.look, false, y, strip.left, strip.width());
  for (const ChartLabel& label : axis.labels)
    DrawText(p, label.box, label.align, label.text, colour, pass.font.height);
}

void DrawYAxes(const Pass& pass) {
  QPainter& p = pass.p;
  const ChartState& state = pass.state;
  // Stacked: each visible series gets a left axis in the text colour with grid lines, and every
  // strip but the last gets a two-row separator filling the gap Layout left below it.
  if (state.stacked()) {
    const int n = state.visibleSeriesCount();
    int k = 0;
    for (int i = 0; i < state.seriesCount(); ++i) {
      if (!state.series(i).visible) continue;
      ++k;
      const Box& strip = pass.g.strips[i];
      DrawYAxis(pass, state.series(i), strip, true, pass.look.palette.text);
      if (k < n) {
        p.setPen(QPen(QColor(pass.look.palette.separator), 1));
        HLine(p, strip.left, strip.right, strip.bottom);
        // The second separator row is one pixel longer.
        HLine(p, strip.left, strip.right + 1, strip.bottom + 1);
      }
    }
    return;
  }
  // Overlaid: at most one series per side, in its own colour, only the left one with grid lines;
  // every strip equals the full plot in this mode.
  for (int side = 0; side < 2; ++side) {
    const int i = state.axisSeries(side);
    // A negative or out-of-range series index leaves that side without an axis.
    if (i < 0 || i >= ChartState::kMaxSeries) continue;
    DrawYAxis(pass, state.series(i), pass.g.strips[i], side == 0, state.series(i).colour);
  }
}

void DrawLimitLines(const Pass& pass) {
  QPainter& p = pass.p;
  for (int i = 0; i < pass.state.seriesCount(); ++i) {
    const TrendSeries& s = pass.state.series(i);
    if (!s.visible) continue;
    const Box& strip = pass.g.strips[i];
    for (const ChartLimitLine& line : s.limits) {
      // Disabled lines and levels outside min..max are not drawn.
      if (!line.enabled || line.level < s.min || line.level > s.max) continue;
      p.setPen(QPen(QColor(LimitLineColour(pass.look.palette, line.colour)), 1,
                    ToPenStyle(line.penStyle)));
      HLine(p, strip.left, strip.right, YPixel(s, strip, line.level));
    }
  }
}

// The stretches of each visible series beyond its limits, in the palette's translucent
// tint over the background, under grid, limit lines and curves. Stacked, each in its
// series' strip; overlaid, where the series share one plot, the union of their stretches
// tinted once, so that overlapping stretches do not darken the plot further.
void DrawExcursions(const Pass& pass) {
  QPainter& p = pass.p;
  const QColor tint = QColor::fromRgba(pass.look.palette.excursion);
  std::vector<Box> boxes;
  for (int i = 0; i < pass.state.seriesCount(); ++i) {
    if (!pass.state.series(i).visible) continue;
    const std::vector<Box> own = ExcursionBoxes(pass.state, pass.g, i);
    boxes.insert(boxes.end(), own.begin(), own.end());
  }
  // Each series' own boxes come sorted and merged, their concatenation does not; sorting by left
  // edge lets one pass merge across series. Stacked boxes lie in separate strips and stay as they
  // are.
  if (!pass.state.stacked()) {
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.left < b.left; });
    std::vector<Box> merged;
    for (const Box& box : boxes) {
      if (!merged.empty() && merged.back().right >= box.left)
        merged.back().right = std::max(merged.back().right, box.right);
      else
        merged.push_back(box);
    }
    boxes.swap(merged);
  }
  // fillRect blends the translucent tint over whatever backgrounds lie beneath.
  for (const Box& box : boxes) p.fillRect(box.toQRect(), tint);
}

void DrawCurves(const Pass& pass) {
  QPainter& p = pass.p;
  const ChartState& state = pass.state;
  const bool print = pass.look.print;
  const double xScale = XScale(state, pass.g);
  const int left = pass.g.plot.left;
  const int position = state.position();
  const int cursorIndex = state.cursorIndex();
  const int r = state.markerSize();
  const int first = state.firstVisible();
  // With no visible points last < first, columns stays empty and every series is skipped below.
  const int last = first + state.visibleCount() - 1;
  QVector<QLine> segments;
  std::vector<QPoint> marks;
  // The column of each visible point, the same for every series.
  std::vector<int> columns;
  if (state.visibleCount() > 0) {
    columns.reserve(state.visibleCount());
    for (int j = first; j <= last; ++j) columns.push_back(left + Trunc((j - position) * xScale));
  }
  for (int i = 0; i < state.seriesCount(); ++i) {
    const TrendSeries& s = state.series(i);
    if (!s.visible || state.visibleCount() == 0) continue;
    const Box& strip = pass.g.strips[i];
    // On screen the strip's clip rectangle hides what leaves the strip; print clips rows only,
    // through ClipSegment.
    if (!print) p.setClipRect(strip.toQRect());
    // Print draws every curve 3 pixels wide; the screen uses each series' pen width.
    const QPen pen(QColor(s.colour), pass.look.curveWidth ? pass.look.curveWidth : s.penWidth,
                   ToPenStyle(s.penStyle));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    segments.clear();
    marks.clear();
    const double yScale = YScale(s, strip);
    const float* values = s.values.data();
    int px = 0, py = 0;
    bool started = false;  // whether a previous point exists to draw from
    bool cursorDrawn = false;
    QPoint cursor;
    for (int j = first; j <= last; ++j) {
      // A point without a value (NaN) is left out and breaks the curve.
      if (!std::isfinite(values[j])) {
        started = false;
        continue;
      }
      const int x = columns[j - first];
      // Same-column points add nothing visible; the cursor point is always kept.
      if (started && x == px && j != cursorIndex) continue;
      const int y = Trunc((strip.bottom - 1) - (values[j] - s.min) * yScale);
      if (started) {
        // Separate segments: one stroked polyline of thousands of zigzags costs far more.
        int x1 = px, y1 = py, x2 = x, y2 = y;
        // A segment wholly above or below the strip's rows is dropped in print.
        if (!print || ClipSegment(x1, y1, x2, y2, strip.top, strip.bottom - 1))
          segments.append(QLine(x1, y1, x2, y2));
        // A marker goes at a segment's end when it moved more than r pixels across, or more than r
        // up or down within one column; a run's first point never gets one.
        if (r > 0 && (std::abs(x - px) > r || (x == px && std::abs(y - py) > r)))
          marks.emplace_back(x, y);
      }
      px = x;
      py = y;
      started = true;
      // The cursor point is recorded only when its value is finite.
      if (j == cursorIndex) {
        cursorDrawn = true;
        cursor = {x, y};
      }
    }
    // All segments of a series go in a single drawLines call.
    p.drawLines(segments);
    // Each marker is a circle 2r wide centred on its point.
    for (const QPoint& m : marks) p.drawEllipse(QRect(m.x() - r, m.y() - r, 2 * r, 2 * r));
    if (cursorDrawn) {
      p.setPen(QPen(QColor(CursorColour(s.colour)), 1));
      // Four outlines, from an 8-pixel-high triangle with its tip on the cursor point shrinking to
      // one tipped 3 pixels above it, give a solid-looking marker above the point in the halved
      // colour.
      for (int k = 0; k < 4; ++k) {
        const QPoint tri[3] = {{cursor.x(), cursor.y() - k},
                               {cursor.x() - 4 + k, cursor.y() - 8 + k},
                               {cursor.x() + 4 - k, cursor.y() - 8 + k}};
        p.drawPolygon(tri, 3);
      }
    }
  }
  // Removes the last strip's clip before the read-out or anything else is drawn.
  p.setClipping(false);
}

// Margins, frame, backgrounds, axes, limit lines and curves.
void Render(const Pass& pass) {
  QPainter& p = pass.p;
  const ChartState& state = pass.state;
  const ChartGeometry& g = pass.g;
  const Box& o = g.outer;
  // The left and right columns fill between the top and bottom bands, which the next two calls
  // fill at full width.
  FillBox(p, {o.left, o.top + g.marginTop, o.left + g.marginLeft, o.bottom - g.marginBottom},
          pass.look.margin);
  FillBox(p, {o.right - g.marginRight, o.top + g.marginTop, o.right, o.bottom - g.marginBottom},
          pass.look.margin);
  FillBox(p, {o.left, o.top, o.right, o.top + g.marginTop}, pass.look.margin);
  FillBox(p, {o.left, o.bottom - g.marginBottom, o.right, o.bottom}, pass.look.margin);
  // Text and dotted pens then leave the pixels between them untouched.
  p.setBackgroundMode(Qt::TransparentMode);

  Box ring = g.plot;
  // Each ring lies one pixel further out: the first on plot.grown(1), print's second on
  // plot.grown(2).
  for (int i = 0; i < g.rings; ++i) {
    ring = ring.grown(1);
    Outline(p, ring, pass.look.palette.frame);
  }
  if (pass.look.focused) {
    Outline(p, ring, FocusColour(pass.look.palette));
    Outline(p, ring.grown(1), FocusColour(pass.look.palette));
  }

  // Stacked fills only the visible strips; the gaps between them get the separators later.
  // Overlaid fills the whole plot once.
  if (state.stacked()) {
    for (int i = 0; i < state.seriesCount(); ++i) {
      if (state.series(i).visible)
        FillBox(p, g.strips[i], pass.look.whiteStrips ? kWhite : state.series(i).background);
    }
  } else {
    FillBox(p, g.plot, pass.look.plotBackground);
  }

  DrawExcursions(pass);
  DrawXAxis(pass);
  DrawYAxes(pass);
  DrawLimitLines(pass);
  // Frame, axes and limit lines are still drawn for a chart without visible series or points; only
  // the curves are left out.
  if (state.visibleSeriesCount() == 0 || state.pointCount() == 0) return;
  DrawCurves(pass);
}

}  // namespace

void DrawChartImage(QImage& image, const ChartState& state, bool focused) {
  const QSize size(state.clientWidth(), state.clientHeight());
  // A zero-width or zero-height client area draws nothing.
  if (size.isEmpty()) return;
  // The image is reallocated and filled with the margin colour only when its size changes;
  // otherwise each call draws over the previous frame.
  if (image.size() != size) {
    image = QImage(size, QImage::Format_RGB32);
    image.fill(QColor(state.palette().margin));
  }
  const ChartGeometry geometry = ScreenLayout(state);
  QPainter painter(&image);
  painter.setFont(state.font());
  Look look;
  look.palette = state.palette();
  look.margin = look.palette.margin;
  look.plotBackground = state.plotBackground();
  look.focused = focused;
  // The screen Look keeps the default grid and curve widths and sets only palette, margin, plot
  // background and focus.
  Render(Pass{painter, state, geometry, look, state.chartFont()});
  // The read-out needs visible series, points and points in view.
  if (state.visibleSeriesCount() > 0 && state.pointCount() > 0 && state.visibleCount() > 0)
    DrawReadout(painter, state, geometry, state.readoutIndex());
}

ReadoutRow DrawReadout(QPainter& p, const ChartState& state, const ChartGeometry& geometry,
                       int point) {
  // Names are measured with the same font that is set on the painter below, so the cells fit their
  // texts.
  const QFontMetrics metrics(state.font());
  const ReadoutRow row = LayoutReadout(state, geometry, point, [&metrics](const QString& text) {
    return metrics.horizontalAdvance(text);
  });
  const int ch = state.chartFont().height;
  p.setFont(state.font());
  p.setBackgroundMode(Qt::TransparentMode);
  FillBox(p, row.band, state.palette().margin);
  FillBox(p, row.timeNameCell, kNameCellColour);
  DrawText(p, row.timeNameCell, Qt::AlignCenter, state.timeName(), kBlack, ch);
  // Frames go on boxes grown by one, so neighbouring cells one pixel apart share a frame column.
  Outline(p, row.timeNameCell.grown(1), kBlack);
  FillBox(p, row.timeValueCell.grown(1), kWhite);
  Outline(p, row.timeValueCell.grown(1), kBlack);
  for (int i = 0; i < state.seriesCount(); ++i) {
    const TrendSeries& s = state.series(i);
    if (!s.visible) continue;
    FillBox(p, row.nameCells[i], kNameCellColour);
    DrawText(p, row.nameCells[i], Qt::AlignCenter, row.names[i], s.colour, ch);
    Outline(p, row.nameCells[i].grown(1), kBlack);
    FillBox(p, row.valueCells[i].grown(1), kWhite);
    Outline(p, row.valueCells[i].grown(1), kBlack);
  }
  // After every frame, each value cell is filled white again and its text drawn, the series values
  // left-aligned 2 pixels in.
  FillBox(p, row.timeValueCell, kWhite);
  DrawText(p, row.timeValueCell, Qt::AlignCenter, row.timeText, kBlack, ch);
  for (int i = 0; i < state.seriesCount(); ++i) {
    if (!state.series(i).visible) continue;
    const Box& cell = row.valueCells[i];
    FillBox(p, cell, kWhite);
    const Box text{cell.left + 2, cell.top, cell.right, cell.bottom};
    DrawText(p, text, Qt::AlignLeft | Qt::AlignVCenter, row.values[i], kBlack, ch);
  }
  // The row goes back to the caller with the cell positions used.
  return row;
}

// The same two outlines Render draws with one ring: plot.grown(1) and plot.grown(2) in the focus
// colour, or in the frame and margin colours when unfocused, so a change of focus repaints only
// these.
void DrawFocusFrame(QPainter& p, const ChartState& state, const ChartGeometry& geometry,
                    bool focused) {
  const ChartPalette& palette = state.palette();
  Outline(p, geometry.plot.grown(1), focused ? FocusColour(palette) : palette.frame);
  Outline(p, geometry.plot.grown(2), focused ? FocusColour(palette) : palette.margin);
}

void RenderTo(QPainter& painter, const ChartState& state, const QRect& rect,
              const std::optional<ChartFont>& font) {
  // Without a given font the state's chart font is used.
  const ChartFont f = font.value_or(state.chartFont());
  // Right and bottom are exclusive, as Box expects.
  const Box outer{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
  const ChartGeometry geometry = PrintLayout(state, outer, f);
  Look look;
  look.print = true;
  look.gridWidth = 2;
  look.curveWidth = 3;
  // The page is white in either scheme: the shading takes the white plot's tint.
  look.palette = state.palette();
  look.palette.excursion = PaletteOf(ChartScheme::Light).excursion;
  look.margin = kWhite;
  look.plotBackground = kWhite;
  look.whiteStrips = true;
  // Save and restore hand the caller's font and painter state back unchanged.
  painter.save();
  painter.setFont(MakeChartFont(f));
  Render(Pass{painter, state, geometry, look, f});
  painter.restore();
}

}  // namespace quor
