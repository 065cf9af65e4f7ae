/*
 * Draws up to kMaxSeries float series against point indices, each point also carrying a time, into
 * the offscreen image image_, which paintEvent copies to the widget. Setters store state and call
 * Refresh; when redraw_ is on, Refresh recomputes geo_ through LayoutClient, and Redraw renders
 * margins, frame, backgrounds, x grid and time labels, y axes, limit lines and curves through
 * Render, then the readout row above the plot. position_ (first point shown) and span_ (points
 * across the plot) drive scrolling: UpdateScrollBar maps them onto the scroll bar, and
 * UpdateVisiblePoints derives firstVisible_ and visibleCount_, which drawing, hit tests and
 * readouts read. Mouse moves XOR a crosshair straight into image_ and redraw only the readout, and
 * RenderTo draws the same chart onto another painter with a print look and its own geometry.
 * SetSeriesLayout has to run before point values and times are set, because it sizes the arrays
 * they are written into.
 */
#include "chart/trend_wave.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quor {
namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kFrameColour = kBlack;
constexpr QRgb kMarginColour = qRgb(192, 192, 192);
constexpr QRgb kGridColour = qRgb(192, 192, 192);
constexpr QRgb kSeparatorColour = qRgb(128, 0, 0);
// The frame colour with its blue channel forced to 255, used for the two outlines drawn around the
// plot while the widget has focus.
constexpr QRgb kFocusColour = qRgb(qRed(kFrameColour), qGreen(kFrameColour), 255);
constexpr QRgb kNameCellColour = qRgb(220, 220, 250);
constexpr QRgb kCrosshairColour = qRgb(128, 128, 127);
// Initial colour of each series slot, assigned in the constructor; SetSeriesColor replaces it.
constexpr std::array<QRgb, CTrendWave::kMaxSeries> kDefaultColours = {
    qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(0, 0, 255), qRgb(128, 0, 0),
    qRgb(128, 128, 0), qRgb(255, 0, 255), qRgb(0, 128, 0), qRgb(0, 0, 128)};

// Grid values beyond this many per axis are not drawn: such a step is finer than any
// device can show, and walking it would stall the drawing.
constexpr double kMaxGridValues = 1 << 20;
// Pixel coordinates are kept within this band so that far-off values stay drawable.
constexpr double kPixelLimit = 4'000'000;

// Truncation toward zero, saturating for values no device can show (and NaN).
int Trunc(double v) {
  // Written as !(v > -limit) so that NaN fails the test and lands here too: NaN and -1e9 both give
  // -4'000'000, 1e9 gives 4'000'000, and -2.7 truncates to -2.
  if (!(v > -kPixelLimit)) return -static_cast<int>(kPixelLimit);
  if (v > kPixelLimit) return static_cast<int>(kPixelLimit);
  return static_cast<int>(v);
}

Qt::PenStyle ToPenStyle(int code) {
  // Codes 1 to 4 pick Qt dash patterns; every other code, 0 and negatives included, draws solid.
  switch (code) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

// The first `n` characters of a UTF-8 text.
QString CutChars(const std::string& text, int n) {
  size_t end = 0;
  int count = 0;
  while (end < text.size()) {
    // A byte that is not a UTF-8 continuation byte (10xxxxxx) starts a character, so the loop
    // stops on the first byte of character n + 1 and never splits a multi-byte character: for a
    // text whose first character takes three bytes, n = 1 stops at byte 3.
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
      if (count == n) break;
      ++count;
    }
    ++end;
  }
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(end));
}

// An unset width (0 or less) falls back to half the height, so height 14 gives 7.
int CharWidth(const ChartFont& f) { return f.width > 0 ? f.width : f.height / 2; }

// "宋体" in the given character size. The face is substituted by an installed CJK
// face and stretched so that a digit is one character width wide, as the layout
// counts text widths in characters.
QFont MakeFont(const ChartFont& f) {
  // The function-local static runs its lambda once per process, so the substitution list is
  // registered only on the first call.
  static const bool substituted = [] {
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("WenQuanYi Zen Hei"),
                                QStringLiteral("Noto Sans")});
    return true;
  }();
  (void)substituted;
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(std::max(1, f.height));
  font.setWeight(QFont::Medium);
  font.setStyleHint(QFont::SansSerif);
  const int advance = QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
  const int width = CharWidth(f);
  // Stretch is a percentage of the natural width: a digit advance of 9 with a wanted width of 7
  // gives 100 * 7 / 9 = 77; the clamp keeps it within 1..4000.
  if (advance > 0 && width > 0 && advance != width)
    font.setStretch(std::clamp(100 * width / advance, 1, 4000));
  return font;
}

void FillBox(QPainter& p, const Box& b, QRgb colour) {
  // Empty or inverted boxes are skipped rather than passed to fillRect.
  if (b.width() > 0 && b.height() > 0) p.fillRect(b.toQRect(), QColor(colour));
}

// Outline through (left, top), (right - 1, top), (right - 1, bottom - 1), (left, bottom - 1).
void Outline(QPainter& p, const Box& b, QRgb colour) {
  p.setPen(QPen(QColor(colour), 1));
  p.setBrush(Qt::NoBrush);
  // With a 1-pixel pen, a rectangle one pixel narrower and shorter than the box strokes exactly
  // the box's outermost pixels.
  p.drawRect(QRect(b.left, b.top, b.width() - 1, b.height() - 1));
}

// Line from (x1, y) up to, not including, (x2, y).
void HLine(QPainter& p, int x1, int x2, int y) {
  // x2 is exclusive, so equal or reversed ends draw nothing.
  if (x2 > x1) p.drawLine(x1, y, x2 - 1, y);
}

// Text placed in a box as the chart's "宋体" places it: a cell `ch` high with the
// baseline at 6/7 of it, whatever face stands in. Text wider than the box is clipped.
void DrawText(QPainter& p, const Box& b, int flags, const QString& text, QRgb colour, int ch) {
  if (text.isEmpty()) return;
  const int width = p.fontMetrics().horizontalAdvance(text);
  int x = b.left;
  if (flags & Qt::AlignHCenter) x = b.left + (b.width() - width) / 2;
  else if (flags & Qt::AlignRight) x = b.right - width;
  int top = b.top;
  // Bottom alignment puts the character cell's bottom on the box's bottom edge, so the text sits
  // on the box's last rows.
  if (flags & Qt::AlignBottom) top = b.bottom - ch;
  else if (flags & Qt::AlignVCenter) top = b.top + (b.height() - ch) / 2;
  // With ch = 14 the baseline falls 12 rows below the top of the cell.
  const int baseline = top + ch * 6 / 7;
  p.setPen(QColor(colour));
  // Clipping is set up only when the text overflows, which keeps the common case cheap.
  if (width <= b.width()) {
    p.drawText(x, baseline, text);
    return;
  }
  // save and restore give the caller its own clip region back after the intersecting clip.
  p.save();
  p.setClipRect(b.toQRect(), Qt::IntersectClip);
  p.drawText(x, baseline, text);
  p.restore();
}

// Cuts a segment to the rows top..bottom; false when it lies wholly above or below.
bool ClipSegment(int& x1, int& y1, int& x2, int& y2, int top, int bottom) {
  // A segment with both ends beyond the same edge is dropped; any other segment is kept and has
  // its out-of-band ends moved onto the edges.
  if ((y1 < top && y2 < top) || (y1 > bottom && y2 > bottom)) return false;
  auto cut = [](int& x, int& y, int ox, int oy, int edge) {
    // Moves the endpoint along the line to the edge row, with a 64-bit product against overflow.
    // The divisor is never zero: the endpoint being cut lies beyond the edge and the other one
    // does not. Cutting (0, -10)-(100, 10) at top 0 gives x = 0 + 100 * 10 / 20 = 50.
    x = static_cast<int>(x + static_cast<int64_t>(ox - x) * (edge - y) / (oy - y));
    y = edge;
  };
  if (y1 < top) cut(x1, y1, x2, y2, top);
  else if (y1 > bottom) cut(x1, y1, x2, y2, bottom);
  if (y2 < top) cut(x2, y2, x1, y1, top);
  else if (y2 > bottom) cut(x2, y2, x1, y1, bottom);
  return true;
}

