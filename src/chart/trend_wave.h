// CTrendWave: the trend chart control. Up to eight series of values against a shared
// point index axis labelled with time stamps, drawn into an off-screen image that
// paintEvent only copies; a horizontal scroll bar pages through long record sets, a
// crosshair and a read-out row follow the mouse, and a double click notifies the owner.
#pragma once

#include <QFont>
#include <QImage>
#include <QMetaType>
#include <QRgb>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QScrollBar;
class QPainter;
class QRegion;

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

// Character width and height of a chart text font ("宋体", medium weight). A width of 0
// counts as half the height.
struct ChartFont {
  int width = 7;
  int height = 14;
};

inline constexpr int TRENDWAVE_DBLCLK = -101;

// Payload of the double-click notification.
struct ChartNotifyPoint {
  int code = TRENDWAVE_DBLCLK;
  int series = -1;  // -1 when no series was hit
  int point = -1;   // -1 when no point was hit
};

struct ChartLimitLine {
  bool enabled = false;
  float level = 0;
  QRgb colour = qRgb(0, 0, 0);
  int penStyle = 0;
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
  QString name;  // at most 10 characters
  QString unit;  // at most 8 characters
  int valueDecimals = 0;  // 0..8
  int axisDecimals = 0;   // 0..5; 0 = "%g"
  std::array<ChartLimitLine, 2> limits;
  Box nameCell, valueCell;  // read-out cells, set when the read-out row is drawn
};

