// The trend chart's state: up to eight series of values against a shared point index
// axis labelled with time stamps, their ranges and look, the scroll position, the
// cursor and the read-out point. A plain object: the data view's set-up and loading
// write it, the layout and the painter read it, and CTrendWave shows it and forwards
// its scroll bar here. The setters follow the chart interface: invalid indices change
// nothing, and setters that change what is shown end with a refresh of the listener
// while redraw is on.
#pragma once

#include <QFont>
#include <QRgb>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_palette.h"

namespace quor {

// Character width and height of a chart text font ("宋体", medium weight). A width of 0
// counts as half the height.
struct ChartFont {
  int width = 7;
  int height = 14;
};
int CharWidth(const ChartFont& font);

struct ChartLimitLine {
  bool enabled = false;
  float level = 0;
  QRgb colour = qRgb(0, 0, 0);
  int penStyle = 0;
};

// Points first..last of a series that lie beyond one of its limits (last: the first
// point back inside, or the last point): shaded behind the curve.
struct PointStretch {
  int first = 0;
  int last = 0;
};

struct TrendSeries {
  std::vector<float> values;  // capacity + 2 elements
  QRgb colour = qRgb(0, 0, 0);
  QRgb background = qRgb(255, 255, 255);
  int penWidth = 1;
  int penStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  float min = -200, max = 200;
  float step = 20;
  bool visible = true;
  QString name;           // at most 10 characters
  QString unit;           // at most 8 characters
  int valueDecimals = 0;  // 0..8
  int axisDecimals = 0;   // 0..5; 0 = "%g"
  std::array<ChartLimitLine, 2> limits;
  std::vector<PointStretch> excursions;  // in point order
};

// What a zoom changes: the visible points, the X step and the series' Y ranges and steps.
struct ChartView {
  int position = 0;
  int span = 1;
  float xStep = 1;
  std::array<float, 8> min{}, max{}, step{};
};

// The horizontal scroll bar as the state wants it: thumb range, page and position in
// scroll bar units, `scale` index units each.
struct ChartScroll {
  bool shown = false;
  int min = 0, max = 0;
  int page = 1;
  int thumb = 0;
  double scale = 1.0;
};

// Told by the state when the widget showing it has to follow.
class ChartListener {
 public:
  virtual void scrollChanged() = 0;  // the scroll bar's need, range or thumb changed
  virtual void refresh() = 0;        // relayout and redraw (only while redraw is on)

 protected:
  ~ChartListener() = default;
};

class ChartState {
 public:
  static constexpr int kMaxSeries = 8;
  static constexpr int kMaxPoints = 65536;
  static constexpr int kScrollBarHeight = 16;
  static constexpr int kScrollMax = 32767;

  // Makes the chart font, so a QGuiApplication must exist.
  ChartState();
  void setListener(ChartListener* listener) { listener_ = listener; }

  // Setters of the chart interface.
  bool SetRedraw(bool on);
  bool SetSeriesLayout(int seriesCount, int pointCount);
  int SelectSeries(int index);
  void SetPointValue(int point, float value);
  void SetPointTime(int point, int32_t seconds);
  void SetSeriesPen(int width, int style);
  // Index -1 addresses the time axis (whose unit is not shown, so not kept); an absent
  // text is left unchanged.
  void SetSeriesText(int index, const std::optional<std::string>& name,
                     const std::optional<std::string>& unit);
  QRgb SetSeriesColor(int index, QRgb colour);
  QRgb SetSeriesBackground(int index, QRgb colour);
  void SetValueDecimals(int index, int decimals);
  void SetAxisDecimals(int index, int decimals);
  void SetSeriesRange(int index, float min, float max);
  float SetSeriesStep(int index, float step);
  bool SetSeriesVisible(int index, bool visible);
  void SetLimitLines(int index, float level1, float level2, QRgb colour1, QRgb colour2, int style1,
                     int style2);
  void EnableLimitLines(int index, bool first, bool second);
  void SetXRange(float min, float max);
  void SetSpan(int points);
  float SetXStep(float step);
  void SetTimeFormat(const std::string& format);
  void SetChartFont(int charWidth, int charHeight);
  void SetReadoutWidths(int count, const int* widths);
  bool SetFixedReadoutWidths(bool on);
  bool SetStacked(bool on);
  QRgb SetPlotBackground(QRgb colour);
  int SetMarkerSize(int radius);
  int SetAxisSeries(int side, int series);
  int SetCursorIndex(int point);
  // The stretches of a series beyond its limits; a layout clears them.
  void SetExcursions(int index, std::vector<PointStretch> stretches);
  // The colours the painter takes: the black plot or the white one.
  ChartScheme SetScheme(ChartScheme scheme);
  void setBottomMargin(int pixels) { marginBottom_ = pixels; }
  void setLabelRows(int rows) { labelRows_ = rows; }
  void setDoubleClickNotify(bool on) { doubleClickNotify_ = on; }