// The series colour as a 24-bit blue-green-red number shifted right by one bit.
QRgb CursorColour(QRgb c) {
  // The shift carries bits across channels: blue (0, 0, 255) packs to 0xFF0000, halves to 0x7F8000
  // and unpacks to (0, 128, 127), while red (255, 0, 0) becomes (127, 0, 0).
  const uint32_t bgr = (static_cast<uint32_t>(qBlue(c)) << 16) |
                       (static_cast<uint32_t>(qGreen(c)) << 8) | qRed(c);
  const uint32_t half = bgr >> 1;
  return qRgb(half & 0xFF, (half >> 8) & 0xFF, (half >> 16) & 0xFF);
}

}  // namespace

// Appearance of one drawing: the screen's, or the print one.
struct CTrendWave::Look {
  bool print = false;
  // Number of 1-pixel outlines drawn around the plot; ComputeLayout is passed the same count so
  // that the plot is inset by it.
  int rings = 1;
  int gridWidth = 1;
  int curveWidth = 0;  // 0: each series' own pen width
  // Colour filled into the four margins around the plot.
  QRgb margin = kMarginColour;
  QRgb plotBackground = kWhite;
  // When set, stacked strips are filled white instead of with each series' background colour.
  bool whiteStrips = false;
};

// What one rendering needs: the painter and geometry, held by reference (so a Pass must not
// outlive them), the look, and the character cell size used to place text.
struct CTrendWave::Pass {
  QPainter& p;
  const Geometry& g;
  Look look;
  int cw = 7;
  int ch = 14;
  bool focused = false;
};

CTrendWave::CTrendWave(QWidget* parent) : QWidget(parent) {
  // Registers the type so that Notify's ChartNotifyPoint argument can cross queued connections.
  qRegisterMetaType<ChartNotifyPoint>();
  for (int i = 0; i < kMaxSeries; ++i) series_[i].colour = kDefaultColours[i];
  qfont_ = MakeFont(font_);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  // paintEvent copies the image over the widget, so Qt is told not to erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
  // The scroll bar is created before LayoutClient runs, because LayoutClient places it through
  // PlaceScrollBar.
  scrollBar_ = new QScrollBar(Qt::Horizontal, this);
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->resize(100, kScrollBarHeight);
  scrollBar_->hide();
  // Only actionTriggered is connected, so programmatic changes to the bar's value do not scroll
  // the chart.
  connect(scrollBar_, &QAbstractSlider::actionTriggered, this, &CTrendWave::OnScrollAction);
  LayoutClient();
}

CTrendWave::~CTrendWave() = default;

// ---- setters ---------------------------------------------------------------------

bool CTrendWave::SetRedraw(bool on) {
  // Returns the previous setting; while redraw_ is off, Refresh does nothing, so a batch of setter
  // calls can be made and then drawn once by switching it back on.
  const bool previous = redraw_;
  redraw_ = on;
  Refresh();
  return previous;
}

bool CTrendWave::SetSeriesLayout(int seriesCount, int pointCount) {
  // Bad counts leave the current layout untouched and return false.
  if (seriesCount < 1 || seriesCount > kMaxSeries || pointCount < 0) return false;
  pointCount = std::min(pointCount, kMaxPoints);
  // Two slots beyond the point count are kept, and the point setters accept indices up to
  // capacity_ + 1; 100 points give 102 entries.
  const size_t size = static_cast<size_t>(pointCount) + 2;
  times_.assign(size, 0);
  for (int i = 0; i < kMaxSeries; ++i) {
    TrendSeries& s = series_[i];
    if (i < seriesCount) {
      // Values survive when the size is unchanged, so repeating the same layout keeps the data.
      if (s.values.size() != size) s.values.assign(size, 0.0f);
      s.visible = true;
    } else {
      // Swapping with an empty vector releases the memory of slots beyond seriesCount.
      std::vector<float>().swap(s.values);
    }
  }
  seriesCount_ = seriesCount;
  pointCount_ = capacity_ = pointCount;
  // The cursor is cleared because its index may lie beyond the new point count.
  cursorIndex_ = -1;
  UpdateScrollBar();
  UpdateVisiblePoints();
  Refresh();
  return true;
}

int CTrendWave::SelectSeries(int index) {
  const int previous = selected_;
  // An invalid index falls back to series 0; the selected series is the one SetPointValue and
  // SetSeriesPen write to.
  selected_ = ValidSeries(index) ? index : 0;
  return previous;
}

void CTrendWave::SetPointValue(int point, float value) {
  // Nothing is stored when the selected series is not valid or the index lies outside 0..capacity_
  // + 1.
  if (!ValidSeries(selected_) || point < 0 || point >= capacity_ + 2) return;
  series_[selected_].values[point] = value;
}

void CTrendWave::SetPointTime(int point, int32_t seconds) {
  // times_ stays empty until SetSeriesLayout sizes it, so calls made earlier are ignored.
  if (point < 0 || point >= capacity_ + 2 || times_.empty()) return;
  times_[point] = seconds;
}

void CTrendWave::SetSeriesPen(int width, int style) {
  if (!ValidSeries(selected_)) return;
  series_[selected_].penWidth = std::max(0, width);
  series_[selected_].penStyle = style;
}

void CTrendWave::SetSeriesText(int index, const std::optional<std::string>& name,
                               const std::optional<std::string>& unit) {
  // Index -1 addresses the time column; names are cut to 10 characters and units to 8, counted in
  // characters rather than bytes.
  if (index == -1) {
    if (name) timeName_ = CutChars(*name, 10);
    if (unit) timeUnit_ = CutChars(*unit, 8);
  } else if (index >= 0 && index < kMaxSeries) {
    if (name) series_[index].name = CutChars(*name, 10);
    if (unit) series_[index].unit = CutChars(*unit, 8);
  } else {
    return;
  }
  Refresh();
}

template <typename T>
T CTrendWave::Change(T& field, T value) {
  // Returns the old value and refreshes only when the value really changed.
  const T previous = field;
  field = value;
  if (previous != value) Refresh();
  return previous;
}

QRgb CTrendWave::SetSeriesColor(int index, QRgb colour) {
  // An out-of-range index changes nothing and returns 0.
  if (index < 0 || index >= kMaxSeries) return 0;
  return Change(series_[index].colour, colour);
}

QRgb CTrendWave::SetSeriesBackground(int index, QRgb colour) {
  if (index < 0 || index >= kMaxSeries) return 0;
  return Change(series_[index].background, colour);
}

void CTrendWave::SetValueDecimals(int index, int decimals) {
  // The clamp to 0..8 happens before the index is checked.
  decimals = std::clamp(decimals, 0, 8);
  if (index == -1) {
    timeValueDecimals_ = decimals;
  } else if (index >= 0 && index < kMaxSeries) {
    series_[index].valueDecimals = decimals;
  } else {
    return;
  }
  Refresh();
}

void CTrendWave::SetAxisDecimals(int index, int decimals) {
  if (index < 0 || index >= kMaxSeries) return;
  series_[index].axisDecimals = std::clamp(decimals, 0, 5);
  Refresh();
}

