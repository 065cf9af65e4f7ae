/*
 * Implements the chart state behind the header's setters. Each setter checks its index, stores the
 * value and asks the listener to refresh while redraw is on. Changes to the layout, X range or
 * span rebuild the scroll bar first, because that sets `position_`; then they recompute the
 * visible points from it, then report the scroll change, then refresh. The cursor setter can also
 * scroll and recentre curves using the screen layout. `view`, `showView` and the zoom stack save
 * and restore span, step, position and ranges.
 */
#include "chart/chart_state.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/chart_layout.h"
#include "gui/font_table.h"
#include "model/text_helpers.h"

namespace quor {
namespace {

// Curve colours given to each series by the constructor, by index; the palette's series colours
// are separate.
constexpr std::array<QRgb, ChartState::kMaxSeries> kDefaultColours = {
    qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255), qRgb(128, 0, 0),
    qRgb(128, 128, 0), qRgb(255, 0, 255), qRgb(0, 128, 0), qRgb(0, 0, 128)};

// The first `n` characters of a UTF-8 text.
QString CutChars(const std::string& text, int n) {
  // `end` is a byte offset that grows by one code point per count, so a text shorter than `n`
  // characters is taken whole.
  size_t end = 0;
  for (int count = 0; count < n && end < text.size(); ++count) NextCodePoint(text, end);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(end));
}

}  // namespace

// A width of 0 or below falls back to half the height, e.g. {0, 14} gives 7.
int CharWidth(const ChartFont& font) { return font.width > 0 ? font.width : font.height / 2; }

// The face maps to an installed CJK face through the font table and is stretched so that a digit is
// one character width wide, as the layout counts text widths in characters.
QFont MakeChartFont(const ChartFont& f) {
  // Installs the substitutions before the face is named, so the face name resolves through the
  // font table.
  InstallFontSubstitutions();
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(std::max(1, f.height));
  font.setWeight(QFont::Medium);
  font.setStyleHint(QFont::SansSerif);
  // Worked example: a '0' advance of 8 against a width of 7 sets stretch 100*7/8 = 87; the stretch
  // is clamped to QFont's 1..4000 and is skipped when the advance is 0.
  const int advance = QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
  const int width = CharWidth(f);
  if (advance > 0 && width > 0 && advance != width)
    font.setStretch(std::clamp(100 * width / advance, 1, 4000));
  return font;
}

// Relies on `font_` being declared before `qfont_`, so the default size is set when the font is
// made.
ChartState::ChartState() : qfont_(MakeChartFont(font_)) {
  for (int i = 0; i < kMaxSeries; ++i) series_[i].colour = kDefaultColours[i];
}

void ChartState::refresh() {
  // Nothing is drawn while redraw is off or no listener is set.
  if (redraw_ && listener_) listener_->refresh();
}

void ChartState::notifyScroll() {
  if (listener_) listener_->scrollChanged();
}

// ---- setters ---------------------------------------------------------------------

bool ChartState::SetRedraw(bool on) {
  // Because `refresh` reads the new flag, switching redraw on refreshes at once, while switching
  // it off does not.
  const bool previous = redraw_;
  redraw_ = on;
  refresh();
  return previous;
}

bool ChartState::SetSeriesLayout(int seriesCount, int pointCount) {
  // Rejects the layout without changing anything; an accepted point count is capped at kMaxPoints.
  if (seriesCount < 1 || seriesCount > kMaxSeries || pointCount < 0) return false;
  pointCount = std::min(pointCount, kMaxPoints);
  // Two slots beyond the point count, which SetPointValue and SetPointTime can also write.
  const size_t size = static_cast<size_t>(pointCount) + 2;
  times_.assign(size, 0);
  for (int i = 0; i < kMaxSeries; ++i) {
    TrendSeries& s = series_[i];
    s.excursions.clear();
    if (i < seriesCount) {
      // Values of kept series survive only when the size is unchanged; otherwise they are zeroed.
      if (s.values.size() != size) s.values.assign(size, 0.0f);
      s.visible = true;
    } else {
      // Swapping with an empty vector frees the storage of series beyond the count.
      std::vector<float>().swap(s.values);
    }
  }
  seriesCount_ = seriesCount;
  pointCount_ = capacity_ = pointCount;
  zooms_.clear();
  cursorIndex_ = -1;
  // Scroll before visible points: `updateScroll` sets the position that `updateVisiblePoints`
  // reads.
  updateScroll();
  updateVisiblePoints();
  notifyScroll();
  refresh();
  return true;
}

int ChartState::SelectSeries(int index) {
  const int previous = selected_;
  // An invalid index selects series 0 rather than keeping the old selection.
  selected_ = validSeries(index) ? index : 0;
  return previous;
}