  // The client area the chart is shown in (the cursor recentres curves in its strips).
  // A new size updates the scroll bar and the visible points; no refresh.
  void setClientSize(int width, int height);
  // Scrolling by the scroll bar: by an amount (arrows, pages) or to a thumb track
  // position. True when the position changed; the visible points follow, no refresh.
  bool scrollBy(int delta);
  bool trackThumb(int track);
  // The double click's selection: the cursor index without scrolling or recentring.
  void markCursor(int point) { cursorIndex_ = point; }
  // The point the read-out row shows; a redraw first clamps it into the visible points
  // (while a series is visible).
  void setReadoutIndex(int point) { readoutIndex_ = point; }
  void clampReadoutIndex();

  // The view as it is, and shown again: span, X step, position (within the X range),
  // ranges and steps, then one refresh.
  ChartView view() const;
  void showView(const ChartView& view);
  // The rectangle zoom's earlier views: pushed before a zoom, shown again and dropped by
  // popZoom (false when there is none). A layout or clearZooms forgets them.
  void pushZoom() { zooms_.push_back(view()); }
  bool popZoom();
  void clearZooms() { zooms_.clear(); }
  int zoomDepth() const { return static_cast<int>(zooms_.size()); }

  // Read access.
  const TrendSeries& series(int index) const { return series_[index]; }
  int seriesCount() const { return seriesCount_; }
  int visibleSeriesCount() const;
  int pointCount() const { return pointCount_; }
  int selectedSeries() const { return selected_; }
  float pointValue(int series, int point) const;             // clamped into the visible points
  int32_t pointTime(int point) const;                        // clamped into the visible points
  int32_t timeAt(int point) const { return times_[point]; }  // 0 <= point < pointCount
  QString formatTime(int32_t seconds) const;                 // in the time format, local time
  float xMin() const { return xMin_; }
  float xMax() const { return xMax_; }
  int span() const { return span_; }
  int position() const { return position_; }
  int lineStep() const { return lineStep_; }
  float xStep() const { return xStep_; }
  bool scrollBarNeeded() const;
  const ChartScroll& scroll() const { return scroll_; }
  int firstVisible() const { return firstVisible_; }
  int visibleCount() const { return visibleCount_; }
  int cursorIndex() const { return cursorIndex_; }
  int readoutIndex() const { return readoutIndex_; }
  bool stacked() const { return stacked_; }
  int axisSeries(int side) const { return axisSeries_[side ? 1 : 0]; }
  QRgb plotBackground() const { return plotBackground_; }
  ChartScheme scheme() const { return scheme_; }
  const ChartPalette& palette() const { return PaletteOf(scheme_); }
  int markerSize() const { return markerRadius_; }
  ChartFont chartFont() const { return font_; }
  const QFont& font() const { return qfont_; }
  const std::string& timeFormat() const { return timeFormat_; }
  const QString& timeName() const { return timeName_; }
  int timeValueDecimals() const { return timeValueDecimals_; }
  int readoutWidth(int cell) const { return readoutWidths_[cell]; }
  bool fixedReadoutWidths() const { return fixedReadoutWidths_; }
  int topMargin() const { return marginTop_; }
  int BottomMargin() const { return marginBottom_; }
  int LabelRows() const { return labelRows_; }
  bool DoubleClickNotify() const { return doubleClickNotify_; }
  bool redraw() const { return redraw_; }
  int clientWidth() const { return clientWidth_; }
  int clientHeight() const { return clientHeight_; }

 private:
  bool validSeries(int index) const { return index >= 0 && index < seriesCount_; }
  // Sets a field and refreshes when it changed; returns the previous value.
  template <typename T>
  T change(T& field, T value);
  void refresh();
  void updateScroll();
  void notifyScroll();
  void updateVisiblePoints();
  int clampVisible(int point) const;

  ChartListener* listener_ = nullptr;
  std::array<TrendSeries, kMaxSeries> series_;
  std::vector<int32_t> times_;
  QString timeName_;
  int timeValueDecimals_ = 0;
  std::string timeFormat_ = "%y-%m-%d %H:%M:%S";

  int seriesCount_ = 0;
  int pointCount_ = 0;
  int capacity_ = 0;
  int selected_ = 0;
  float xMin_ = 0, xMax_ = 0;
  int span_ = 100;
  int position_ = 0;
  int lineStep_ = 1;
  float xStep_ = 10;
  int firstVisible_ = 0;
  int visibleCount_ = 0;
  int cursorIndex_ = -1;
  int readoutIndex_ = 0;
  bool stacked_ = false;
  std::array<int, 2> axisSeries_{-1, -1};
  QRgb plotBackground_ = qRgb(255, 255, 255);
  ChartScheme scheme_ = ChartScheme::Dark;
  std::vector<ChartView> zooms_;
  int markerRadius_ = 0;
  ChartFont font_;
  QFont qfont_;
  int marginTop_ = 26, marginBottom_ = 18;
  int labelRows_ = 1;
  std::array<int, 9> readoutWidths_{10, 10, 10, 10, 10, 10, 10, 10, 10};
  bool fixedReadoutWidths_ = false;
  bool doubleClickNotify_ = false;
  bool redraw_ = true;
  ChartScroll scroll_;
  int clientWidth_ = 0, clientHeight_ = 0;
};

// "宋体" in a chart font's character size, as the chart draws its texts.
QFont MakeChartFont(const ChartFont& font);

}  // namespace quor