void CTrendWave::SetSeriesRange(int index, float min, float max) {
  // !(max > min) also rejects equal bounds and NaN, so the range YScale divides by stays positive.
  if (index < 0 || index >= kMaxSeries || !(max > min)) return;
  series_[index].min = min;
  series_[index].max = max;
  Refresh();
}

float CTrendWave::SetSeriesStep(int index, float step) {
  if (index < 0 || index >= kMaxSeries) return -1.0f;
  const float previous = series_[index].step;
  // A step that is not positive (zero, negative or NaN) leaves the step as it was; the old step is
  // returned either way, and -1 for a bad index.
  if (step > 0) {
    series_[index].step = step;
    Refresh();
  }
  return previous;
}

bool CTrendWave::SetSeriesVisible(int index, bool visible) {
  if (index < 0 || index >= kMaxSeries) return false;
  const bool previous = series_[index].visible;
  series_[index].visible = visible;
  Refresh();
  return previous;
}

void CTrendWave::SetLimitLines(int index, float level1, float level2, QRgb colour1,
                               QRgb colour2, int style1, int style2) {
  // The levels are stored as given; DrawLimitLines later skips any level outside the series'
  // min..max.
  if (index < 0 || index >= kMaxSeries) return;
  auto& lines = series_[index].limits;
  lines[0].level = level1;
  lines[0].colour = colour1;
  lines[0].penStyle = style1;
  lines[1].level = level2;
  lines[1].colour = colour2;
  lines[1].penStyle = style2;
  Refresh();
}

void CTrendWave::EnableLimitLines(int index, bool first, bool second) {
  if (index < 0 || index >= kMaxSeries) return;
  series_[index].limits[0].enabled = first;
  series_[index].limits[1].enabled = second;
  Refresh();
}

void CTrendWave::SetXRange(float min, float max) {
  // Rejects equal, inverted and NaN bounds; the scroll bar and the visible points are then
  // recomputed for the new range.
  if (!(max > min)) return;
  xMin_ = min;
  xMax_ = max;
  UpdateScrollBar();
  UpdateVisiblePoints();
  Refresh();
}

void CTrendWave::SetSpan(int points) {
  // At most 2^30, so that a position plus a span never overflows.
  span_ = std::clamp(points, 1, 1 << 30);
  UpdateScrollBar();
  UpdateVisiblePoints();
  Refresh();
}

float CTrendWave::SetXStep(float step) {
  const float previous = xStep_;
  if (step > 0) {
    xStep_ = step;
    Refresh();
  }
  return previous;
}

void CTrendWave::SetTimeFormat(const std::string& format) {
  // At most 99 characters are kept; FormatTime formats into a 256-byte buffer.
  timeFormat_ = CutChars(format, 99).toStdString();
  Refresh();
}

void CTrendWave::SetChartFont(int charWidth, int charHeight) {
  // Nothing is redrawn here: the new size shows at the next Refresh or Redraw, and Redraw also
  // resets the side margins to six character widths.
  font_ = {std::max(0, charWidth), std::max(1, charHeight)};
  qfont_ = MakeFont(font_);
}

void CTrendWave::SetReadoutWidths(int count, const int* widths) {
  if (!widths) return;
  // At most readoutWidths_.size() entries are copied and a negative count copies none; entry 0 is
  // the time value cell, entry i + 1 series i's.
  const int n = std::clamp(count, 0, static_cast<int>(readoutWidths_.size()));
  std::copy(widths, widths + n, readoutWidths_.begin());
  Refresh();
}

bool CTrendWave::SetFixedReadoutWidths(bool on) {
  const bool previous = fixedReadoutWidths_;
  fixedReadoutWidths_ = on;
  Refresh();
  return previous;
}

bool CTrendWave::SetStacked(bool on) { return Change(stacked_, on); }

QRgb CTrendWave::SetPlotBackground(QRgb colour) { return Change(plotBackground_, colour); }

int CTrendWave::SetMarkerSize(int radius) {
  // Radius is clamped to 0..10; 0 turns the point markers off in DrawCurves.
  return Change(markerRadius_, std::clamp(radius, 0, 10));
}

int CTrendWave::SetAxisSeries(int side, int series) {
  // Any positive side selects the right axis, anything else the left. The series index is not
  // checked here; DrawYAxes skips out-of-range ones.
  return Change(axisSeries_[side > 0 ? 1 : 0], series);
}

int CTrendWave::SetCursorIndex(int point) {
  const int previous = cursorIndex_;
  // Clamped to -1..pointCount_ - 1; with no points every request becomes -1, which hides the
  // cursor.
  if (point < 0) point = -1;
  else if (point >= pointCount_) point = pointCount_ - 1;
  cursorIndex_ = point;
  if (point == -1) {
    Refresh();
    return previous;
  }
  // Scroll a point outside the view back in, a tenth of the span from the edge.
  const int oldPosition = position_;
  // With span 100 and position 0, point 250 moves the position to 250 + 10 - 100 = 160, so the
  // point shows 90 points in, a tenth of the span from the right edge.
  if (point < position_) position_ = point - span_ / 10;
  else if (point >= position_ + span_) position_ = point + span_ / 10 - span_;
  // The view never starts before xMin_.
  if (position_ < xMin_) position_ = Trunc(xMin_);
  // The thumb is moved only when the bar is shown, with the position divided by scrollScale_ into
  // the bar's units.
  if (position_ != oldPosition && !scrollBar_->isHidden())
    scrollBar_->setValue(Trunc(position_ / scrollScale_));
  // Recentre every curve whose value at the point lies outside its strip.
  for (int i = 0; i < seriesCount_; ++i) {
    TrendSeries& s = series_[i];
    // Uses the strips from the last layout, so the recentring matches what was last drawn.
    const Box& strip = geo_.strips[i];
    const double yScale = YScale(s, strip);
    // A zero scale (strip only one row high) cannot place values, so such series are left alone.
    if (!s.visible || yScale == 0) continue;
    const float value = s.values[point];
    if (!std::isfinite(value)) continue;  // no value to centre on
    const int y = YPixel(s, strip, value);
    if (y >= strip.top && y < strip.bottom) continue;
    const float width = s.max - s.min;
    // Picks min so that the value lands on the strip's middle row while the range width stays the
    // same: with strip rows 0..100 (bottom 101) the value goes 101 - 50 - 1 = 50 rows above row
    // 100, that is on row 50.
    s.min = static_cast<float>(value - (strip.bottom - (strip.top + strip.bottom) / 2 - 1) / yScale);
    s.max = s.min + width;
  }
  // The readout follows the cursor to the same point.
  readoutIndex_ = point;
  if (position_ != oldPosition) UpdateVisiblePoints();
  Refresh();
  return previous;
}

// ---- read access -----------------------------------------------------------------

int CTrendWave::ClampVisible(int point) const {
  // Callers check visibleCount_ first: with no visible points the upper bound would fall below the
  // lower one.
  return std::clamp(point, firstVisible_, firstVisible_ + visibleCount_ - 1);
}

float CTrendWave::pointValue(int series, int point) const {
  if (!ValidSeries(series) || visibleCount_ == 0) return 0;
  // A point outside the view reads the nearest visible point; 0 is returned when nothing is
  // visible or the series is invalid.
  return series_[series].values[ClampVisible(point)];
}

int32_t CTrendWave::pointTime(int point) const {
  if (visibleCount_ == 0) return 0;
  // Same clamping as pointValue, applied to the times array.
  return times_[ClampVisible(point)];
}

// ---- layout, scrolling and visible points ----------------------------------------

int CTrendWave::VisibleSeriesCount() const {
  int n = 0;
  for (int i = 0; i < seriesCount_; ++i) n += series_[i].visible ? 1 : 0;
  return n;
}