void ChartState::SetPointValue(int point, float value) {
  // Writes reach capacity + 1, e.g. points 0..101 for a capacity of 100; no refresh follows.
  if (!validSeries(selected_) || point < 0 || point >= capacity_ + 2) return;
  series_[selected_].values[point] = value;
}

void ChartState::SetPointTime(int point, int32_t seconds) {
  // `times_` is empty until the first accepted layout.
  if (point < 0 || point >= capacity_ + 2 || times_.empty()) return;
  times_[point] = seconds;
}

void ChartState::SetSeriesPen(int width, int style) {
  if (!validSeries(selected_)) return;
  series_[selected_].penWidth = std::max(0, width);
  series_[selected_].penStyle = style;
}

void ChartState::SetSeriesText(int index, const std::optional<std::string>& name,
                               const std::optional<std::string>& unit) {
  if (index == -1) {
    if (name) timeName_ = CutChars(*name, 10);
  } else if (index >= 0 && index < kMaxSeries) {
    if (name) series_[index].name = CutChars(*name, 10);
    if (unit) series_[index].unit = CutChars(*unit, 8);
  } else {
    return;
  }
  refresh();
}

// Refreshes only when the value really changed, unlike the setters that refresh unconditionally.
template <typename T>
T ChartState::change(T& field, T value) {
  const T previous = field;
  field = value;
  if (previous != value) refresh();
  return previous;
}

QRgb ChartState::SetSeriesColor(int index, QRgb colour) {
  // 0 has alpha 0, so it never equals a colour built with qRgb, whose alpha is 255.
  if (index < 0 || index >= kMaxSeries) return 0;
  return change(series_[index].colour, colour);
}

QRgb ChartState::SetSeriesBackground(int index, QRgb colour) {
  if (index < 0 || index >= kMaxSeries) return 0;
  return change(series_[index].background, colour);
}

void ChartState::SetValueDecimals(int index, int decimals) {
  // Clamped before the index is checked; index -1 addresses the time read-out.
  decimals = std::clamp(decimals, 0, 8);
  if (index == -1) {
    timeValueDecimals_ = decimals;
  } else if (index >= 0 && index < kMaxSeries) {
    series_[index].valueDecimals = decimals;
  } else {
    return;
  }
  refresh();
}

void ChartState::SetAxisDecimals(int index, int decimals) {
  if (index < 0 || index >= kMaxSeries) return;
  series_[index].axisDecimals = std::clamp(decimals, 0, 5);
  refresh();
}

void ChartState::SetSeriesRange(int index, float min, float max) {
  // `!(max > min)` also rejects NaN bounds.
  if (index < 0 || index >= kMaxSeries || !(max > min)) return;
  series_[index].min = min;
  series_[index].max = max;
  refresh();
}

float ChartState::SetSeriesStep(int index, float step) {
  if (index < 0 || index >= kMaxSeries) return -1.0f;
  const float previous = series_[index].step;
  // A step of zero, below zero or NaN is ignored; the previous step is still returned.
  if (step > 0) {
    series_[index].step = step;
    refresh();
  }
  return previous;
}

bool ChartState::SetSeriesVisible(int index, bool visible) {
  if (index < 0 || index >= kMaxSeries) return false;
  const bool previous = series_[index].visible;
  series_[index].visible = visible;
  refresh();
  return previous;
}

void ChartState::SetLimitLines(int index, float level1, float level2, QRgb colour1, QRgb colour2,
                               int style1, int style2) {
  if (index < 0 || index >= kMaxSeries) return;
  auto& lines = series_[index].limits;
  lines[0].level = level1;
  lines[0].colour = colour1;
  lines[0].penStyle = style1;
  lines[1].level = level2;
  lines[1].colour = colour2;
  lines[1].penStyle = style2;
  refresh();
}

void ChartState::EnableLimitLines(int index, bool first, bool second) {
  if (index < 0 || index >= kMaxSeries) return;
  series_[index].limits[0].enabled = first;
  series_[index].limits[1].enabled = second;
  refresh();
}

void ChartState::SetExcursions(int index, std::vector<PointStretch> stretches) {
  if (index < 0 || index >= kMaxSeries) return;
  series_[index].excursions = std::move(stretches);
  refresh();
}

ChartScheme ChartState::SetScheme(ChartScheme scheme) { return change(scheme_, scheme); }

void ChartState::SetXRange(float min, float max) {
  // Same NaN-rejecting test as SetSeriesRange.
  if (!(max > min)) return;
  xMin_ = min;
  xMax_ = max;
  updateScroll();
  updateVisiblePoints();
  notifyScroll();
  refresh();
}

void ChartState::SetSpan(int points) {
  // At most 2^30, so that a position plus a span never overflows.
  span_ = std::clamp(points, 1, 1 << 30);
  updateScroll();
  updateVisiblePoints();
  notifyScroll();
  refresh();
}

