// CTrendWave: the trend chart control. It shows a chart state it is given: the
// painter draws the state into an off-screen image that paintEvent only copies; a
// horizontal scroll bar pages through long record sets, a crosshair and a read-out row
// follow the mouse over the image, and a double click notifies the owner. A rectangle
// dragged with the left button zooms into it; Escape or a double click of the right
// button goes back to the view before.
#pragma once

#include <QImage>
#include <QMetaType>
#include <QPoint>
#include <QWidget>

#include "chart/chart_layout.h"
#include "chart/chart_state.h"

class QScrollBar;
class QRegion;

namespace quor {

inline constexpr int TRENDWAVE_DBLCLK = -101;

// Payload of the double-click notification.
struct ChartNotifyPoint {
  int code = TRENDWAVE_DBLCLK;
  int series = -1;  // -1 when no series was hit
  int point = -1;   // -1 when no point was hit
};

class CTrendWave : public QWidget, private ChartListener {
  Q_OBJECT

 public:
  // Shows `state`, which must outlive the control.
  explicit CTrendWave(ChartState& state, QWidget* parent = nullptr);
  ~CTrendWave() override;

  // The state shown; its setters relayout and redraw the control while redraw is on.
  ChartState& state() { return state_; }
  const ChartState& state() const { return state_; }

  const QImage& image() const { return image_; }
  QScrollBar* scrollBar() const { return scrollBar_; }
  const ChartGeometry& layout() const { return geo_; }
  QPoint crosshair() const { return crosshair_; }
  // The rectangle being dragged, empty while none is.
  QRect dragRect() const;

 signals:
  // TRENDWAVE_DBLCLK: a double click on a new (series, point).
  void pointDoubleClicked(const quor::ChartNotifyPoint& point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void scrollChanged() override;
  void refresh() override;
  void layoutClient();
  void redraw();
  void onScrollAction(int action);
  void track(int x, int y);
  void xorCrosshair(QPoint at);
  QRegion crosshairRegion(QPoint at) const;

  ChartState& state_;
  QScrollBar* scrollBar_ = nullptr;
  QImage image_;
  ChartGeometry geo_;
  QPoint crosshair_{-1, -1};
  QPoint lastDblHit_{-1, -1};
  // The left button's drag: where it went down (x -1: no drag) and where it is.
  QPoint dragFrom_{-1, -1};
  QPoint dragTo_{-1, -1};
};

}  // namespace quor

Q_DECLARE_METATYPE(quor::ChartNotifyPoint)