CTrendWave::Geometry CTrendWave::ComputeLayout(const Box& outer, int left, int top, int right,
                                               int bottom, int rings) const {
  Geometry g;
  g.marginLeft = left;
  g.marginTop = top;
  g.marginRight = right;
  g.marginBottom = bottom;
  g.outer = outer;
  // The plot is inset by the margins and by the rings of frame lines around it.
  g.plot = {outer.left + left + rings, outer.top + top + rings, outer.right - right - rings,
            outer.bottom - bottom - rings};
  g.plotHeight = g.plot.height();
  // A shown scroll bar takes rows at the bottom of the plot; strips, grid lines and curves stop
  // above it.
  if (ScrollBarNeeded()) g.plotHeight -= kScrollBarHeight;
  const int reducedBottom = g.plot.top + g.plotHeight;
  const Box whole{g.plot.left, g.plot.top, g.plot.right, reducedBottom};
  // Overlaid mode gives every series the whole plot as its strip.
  g.strips.fill(whole);
  const int n = VisibleSeriesCount();
  if (stacked_ && n > 0) {
    // n strips share the height minus the two-row gaps between them: plotHeight 302 and n = 3 give
    // h = (302 - 6 + 2) / 3 = 99.33, so with the plot top at 10 the strips are 10..109, 111..210
    // and 212..312. The gaps hold the separators DrawYAxes draws.
    const float h = static_cast<float>(g.plotHeight - 2 * n + 2) / n;
    int runningTop = g.plot.top;
    int k = 0;
    for (int i = 0; i < seriesCount_; ++i) {
      if (!series_[i].visible) continue;
      ++k;
      Box& strip = g.strips[i];
      strip.top = runningTop;
      // The last strip ends on the reduced bottom itself, so rounding leaves no rows below it.
      strip.bottom = k < n ? Trunc(k * h + g.plot.top + 2 * (k - 1)) : reducedBottom;
      runningTop = strip.bottom + 2;
    }
  }
  return g;
}

void CTrendWave::LayoutClient() {
  // The widget's own rectangle is laid out with a single ring.
  geo_ = ComputeLayout({0, 0, width(), height()}, marginLeft_, marginTop_, marginRight_,
                       marginBottom_, 1);
  PlaceScrollBar();
}

void CTrendWave::Refresh() {
  // With redraw_ off neither layout nor drawing happens; the next Refresh after it is switched on
  // catches up.
  if (!redraw_) return;
  LayoutClient();
  Redraw();
}

bool CTrendWave::ScrollBarNeeded() const {
  // A bar is needed only when the span is smaller than the x range, and there are points to
  // scroll.
  return span_ > 0 && pointCount_ != 0 && static_cast<float>(span_) < xMax_ - xMin_;
}

void CTrendWave::UpdateScrollBar() {
  scrollScale_ = 1.0;
  if (!ScrollBarNeeded()) {
    lineStep_ = 1;
    position_ = Trunc(xMin_);
    scrollBar_->hide();
    return;
  }
  // QScrollBar works in int, so a large x range is divided by scrollScale_ into the bar's units
  // and positions are multiplied back.
  if (xMax_ > kScrollMax) scrollScale_ = xMax_ / static_cast<double>(kScrollMax);
  const int min = Trunc(xMin_ / scrollScale_);
  const int max = Trunc(xMax_ / scrollScale_) - 1;
  const int page = Trunc(span_ / scrollScale_);
  // The bar's range covers thumb positions: the last one shows the last page.
  const int lastThumb = std::max(min, max - page + 1);
  int thumb = scrollBar_->value();
  // A value left over from an earlier range goes back to the start.
  if (thumb < min || thumb > max) thumb = min;
  thumb = std::min(thumb, lastThumb);
  {
    // The bar's signals are blocked while its range and value are reset; position_ is set from the
    // thumb directly below instead.
    const QSignalBlocker blocker(scrollBar_);
    scrollBar_->setRange(min, lastThumb);
    scrollBar_->setPageStep(std::max(1, page));
    scrollBar_->setSingleStep(1);
    scrollBar_->setValue(thumb);
  }
  // A line step is a twentieth of the span: span 100 scrolls 5 points per arrow click.
  lineStep_ = std::max(1, span_ / 20);
  position_ = Trunc(thumb * scrollScale_);
  scrollBar_->show();
  PlaceScrollBar();
}

void CTrendWave::PlaceScrollBar() {
  if (scrollBar_->isHidden()) return;
  const int h = scrollBar_->height();
  scrollBar_->setGeometry(geo_.plot.left, geo_.plot.bottom - h, geo_.plot.width(), h);
}

void CTrendWave::UpdateVisiblePoints() {
  firstVisible_ = 0;
  visibleCount_ = 0;
  // The visible points run from position_ to position_ + span_ inclusive, cut to the data:
  // position 90, span 20 and 100 points give 90..99, that is 10 points.
  const int first = std::max(position_, 0);
  if (first >= pointCount_) return;
  // The sum is taken in 64 bits so a position near INT_MAX plus the span cannot overflow.
  const int64_t last = std::min<int64_t>(pointCount_ - 1, static_cast<int64_t>(position_) + span_);
  if (last < first) return;
  firstVisible_ = first;
  visibleCount_ = static_cast<int>(last - first + 1);
}

bool CTrendWave::ScrollBy(int delta) {
  // Positions are kept within xMin_..xMax_ - span_, so the last page ends at xMax_; when the two
  // limits cross, the upper one wins because it is applied last.
  const int lo = Trunc(xMin_);
  const int hi = Trunc(xMax_) - span_;
  int next = position_ + delta;
  if (next <= lo) next = lo;
  if (next >= hi) next = hi;
  // false when the clamp leaves the position as it was, so the caller can put the thumb back.
  if (next == position_) return false;
  position_ = next;
  // Moves the thumb to match without changing the bar's range.
  scrollBar_->setSliderPosition(Trunc(position_ / scrollScale_));
  return true;
}

void CTrendWave::OnScrollAction(int action) {
  const int oldPosition = position_;
  bool changed = false;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: changed = ScrollBy(-lineStep_); break;
    case QAbstractSlider::SliderSingleStepAdd: changed = ScrollBy(lineStep_); break;
    // Page steps move a whole span, so the next page starts where the previous one ended.
    case QAbstractSlider::SliderPageStepSub: changed = ScrollBy(-span_); break;
    case QAbstractSlider::SliderPageStepAdd: changed = ScrollBy(span_); break;
    case QAbstractSlider::SliderMove: {
      const int track = scrollBar_->sliderPosition();
      // Dragging sets the position straight from the thumb, scaled back into points; only the
      // visible points change, so Redraw runs without a new layout.
      position_ = Trunc(scrollScale_ * static_cast<unsigned>(track));
      if (position_ != oldPosition) UpdateVisiblePoints();
      Redraw();
      return;
    }
    default: break;
  }
  if (!changed) {
    // The bar moved its thumb before telling us; put it back.
    scrollBar_->setSliderPosition(scrollBar_->value());
    return;
  }
  UpdateVisiblePoints();
  Redraw();
}

double CTrendWave::XScale(const Geometry& g) const {
  // span_ points map onto width - 1 pixels, so point position_ + span_ sits on the last column:
  // width 501 and span 100 give 5 pixels per point.
  return (g.plot.width() - 1) / static_cast<double>(span_);
}

double CTrendWave::YScale(const TrendSeries& s, const Box& strip) {
  // min maps to the strip's last row and max to its top: strip rows 0..100 with a range of 0..50
  // give 2 pixels per unit.
  return (strip.bottom - strip.top - 1) / (static_cast<double>(s.max) - s.min);
}