float ChartState::SetXStep(float step) {
  const float previous = xStep_;
  if (step > 0) {
    xStep_ = step;
    refresh();
  }
  return previous;
}

void ChartState::SetTimeFormat(const std::string& format) {
  // Cut to 99 characters.
  timeFormat_ = CutChars(format, 99).toStdString();
  refresh();
}

void ChartState::SetChartFont(int charWidth, int charHeight) {
  // Replaces the font without a refresh; the new size shows at the next redraw.
  font_ = {std::max(0, charWidth), std::max(1, charHeight)};
  qfont_ = MakeChartFont(font_);
}

void ChartState::SetReadoutWidths(int count, const int* widths) {
  if (!widths) return;
  // Copies at most nine widths; a negative count copies none but still refreshes.
  const int n = std::clamp(count, 0, static_cast<int>(readoutWidths_.size()));
  std::copy(widths, widths + n, readoutWidths_.begin());
  refresh();
}

bool ChartState::SetFixedReadoutWidths(bool on) {
  const bool previous = fixedReadoutWidths_;
  fixedReadoutWidths_ = on;
  refresh();
  return previous;
}

bool ChartState::SetStacked(bool on) { return change(stacked_, on); }

QRgb ChartState::SetPlotBackground(QRgb colour) { return change(plotBackground_, colour); }

int ChartState::SetMarkerSize(int radius) {
  return change(markerRadius_, std::clamp(radius, 0, 10));
}

int ChartState::SetAxisSeries(int side, int series) {
  return change(axisSeries_[side > 0 ? 1 : 0], series);
}

int ChartState::SetCursorIndex(int point) {
  const int previous = cursorIndex_;
  // Clamped to -1..pointCount-1, so with no points any index becomes -1 and only refreshes.
  if (point < 0)
    point = -1;
  else if (point >= pointCount_)
    point = pointCount_ - 1;
  cursorIndex_ = point;
  if (point == -1) {
    refresh();
    return previous;
  }
  // Scroll a point outside the view back in, a tenth of the span from the edge.
  const int oldPosition = position_;
  // Worked example: span 100, position 0 and point 250 give position 250 + 10 - 100 = 160, so the
  // point sits 90 points into the view; a point of 150 at position 200 gives 140.
  if (point < position_)
    position_ = point - span_ / 10;
  else if (point >= position_ + span_)
    position_ = point + span_ / 10 - span_;
  if (position_ < xMin_) position_ = Trunc(xMin_);
  // The thumb moves only while the scroll bar is shown.
  if (position_ != oldPosition && scroll_.shown) {
    scroll_.thumb = std::clamp(Trunc(position_ / scroll_.scale), scroll_.min, scroll_.max);
    notifyScroll();
  }
  // Recentre every curve whose value at the point lies outside its strip (a client area
  // too small for a strip has none to recentre in).
  const ChartGeometry geometry = ScreenLayout(*this);
  for (int i = 0; i < seriesCount_; ++i) {
    TrendSeries& s = series_[i];
    const Box& strip = geometry.strips[i];
    const double yScale = YScale(s, strip);
    if (!s.visible || !(yScale > 0)) continue;
    const float value = s.values[point];
    if (!std::isfinite(value)) continue;  // no value to centre on
    const int y = YPixel(s, strip, value);
    if (y >= strip.top && y < strip.bottom) continue;
    const float width = s.max - s.min;
    // Places the value (bottom - middle - 1) pixels above the strip's bottom while keeping the
    // range width. For a strip from 0 to 100, that is 49 pixels, so the new min lies 49/yScale
    // value units below the value.
    s.min =
        static_cast<float>(value - (strip.bottom - (strip.top + strip.bottom) / 2 - 1) / yScale);
    s.max = s.min + width;
  }
  readoutIndex_ = point;
  // Visible points are recomputed only when the view scrolled.
  if (position_ != oldPosition) updateVisiblePoints();
  refresh();
  return previous;
}

void ChartState::setClientSize(int width, int height) {
  // An unchanged size returns early, so nothing is recomputed.
  if (width == clientWidth_ && height == clientHeight_) return;
  clientWidth_ = width;
  clientHeight_ = height;
  updateScroll();
  updateVisiblePoints();
}

ChartView ChartState::view() const {
  ChartView v;
  v.position = position_;
  v.span = span_;
  v.xStep = xStep_;
  for (int i = 0; i < kMaxSeries; ++i) {
    v.min[i] = series_[i].min;
    v.max[i] = series_[i].max;
    v.step[i] = series_[i].step;
  }
  return v;
}