class CTrendWave : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxSeries = 8;
  static constexpr int kMaxPoints = 65536;
  static constexpr int kScrollBarHeight = 16;
  static constexpr int kScrollMax = 32767;

  explicit CTrendWave(QWidget* parent = nullptr);
  ~CTrendWave() override;

  // Setters of the chart interface. Those that change what is shown relayout and
  // redraw while redraw is on.
  bool SetRedraw(bool on);
  bool SetSeriesLayout(int seriesCount, int pointCount);
  int SelectSeries(int index);
  void SetPointValue(int point, float value);
  void SetPointTime(int point, int32_t seconds);
  void SetSeriesPen(int width, int style);
  // Index -1 addresses the time axis; an absent text is left unchanged.
  void SetSeriesText(int index, const std::optional<std::string>& name,
                     const std::optional<std::string>& unit);
  QRgb SetSeriesColor(int index, QRgb colour);
  QRgb SetSeriesBackground(int index, QRgb colour);
  void SetValueDecimals(int index, int decimals);
  void SetAxisDecimals(int index, int decimals);
  void SetSeriesRange(int index, float min, float max);
  float SetSeriesStep(int index, float step);
  bool SetSeriesVisible(int index, bool visible);
  void SetLimitLines(int index, float level1, float level2, QRgb colour1, QRgb colour2,
                     int style1, int style2);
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
  void SetBottomMargin(int pixels) { marginBottom_ = pixels; }
  void SetLabelRows(int rows) { labelRows_ = rows; }
  void SetDoubleClickNotify(bool on) { doubleClickNotify_ = on; }

  // Draws the chart with the print appearance into `rect` of any painter, in the given
  // text font (the chart's own when absent). The screen state is left untouched.
  void RenderTo(QPainter& painter, const QRect& rect,
                const std::optional<ChartFont>& font = std::nullopt) const;

  // Read access.
  const QImage& image() const { return image_; }
  QScrollBar* scrollBar() const { return scrollBar_; }
  const TrendSeries& series(int index) const { return series_[index]; }
  int seriesCount() const { return seriesCount_; }
  int pointCount() const { return pointCount_; }
  int selectedSeries() const { return selected_; }
  float pointValue(int series, int point) const;  // clamped into the visible points
  int32_t pointTime(int point) const;             // clamped into the visible points
  float xMin() const { return xMin_; }
  float xMax() const { return xMax_; }
  int span() const { return span_; }
  int position() const { return position_; }
  int lineStep() const { return lineStep_; }
  float xStep() const { return xStep_; }
  double scrollScale() const { return scrollScale_; }
  int firstVisible() const { return firstVisible_; }
  int visibleCount() const { return visibleCount_; }
  int cursorIndex() const { return cursorIndex_; }
  int readoutIndex() const { return readoutIndex_; }
  QPoint crosshair() const { return crosshair_; }
  bool stacked() const { return stacked_; }
  int axisSeries(int side) const { return axisSeries_[side ? 1 : 0]; }
  QRgb plotBackground() const { return plotBackground_; }
  int markerSize() const { return markerRadius_; }
  ChartFont chartFont() const { return font_; }
  const std::string& timeFormat() const { return timeFormat_; }
  const QString& timeName() const { return timeName_; }
  int timeValueDecimals() const { return timeValueDecimals_; }
  int readoutWidth(int cell) const { return readoutWidths_[cell]; }
  bool fixedReadoutWidths() const { return fixedReadoutWidths_; }
  int BottomMargin() const { return marginBottom_; }
  int LabelRows() const { return labelRows_; }
  bool DoubleClickNotify() const { return doubleClickNotify_; }
  bool redraw() const { return redraw_; }
  Box plotRect() const { return geo_.plot; }
  Box stripRect(int series) const { return geo_.strips[series]; }
  int plotWidth() const { return geo_.plot.width(); }
  int plotHeight() const { return geo_.plotHeight; }
  Box timeNameCell() const { return timeNameCell_; }
  Box timeValueCell() const { return timeValueCell_; }
  QPoint lastDoubleClickHit() const { return lastDblHit_; }

 signals:
  // TRENDWAVE_DBLCLK: a double click on a new (series, point).
  void Notify(const quor::ChartNotifyPoint& point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  struct Geometry {
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    Box outer;
    Box plot;
    int plotHeight = 0;
    std::array<Box, kMaxSeries> strips;
  };
  struct Look;
  struct Pass;
  struct Hit {
    int series = -1;
    int point = -1;
    int x = -1;
    int y = -1;
  };

  bool ValidSeries(int index) const { return index >= 0 && index < seriesCount_; }
  // Sets a field and refreshes when it changed; returns the previous value.
  template <typename T>
  T Change(T& field, T value);
  int VisibleSeriesCount() const;
  Geometry ComputeLayout(const Box& outer, int left, int top, int right, int bottom,
                         int rings) const;
  void LayoutClient();
  void Refresh();
  void Redraw();
  bool ScrollBarNeeded() const;
  void UpdateScrollBar();
  void PlaceScrollBar();
  void UpdateVisiblePoints();
  bool ScrollBy(int delta);
  void OnScrollAction(int action);
  double XScale(const Geometry& g) const;
  static double YScale(const TrendSeries& s, const Box& strip);
  static int YPixel(const TrendSeries& s, const Box& strip, double value);
  int ClampVisible(int point) const;
  QString FormatTime(int32_t seconds) const;

  void Render(Pass& pass) const;
  void DrawXAxis(Pass& pass) const;
  void DrawYAxis(Pass& pass, const TrendSeries& s, const Box& strip, bool left,
                 QRgb colour) const;
  void DrawYAxes(Pass& pass) const;
  void DrawLimitLines(Pass& pass) const;
  void DrawCurves(Pass& pass) const;
  void DrawReadout(QPainter& painter, int point);
  void DrawFocusFrame(QPainter& painter, bool focused) const;

  Hit HitTest(int x, int y) const;
  void Track(int x, int y);
  void XorCrosshair(QPoint at);
  QRegion CrosshairRegion(QPoint at) const;

  QScrollBar* scrollBar_ = nullptr;
  QImage image_;

  std::array<TrendSeries, kMaxSeries> series_;
  std::vector<int32_t> times_;
  QString timeName_;
  QString timeUnit_;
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
  QPoint crosshair_{-1, -1};
  bool stacked_ = false;
  std::array<int, 2> axisSeries_{-1, -1};
  QRgb plotBackground_ = qRgb(255, 255, 255);
  int markerRadius_ = 0;
  ChartFont font_;
  QFont qfont_;
  int marginLeft_ = 70, marginTop_ = 26, marginRight_ = 42, marginBottom_ = 18;
  int labelRows_ = 1;
  std::array<int, 9> readoutWidths_{10, 10, 10, 10, 10, 10, 10, 10, 10};
  bool fixedReadoutWidths_ = false;
  bool doubleClickNotify_ = false;
  bool redraw_ = true;

  Geometry geo_;
  Box timeNameCell_, timeValueCell_;
  double scrollScale_ = 1.0;
  QPoint lastDblHit_{-1, -1};
};

}  // namespace quor

Q_DECLARE_METATYPE(quor::ChartNotifyPoint)