int CTrendWave::YPixel(const TrendSeries& s, const Box& strip, double value) {
  // With that strip a value of 25 lands on row 100 - 25 * 2 = 50; values far outside the range
  // saturate in Trunc.
  return Trunc((strip.bottom - 1) - (value - s.min) * YScale(s, strip));
}

QString CTrendWave::FormatTime(int32_t seconds) const {
  const time_t t = seconds;
  struct tm local {};
  // Formatted in local time; a time that cannot be converted gives an empty label.
  if (!localtime_r(&t, &local)) return {};
  char text[256];
  // strftime returns 0 when the result does not fit in 256 bytes, which also yields an empty text.
  const size_t n = std::strftime(text, sizeof text, timeFormat_.c_str(), &local);
  return QString::fromUtf8(text, static_cast<qsizetype>(n));
}

// ---- drawing ---------------------------------------------------------------------

void CTrendWave::Redraw() {
  // Every redraw overwrites the whole chart, so any XORed crosshair is gone and must not be XORed
  // again later.
  crosshair_ = {-1, -1};
  if (width() <= 0 || height() <= 0) {
    update();
    return;
  }
  // The image is remade only when the widget size changed, and filled with the margin colour
  // before its first use.
  if (image_.size() != size()) {
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(QColor(kMarginColour));
  }
  const int cw = CharWidth(font_);
  // The side margins follow the character width (six characters); the layout is redone only when
  // that width changed.
  if (marginLeft_ != 6 * cw || marginRight_ != 6 * cw) {
    marginLeft_ = marginRight_ = 6 * cw;
    LayoutClient();
  }
  QPainter painter(&image_);
  Look look;
  look.plotBackground = plotBackground_;
  painter.setFont(qfont_);
  // The cell height is the configured font height rather than the face's own metrics, matching how
  // DrawText places text.
  Pass pass{painter, geo_, look, cw, font_.height, hasFocus()};
  Render(pass);
  if (VisibleSeriesCount() > 0 && pointCount_ > 0 && visibleCount_ > 0) {
    // After a scroll the readout point may have left the view; clamping keeps the readout on a
    // visible point.
    readoutIndex_ = ClampVisible(readoutIndex_);
    DrawReadout(painter, readoutIndex_);
  }
  painter.end();
  // The scroll bar child is repainted too, since it sits over the plot's bottom rows.
  if (!scrollBar_->isHidden()) scrollBar_->update();
  update();
}