void ChartState::showView(const ChartView& v) {
  const bool redraw = redraw_;
  // Redraw is held off so each setter below skips its own refresh; the single refresh comes at the
  // end.
  redraw_ = false;
  SetSpan(v.span);
  SetXStep(v.xStep);
  // Position is applied as a delta through `scrollBy`, which clamps it to the X range; without a
  // scroll bar `updateScroll` has already set it to xMin.
  if (scrollBarNeeded()) scrollBy(v.position - position_);
  for (int i = 0; i < kMaxSeries; ++i) {
    SetSeriesRange(i, v.min[i], v.max[i]);
    SetSeriesStep(i, v.step[i]);
  }
  redraw_ = redraw;
  notifyScroll();
  refresh();
}

bool ChartState::popZoom() {
  if (zooms_.empty()) return false;
  // The view is copied before `pop_back` destroys the element.
  const ChartView v = zooms_.back();
  zooms_.pop_back();
  showView(v);
  return true;
}

// ---- read access -----------------------------------------------------------------

int ChartState::visibleSeriesCount() const {
  int n = 0;
  for (int i = 0; i < seriesCount_; ++i) n += series_[i].visible ? 1 : 0;
  return n;
}

int ChartState::clampVisible(int point) const {
  // Callers check `visibleCount_` first: with 0 the upper bound would lie below the lower one.
  return std::clamp(point, firstVisible_, firstVisible_ + visibleCount_ - 1);
}

void ChartState::clampReadoutIndex() {
  if (visibleSeriesCount() > 0 && visibleCount_ > 0) readoutIndex_ = clampVisible(readoutIndex_);
}

float ChartState::pointValue(int series, int point) const {
  if (!validSeries(series) || visibleCount_ == 0) return 0;
  return series_[series].values[clampVisible(point)];
}

int32_t ChartState::pointTime(int point) const {
  if (visibleCount_ == 0) return 0;
  return times_[clampVisible(point)];
}

QString ChartState::formatTime(int32_t seconds) const {
  return QString::fromStdString(FormatLocalTime(seconds, timeFormat_.c_str()));
}

// ---- scrolling and visible points ------------------------------------------------

bool ChartState::scrollBarNeeded() const {
  // A bar is needed only when the span covers less than the X range and there are points.
  return span_ > 0 && pointCount_ != 0 && static_cast<float>(span_) < xMax_ - xMin_;
}

void ChartState::updateScroll() {
  scroll_.scale = 1.0;
  if (!scrollBarNeeded()) {
    lineStep_ = 1;
    position_ = Trunc(xMin_);
    scroll_.shown = false;
    return;
  }
  // Keeps scroll units within kScrollMax, e.g. xMax 65534 gives scale 2.0, so one unit is two
  // points.
  if (xMax_ > kScrollMax) scroll_.scale = xMax_ / static_cast<double>(kScrollMax);
  const int min = Trunc(xMin_ / scroll_.scale);
  const int max = Trunc(xMax_ / scroll_.scale) - 1;
  const int page = Trunc(span_ / scroll_.scale);
  // The thumb range ends where the last page shows.
  const int lastThumb = std::max(min, max - page + 1);
  int thumb = scroll_.thumb;
  // A thumb outside the new range restarts at the minimum; it is then capped at the last thumb.
  if (thumb < min || thumb > max) thumb = min;
  scroll_.shown = true;
  scroll_.min = min;
  scroll_.max = lastThumb;
  scroll_.page = std::max(1, page);
  scroll_.thumb = std::min(thumb, lastThumb);
  lineStep_ = std::max(1, span_ / 20);
  position_ = Trunc(scroll_.thumb * scroll_.scale);
}

void ChartState::updateVisiblePoints() {
  firstVisible_ = 0;
  visibleCount_ = 0;
  const int first = std::max(position_, 0);
  if (first >= pointCount_) return;
  // 64-bit sum; the view holds span + 1 points, e.g. position 0 and span 100 show points 0..100.
  const int64_t last = std::min<int64_t>(pointCount_ - 1, static_cast<int64_t>(position_) + span_);
  if (last < first) return;
  firstVisible_ = first;
  visibleCount_ = static_cast<int>(last - first + 1);
}

bool ChartState::scrollBy(int delta) {
  const int lo = Trunc(xMin_);
  const int hi = Trunc(xMax_) - span_;
  int next = position_ + delta;
  // The upper bound is tested last, so when the span exceeds the X range the position ends at xMax
  // - span.
  if (next <= lo) next = lo;
  if (next >= hi) next = hi;
  if (next == position_) return false;
  position_ = next;
  scroll_.thumb = std::clamp(Trunc(position_ / scroll_.scale), scroll_.min, scroll_.max);
  updateVisiblePoints();
  return true;
}

bool ChartState::trackThumb(int track) {
  const int oldPosition = position_;
  scroll_.thumb = track;
  // The position is the track times the scale, with no clamping here.
  position_ = Trunc(scroll_.scale * static_cast<unsigned>(track));
  if (position_ == oldPosition) return false;
  updateVisiblePoints();
  return true;
}

}  // namespace quor