void CTrendWave::RenderTo(QPainter& painter, const QRect& rect,
                          const std::optional<ChartFont>& font) const {
  const ChartFont f = font.value_or(font_);
  const int cw = CharWidth(f);
  const Box outer{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
  // Geometry is computed from the target rectangle, with six-character side margins, one row on
  // top, labelRows_ + 1 rows at the bottom and two rings. geo_ and image_ are not touched, but the
  // scroll position, visible points and scroll-bar allowance are the widget's.
  const Geometry g = ComputeLayout(outer, 6 * cw, f.height, 6 * cw, (labelRows_ + 1) * f.height, 2);
  Look look;
  look.print = true;
  look.rings = 2;
  look.gridWidth = 2;
  look.curveWidth = 3;
  look.margin = kWhite;
  look.plotBackground = kWhite;
  // Print look: white margins and strips, solid 2-pixel grid lines and 3-pixel curves, no focus
  // frame and no readout row.
  look.whiteStrips = true;
  // save and restore hand the caller's painter back unchanged apart from what was drawn.
  painter.save();
  painter.setFont(MakeFont(f));
  Pass pass{painter, g, look, cw, f.height, false};
  Render(pass);
  painter.restore();
}

void CTrendWave::Render(Pass& pass) const {
  QPainter& p = pass.p;
  const Geometry& g = pass.g;
  const Box& o = g.outer;
  // Only the four margin bands are filled here; the plot area is filled below, after the frame.
  FillBox(p, {o.left, o.top + g.marginTop, o.left + g.marginLeft, o.bottom - g.marginBottom},
          pass.look.margin);
  FillBox(p, {o.right - g.marginRight, o.top + g.marginTop, o.right, o.bottom - g.marginBottom},
          pass.look.margin);
  FillBox(p, {o.left, o.top, o.right, o.top + g.marginTop}, pass.look.margin);
  FillBox(p, {o.left, o.bottom - g.marginBottom, o.right, o.bottom}, pass.look.margin);
  p.setBackgroundMode(Qt::TransparentMode);

  Box ring = g.plot;
  // Each ring is one pixel further out than the last, starting just outside the plot.
  for (int i = 0; i < pass.look.rings; ++i) {
    ring = ring.grown(1);
    Outline(p, ring, kFrameColour);
  }
  if (!pass.look.print && pass.focused) {
    // The same two outlines DrawFocusFrame draws when focus changes: the outermost ring and the
    // pixel just outside it.
    Outline(p, ring, kFocusColour);
    Outline(p, ring.grown(1), kFocusColour);
  }

  // Stacked strips each get their own background colour; in overlaid mode the whole plot gets one.
  if (stacked_) {
    for (int i = 0; i < seriesCount_; ++i) {
      if (series_[i].visible)
        FillBox(p, g.strips[i], pass.look.whiteStrips ? kWhite : series_[i].background);
    }
  } else {
    FillBox(p, g.plot, pass.look.plotBackground);
  }

  // Grid and axes come before the limit lines and the curves, so the curves end up on top.
  DrawXAxis(pass);
  DrawYAxes(pass);
  DrawLimitLines(pass);
  if (VisibleSeriesCount() == 0 || pointCount_ == 0) return;
  DrawCurves(pass);
}

namespace {

// A grid line from `from` over `length` pixels: every second pixel on screen, a solid
// line of the grid pen width in print.
void GridLine(QPainter& p, bool print, int gridWidth, bool vertical, int at, int from,
              int length) {
  // On screen a dot goes on every second pixel: a length of 5 puts dots at offsets 0, 2 and 4. In
  // print a solid line runs from `from` to `from + length`.
  if (length <= 0) return;
  if (print) {
    p.setPen(QPen(QColor(kGridColour), gridWidth));
    if (vertical) p.drawLine(at, from, at, from + length);
    else p.drawLine(from, at, from + length, at);
    return;
  }
  QPolygon dots;
  dots.reserve((length + 1) / 2);
  for (int i = 0; i < length; i += 2) dots << (vertical ? QPoint(at, from + i) : QPoint(from + i, at));
  p.setPen(QPen(QColor(kGridColour), 1));
  p.drawPoints(dots);
}

}  // namespace

void CTrendWave::DrawXAxis(Pass& pass) const {
  QPainter& p = pass.p;
  const Box& plot = pass.g.plot;
  if (!(xStep_ > 0)) return;
  const double end = static_cast<double>(position_) + span_;
  // The first grid value is the first multiple of the step at or after the position: position 23,
  // span 50 and step 10 give 30, 40, 50, 60 and 70.
  const double x0 = xStep_ * std::trunc(std::ceil(position_ / static_cast<double>(xStep_)));
  const double values = std::floor((end - x0) / xStep_) + 1;
  // Rejects NaN counts, and steps so fine that walking them would stall the drawing.
  if (!(values >= 0) || values > kMaxGridValues) return;
  const int count = static_cast<int>(values);
  const double xScale = XScale(pass.g);
  const int labelTop = plot.bottom + pass.look.rings + 1;
  // The labels take the bottom margin rows just below the frame rings.
  const int labelBottom = labelTop + pass.g.marginBottom - 2;

  struct Label {
    QString text;
    Box box;
    int space;  // index of the first blank, -1 for one row
  };
  std::vector<Label> labels;
  labels.reserve(count);
  int lastLine = INT_MIN;
  bool overlap = false;
  for (int k = 0; k < count; ++k) {
    const double x = x0 + k * static_cast<double>(xStep_);
    const int px = Trunc((x - position_) * xScale + plot.left);
    // Grid lines are drawn only strictly inside the plot, once per pixel column, and not at the
    // span's end, where the right frame lies.
    if (plot.left < px && px < plot.right && px != lastLine && x != end) {
      GridLine(p, pass.look.print, pass.look.gridWidth, true, px, plot.top, pass.g.plotHeight);
      lastLine = px;
    }
    Label label;
    const int index = Trunc(x);
    // Each label shows its point's time; a grid value outside the data gets an empty label.
    if (index >= 0 && index < pointCount_) label.text = FormatTime(times_[index]);
    // With two label rows the text splits at its first blank: the part after it goes on the top
    // row, the part before it on the bottom row, and the box is as wide as the longer part.
    label.space = labelRows_ == 2 ? static_cast<int>(label.text.indexOf(QLatin1Char(' '))) : -1;
    const int chars = label.space >= 0
                          ? std::max<int>(label.space, label.text.size() - label.space - 1)
                          : static_cast<int>(label.text.size());
    const int width = chars * pass.cw;
    label.box = {px - width / 2, labelTop, px - width / 2 + width, labelBottom};
    // Any label box that reaches into the previous one marks the whole row as crowded.
    if (!labels.empty() && label.box.left <= labels.back().box.right) overlap = true;
    labels.push_back(std::move(label));
  }

  QString lastDrawn;
  for (int m = 1; m <= count; ++m) {
    const Label& label = labels[m - 1];
    // A crowded row shows only the first and last labels.
    const bool shown = count < 2 || !overlap || m == 1 || m == count;
    // A label identical to the last one drawn is skipped, so runs of equal times print once.
    if (!shown || label.text == lastDrawn) continue;
    if (label.space >= 0) {
      DrawText(p, label.box, Qt::AlignHCenter | Qt::AlignTop, label.text.mid(label.space + 1),
               kBlack, pass.ch);
      DrawText(p, label.box, Qt::AlignHCenter | Qt::AlignBottom, label.text.left(label.space),
               kBlack, pass.ch);
    } else {
      DrawText(p, label.box, Qt::AlignHCenter | Qt::AlignTop, label.text, kBlack, pass.ch);
    }
    lastDrawn = label.text;
  }
}

void CTrendWave::DrawYAxis(Pass& pass, const TrendSeries& s, const Box& strip, bool left,
                           QRgb colour) const {
  QPainter& p = pass.p;
  // An empty range or a non-positive step draws no axis.
  if (!(s.max > s.min) || !(s.step > 0)) return;
  const double values = (static_cast<double>(s.max) - s.min) / s.step + 1;
  if (values > kMaxGridValues) return;
  const double yScale = YScale(s, strip);
  // Values start at the first multiple of the step at or above min: min 0, max 100 and step 25
  // give 0, 25, 50, 75 and 100.
  const float y0 = s.step * std::trunc(std::ceil(s.min / s.step));
  const bool several = VisibleSeriesCount() > 1;
  const int rings = pass.look.rings;
  int lastLine = INT_MIN;
  for (int k = 0;; ++k) {
    const float v = y0 + k * s.step;
    if (v > s.max) break;
    const int y = Trunc((strip.bottom - 1) - (v - s.min) * yScale);
    // Only the left axis draws grid lines, inside the strip and not at the max value, whose row is
    // the strip's top.
    if (left && strip.top < y && y < strip.bottom - 1 && y != lastLine && v != s.max) {
      GridLine(p, pass.look.print, pass.look.gridWidth, false, y, strip.left, strip.width());
      lastLine = y;
    }
    char text[64];
    // With one or more axis decimals the value is printed in fixed-point; with 0 it uses %g, which
    // drops trailing zeros.
    if (s.axisDecimals >= 1) std::snprintf(text, sizeof text, "%.*f", s.axisDecimals, v);
    else std::snprintf(text, sizeof text, "%g", v);
    const QString label = QString::fromLatin1(text);
    Box box;
    box.top = y - pass.ch / 2;
    box.bottom = box.top + pass.ch;
    int align = Qt::AlignVCenter;
    // With more than one visible series, a label reaching above its strip is pinned half a
    // character width above the strip's top and aligned to its top; the next test does the same at
    // the bottom.
    if (several && box.top < strip.top) {
      box.top = strip.top - pass.cw / 2;
      box.bottom = box.top + pass.ch;
      align = Qt::AlignTop;
    }
    if (several && box.bottom >= strip.bottom) {
      box.bottom = strip.bottom + pass.cw / 2;
      box.top = box.bottom - pass.ch;
      align = Qt::AlignBottom;
    }
    // The box is as wide as the label's character count; left-axis labels end half a character
    // outside the frame, right-axis labels start there.
    const int width = static_cast<int>(label.size()) * pass.cw;
    if (left) {
      box.right = strip.left - pass.cw / 2 - rings;
      box.left = box.right - width;
      align |= Qt::AlignRight;
    } else {
      box.left = strip.right + pass.cw / 2 + rings;
      box.right = box.left + width;
      align |= Qt::AlignLeft;
    }
    DrawText(p, box, align, label, colour, pass.ch);
  }
}

void CTrendWave::DrawYAxes(Pass& pass) const {
  QPainter& p = pass.p;
  if (stacked_) {
    const int n = VisibleSeriesCount();
    int k = 0;
    for (int i = 0; i < seriesCount_; ++i) {
      if (!series_[i].visible) continue;
      ++k;
      const Box& strip = pass.g.strips[i];
      // Stacked mode gives each visible series a black left axis inside its own strip.
      DrawYAxis(pass, series_[i], strip, true, kBlack);
      // Every strip but the last gets a two-row separator in the gap ComputeLayout left below it.
      if (k < n) {
        p.setPen(QPen(QColor(kSeparatorColour), 1));
        HLine(p, strip.left, strip.right, strip.bottom);
        HLine(p, strip.left, strip.right + 1, strip.bottom + 1);
      }
    }
    return;
  }
  // Overlaid mode draws at most two axes in their series' colours: axisSeries_[0] on the left with
  // grid lines, axisSeries_[1] on the right without.
  for (int side = 0; side < 2; ++side) {
    const int i = axisSeries_[side];
    if (i < 0 || i >= kMaxSeries) continue;
    DrawYAxis(pass, series_[i], pass.g.strips[i], side == 0, series_[i].colour);
  }
}

void CTrendWave::DrawLimitLines(Pass& pass) const {
  QPainter& p = pass.p;
  for (int i = 0; i < seriesCount_; ++i) {
    const TrendSeries& s = series_[i];
    if (!s.visible) continue;
    const Box& strip = pass.g.strips[i];
    for (const ChartLimitLine& line : s.limits) {
      // Only enabled lines whose level lies within the series' min..max are drawn, across the
      // series' strip.
      if (!line.enabled || line.level < s.min || line.level > s.max) continue;
      p.setPen(QPen(QColor(line.colour), 1, ToPenStyle(line.penStyle)));
      HLine(p, strip.left, strip.right, YPixel(s, strip, line.level));
    }
  }
}

void CTrendWave::DrawCurves(Pass& pass) const {
  QPainter& p = pass.p;
  const bool print = pass.look.print;
  const double xScale = XScale(pass.g);
  const int left = pass.g.plot.left;
  const int r = markerRadius_;
  const int first = firstVisible_;
  const int last = firstVisible_ + visibleCount_ - 1;
  QVector<QLine> segments;
  std::vector<QPoint> marks;
  for (int i = 0; i < seriesCount_; ++i) {
    const TrendSeries& s = series_[i];
    if (!s.visible || visibleCount_ == 0) continue;
    const Box& strip = pass.g.strips[i];
    // On screen the painter clips to the strip; in print each segment is cut to the strip by
    // ClipSegment instead.
    if (!print) p.setClipRect(strip.toQRect());
    // The print look's curve width overrides each series' own pen width.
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
      const int x = left + Trunc((j - position_) * xScale);
      const int y = Trunc((strip.bottom - 1) - (values[j] - s.min) * yScale);
      if (started) {
        // Same-column points add nothing visible; the cursor point is always kept.
        if (x == px && j != cursorIndex_) continue;
        // Separate segments: one stroked polyline of thousands of zigzags costs far more.
        int x1 = px, y1 = py, x2 = x, y2 = y;
        if (!print || ClipSegment(x1, y1, x2, y2, strip.top, strip.bottom - 1))
          segments.append(QLine(x1, y1, x2, y2));
        // A marker goes on a point more than r pixels to the right of the previous drawn point, or
        // more than r pixels above or below it in the same column; the first point of each run
        // gets none.
        if (r > 0 && (std::abs(x - px) > r || (x == px && std::abs(y - py) > r)))
          marks.emplace_back(x, y);
      }
      // The previous point moves on even when its segment was cut away entirely, so the next
      // segment starts from the true position.
      px = x;
      py = y;
      started = true;
      if (j == cursorIndex_) {
        cursorDrawn = true;
        cursor = {x, y};
      }
    }
    p.drawLines(segments);
    for (const QPoint& m : marks) p.drawEllipse(QRect(m.x() - r, m.y() - r, 2 * r, 2 * r));
    if (cursorDrawn) {
      p.setPen(QPen(QColor(CursorColour(s.colour)), 1));
      // Four nested triangles, each one pixel smaller, fill a downward-pointing mark with its tip
      // on the cursor point and its base 8 rows above it.
      for (int k = 0; k < 4; ++k) {
        const QPoint tri[3] = {{cursor.x(), cursor.y() - k},
                               {cursor.x() - 4 + k, cursor.y() - 8 + k},
                               {cursor.x() + 4 - k, cursor.y() - 8 + k}};
        p.drawPolygon(tri, 3);
      }
    }
  }
  // The clip was set per series, so it is switched off for whatever is drawn next.
  p.setClipping(false);
}

void CTrendWave::DrawReadout(QPainter& p, int point) {
  const QFontMetrics metrics(qfont_);
  const int cw = CharWidth(font_);
  const int ch = font_.height;
  const Box& plot = geo_.plot;
  const int rings = 1;
  // The readout row sits four rows above the frame ring, one character height plus two rows tall.
  const int bottom = plot.top - rings - 4;
  const int top = bottom - ch - 2;
  auto valueCellWidth = [&](int cell, const QString& text) {
    const int chars = fixedReadoutWidths_ ? readoutWidths_[cell] : static_cast<int>(text.size());
    // Value cells are sized by character count, fixed or taken from the text, plus 4 pixels: 6
    // characters at cw 7 give 46 pixels.
    return cw * std::max(1, chars) + 4;
  };

  const QString timeText = FormatTime(pointTime(point));
  std::array<QString, kMaxSeries> names, texts;
  // The row is first laid out from x = 0 as time name, time value, then a name and a value for
  // each visible series, and shifted into place afterwards.
  timeNameCell_ = {0, top, metrics.horizontalAdvance(timeName_) + 4, bottom};
  timeValueCell_ = {timeNameCell_.right + 1, top, 0, bottom};
  timeValueCell_.right = timeValueCell_.left + valueCellWidth(0, timeText);
  int right = timeValueCell_.right;
  for (int i = 0; i < seriesCount_; ++i) {
    TrendSeries& s = series_[i];
    if (!s.visible) continue;
    // An unnamed series is labelled by its one-based number.
    names[i] = s.name.isEmpty() ? QString::number(i + 1) : s.name;
    // A point without a value reads "--", as the data list writes it.
    char value[96] = "-- ";
    const float v = pointValue(i, point);
    if (std::isfinite(v))
      std::snprintf(value, sizeof value, "%.*f ", s.valueDecimals, static_cast<double>(v));
    // The value is followed by a blank and the unit.
    texts[i] = QString::fromLatin1(value) + s.unit;
    // The cell boxes are stored in the members, and Track uses timeNameCell_ to work out the area
    // to repaint.
    s.nameCell = {right + 1, top, right + 1 + metrics.horizontalAdvance(names[i]) + 4, bottom};
    s.valueCell = {s.nameCell.right + 1, top, 0, bottom};
    s.valueCell.right = s.valueCell.left + valueCellWidth(i + 1, texts[i]);
    right = s.valueCell.right;
  }
  // Right-align the row with the plot.
  const int shift = plot.right - right;
  auto move = [shift](Box& b) {
    b.left += shift;
    b.right += shift;
  };
  move(timeNameCell_);
  move(timeValueCell_);
  for (int i = 0; i < seriesCount_; ++i) {
    if (!series_[i].visible) continue;
    move(series_[i].nameCell);
    move(series_[i].valueCell);
  }

  p.setFont(qfont_);
  p.setBackgroundMode(Qt::TransparentMode);
  // Clears the whole row band to the margin colour first, so a shorter row leaves nothing of the
  // previous one behind.
  FillBox(p, {plot.left - rings, timeNameCell_.top - 1, plot.right + rings, timeNameCell_.bottom + 1},
          kMarginColour);
  FillBox(p, timeNameCell_, kNameCellColour);
  DrawText(p, timeNameCell_, Qt::AlignCenter, timeName_, kBlack, ch);
  Outline(p, timeNameCell_.grown(1), kBlack);
  // Value cells get their white fill and outline in this first loop; their texts follow in a
  // second loop after every outline is drawn.
  FillBox(p, timeValueCell_.grown(1), kWhite);
  Outline(p, timeValueCell_.grown(1), kBlack);
  for (int i = 0; i < seriesCount_; ++i) {
    const TrendSeries& s = series_[i];
    if (!s.visible) continue;
    FillBox(p, s.nameCell, kNameCellColour);
    DrawText(p, s.nameCell, Qt::AlignCenter, names[i], s.colour, ch);
    Outline(p, s.nameCell.grown(1), kBlack);
    FillBox(p, s.valueCell.grown(1), kWhite);
    Outline(p, s.valueCell.grown(1), kBlack);
  }
  FillBox(p, timeValueCell_, kWhite);
  DrawText(p, timeValueCell_, Qt::AlignCenter, timeText, kBlack, ch);
  for (int i = 0; i < seriesCount_; ++i) {
    const TrendSeries& s = series_[i];
    if (!s.visible) continue;
    FillBox(p, s.valueCell, kWhite);
    const Box text{s.valueCell.left + 2, s.valueCell.top, s.valueCell.right, s.valueCell.bottom};
    DrawText(p, text, Qt::AlignLeft | Qt::AlignVCenter, texts[i], kBlack, ch);
  }
}

void CTrendWave::DrawFocusFrame(QPainter& p, bool focused) const {
  // The inner ring takes the frame colour and the outer ring the margin colour when unfocused,
  // which is what Render leaves there.
  Outline(p, geo_.plot.grown(1), focused ? kFocusColour : kFrameColour);
  Outline(p, geo_.plot.grown(2), focused ? kFocusColour : kMarginColour);
}

// ---- events ----------------------------------------------------------------------

void CTrendWave::paintEvent(QPaintEvent* event) {
  // Nothing is painted while the plot is under 32 pixels either way or the image is not yet made;
  // only the exposed rectangle is copied.
  if (geo_.plot.width() < 32 || geo_.plot.height() < 32) return;
  if (image_.width() <= 1 || image_.height() <= 1) return;
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

void CTrendWave::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout comes first: the scroll bar needs the new plot rectangle for its place, and the
  // visible points need the bar's position.
  LayoutClient();
  UpdateScrollBar();
  UpdateVisiblePoints();
  Redraw();
}

CTrendWave::Hit CTrendWave::HitTest(int x, int y) const {
  Hit hit;
  const Box& plot = geo_.plot;
  const int barHeight = scrollBar_->isHidden() ? 0 : kScrollBarHeight;
  // The scroll bar's rows are not part of the hit area.
  const Box area{plot.left, plot.top, plot.right, plot.top + geo_.plotHeight - barHeight};
  // A point outside the area, or no visible points, returns the hit unchanged from its initial
  // values.
  if (!area.contains(x, y) || visibleCount_ == 0) return hit;

  // Point j's column runs from its pixel to the next point's; the first visible
  // point's column starts at 0 and the last one's ends at the plot width.
  const double xScale = XScale(geo_);
  const int dx = x - plot.left;
  const int first = firstVisible_;
  const int last = firstVisible_ + visibleCount_ - 1;
  auto relative = [&](int j) { return Trunc((j - position_) * xScale); };
  // Starts from the inverse of the x scale and then walks to the right column: scale 5, position 0
  // and dx 12 guess 2.4, so j = 2, whose column runs from 10 up to 15.
  double guess = xScale > 0 ? position_ + dx / xScale : last;
  guess = std::clamp(guess, static_cast<double>(first), static_cast<double>(last));
  int j = static_cast<int>(guess);
  while (j < last && relative(j + 1) <= dx) ++j;
  while (j > first && relative(j) > dx) --j;
  const int start = j == first ? 0 : relative(j);
  const int end = j == last ? plot.width() : relative(j + 1);
  if (dx < start || dx >= end) return hit;
  hit.point = j;
  hit.x = plot.left + relative(j);

  // Only stacked mode resolves a series, by the strip under the pointer; in overlaid mode
  // hit.series keeps its initial value.
  if (stacked_) {
    for (int i = 0; i < seriesCount_; ++i) {
      if (series_[i].visible && geo_.strips[i].contains(x, y)) {
        hit.series = i;
        break;
      }
    }
  }
  if (hit.series >= 0 && std::isfinite(series_[hit.series].values[j])) {
    const Box& strip = geo_.strips[hit.series];
    const TrendSeries& s = series_[hit.series];
    // The crosshair's row is the value's row clamped into the strip, found only for a series whose
    // value at the point is finite.
    hit.y = std::clamp(YPixel(s, strip, s.values[j]), strip.top, strip.bottom - 1);
  }
  return hit;
}

// XOR of the crosshair colour straight into the image's pixels: drawing it twice
// restores them. (A painter's XOR raster operation gives the same pixels, but goes
// through the generic span path, some thousand times slower for a full-height line.)
void CTrendWave::XorCrosshair(QPoint at) {
  // Only the colour bytes are flipped, so the alpha byte stays as it is.
  constexpr QRgb kXor = kCrosshairColour & 0xFFFFFF;
  const Box& plot = geo_.plot;
  const Box area = Box{plot.left, plot.top, plot.right, plot.top + geo_.plotHeight};
  const Box image{0, 0, image_.width(), image_.height()};
  // The vertical line runs over the plot height above the scroll bar, limited to the image; x and
  // y are checked against the image before any pixel is touched.
  const int top = std::max(area.top, image.top), bottom = std::min(area.bottom, image.bottom);
  if (at.x() >= image.left && at.x() < image.right) {
    for (int y = top; y < bottom; ++y) reinterpret_cast<QRgb*>(image_.scanLine(y))[at.x()] ^= kXor;
  }
  // y -1 means no series value was hit, so only the vertical line is drawn.
  if (at.y() != -1 && at.y() >= image.top && at.y() < image.bottom) {
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(at.y()));
    for (int x = std::max(area.left, 0); x < std::min(area.right, image.right); ++x) row[x] ^= kXor;
  }
}

QRegion CTrendWave::CrosshairRegion(QPoint at) const {
  const Box& plot = geo_.plot;
  // The widget area whose pixels XorCrosshair changed, for the same point.
  QRegion region(at.x(), plot.top, 1, geo_.plotHeight);
  if (at.y() != -1) region += QRect(plot.left, at.y(), plot.width(), 1);
  return region;
}

void CTrendWave::Track(int x, int y) {
  if (span_ <= 0 || pointCount_ == 0 || image_.isNull()) return;
  const Hit hit = HitTest(x, y);
  const QPoint old = crosshair_;
  const bool shown = old.x() != -1;
  if (hit.point >= 0) {
    const QPoint at(hit.x, hit.y);
    // The same position needs no work: XORing it twice would only erase it.
    if (at == old) return;
    QRegion dirty = CrosshairRegion(at);
    if (shown) {
      // Erasing relies on the image being unchanged since the last XOR; Redraw, which repaints
      // everything, resets crosshair_ so that no stale erase follows it.
      XorCrosshair(old);
      dirty += CrosshairRegion(old);
    }
    XorCrosshair(at);
    crosshair_ = at;
    QPainter painter(&image_);
    // The readout is redrawn into the rows above the plot, outside the crosshair's pixels, so it
    // leaves the XOR pairing intact.
    DrawReadout(painter, hit.point);
    readoutIndex_ = hit.point;
    // The dirty region covers both crosshairs and the readout row with its outline.
    dirty += QRect(geo_.plot.left - 1, timeNameCell_.top - 1, geo_.plot.width() + 2,
                   timeNameCell_.height() + 2);
    update(dirty);
  } else if (shown) {
    // The pointer left the plot: the old crosshair is erased and none is shown.
    XorCrosshair(old);
    crosshair_ = {-1, -1};
    update(CrosshairRegion(old));
  }
}

void CTrendWave::mouseMoveEvent(QMouseEvent* event) {
  // The same size limit as paintEvent, so nothing is tracked while the image is not shown.
  if (geo_.plot.width() >= 32 && geo_.plot.height() >= 32) {
    const QPoint pos = event->position().toPoint();
    Track(pos.x(), pos.y());
  }
  QWidget::mouseMoveEvent(event);
}

void CTrendWave::mousePressEvent(QMouseEvent* event) {
  // Left and right clicks take focus, but only a left click moves the crosshair.
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  }
  if (event->button() == Qt::LeftButton) {
    const QPoint pos = event->position().toPoint();
    Track(pos.x(), pos.y());
  }
  QWidget::mousePressEvent(event);
}

void CTrendWave::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  // Without notification enabled a double click only takes focus.
  if (!doubleClickNotify_) return;
  const QPoint pos = event->position().toPoint();
  const Hit hit = HitTest(pos.x(), pos.y());
  const QPoint pair(hit.series, hit.point);
  // A second double click on the same series and point is not reported again.
  if (pair == lastDblHit_) return;
  lastDblHit_ = pair;
  // The cursor is set directly, without the scrolling and recentring SetCursorIndex does, then the
  // chart is redrawn.
  cursorIndex_ = hit.point;
  emit Notify(ChartNotifyPoint{TRENDWAVE_DBLCLK, hit.series, hit.point});
  Redraw();
}

void CTrendWave::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The focus frame is drawn straight into the image without a full redraw; before the first
  // Redraw there is no image to draw into.
  if (image_.isNull()) return;
  QPainter painter(&image_);
  DrawFocusFrame(painter, true);
  update();
}

void CTrendWave::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Restores the frame and margin colours outside the plot, leaving the rest of the image as it
  // is.
  if (image_.isNull()) return;
  QPainter painter(&image_);
  DrawFocusFrame(painter, false);
  update();
}

}  // namespace quor
