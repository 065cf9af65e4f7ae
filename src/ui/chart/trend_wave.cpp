#include "ui/chart/trend_wave.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <algorithm>

#include "chart/chart_painter.h"
#include "chart/chart_zoom.h"

namespace quor {
namespace {

constexpr QRgb kCrosshairColour = qRgb(128, 128, 127);

}  // namespace

CTrendWave::CTrendWave(ChartState& state, QWidget* parent) : QWidget(parent), state_(state) {
  qRegisterMetaType<ChartNotifyPoint>();
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
  scrollBar_ = new QScrollBar(Qt::Horizontal, this);
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->resize(100, ChartState::kScrollBarHeight);
  scrollBar_->hide();
  connect(scrollBar_, &QAbstractSlider::actionTriggered, this, &CTrendWave::onScrollAction);
  state_.setListener(this);
  layoutClient();
}

CTrendWave::~CTrendWave() { state_.setListener(nullptr); }

// ---- following the state ---------------------------------------------------------

void CTrendWave::scrollChanged() { layoutClient(); }

void CTrendWave::refresh() {
  layoutClient();
  redraw();
}

// Lays the chart out for the client area and puts the scroll bar where the state wants
// it: over the bottom of the plot rectangle, with the state's range, page and thumb.
void CTrendWave::layoutClient() {
  state_.setClientSize(width(), height());
  geo_ = ScreenLayout(state_);
  const ChartScroll& scroll = state_.scroll();
  if (!scroll.shown) {
    scrollBar_->hide();
    return;
  }
  {
    const QSignalBlocker blocker(scrollBar_);
    scrollBar_->setRange(scroll.min, scroll.max);
    scrollBar_->setPageStep(scroll.page);
    scrollBar_->setSingleStep(1);
    scrollBar_->setValue(scroll.thumb);
  }
  const int h = scrollBar_->height();
  scrollBar_->setGeometry(geo_.plot.left, geo_.plot.bottom - h, geo_.plot.width(), h);
  scrollBar_->show();
}

// A full redraw of the off-screen image; it starts without a crosshair.
void CTrendWave::redraw() {
  crosshair_ = {-1, -1};
  if (width() <= 0 || height() <= 0) {
    update();
    return;
  }
  state_.clampReadoutIndex();
  DrawChartImage(image_, state_, hasFocus());
  if (!scrollBar_->isHidden()) scrollBar_->update();
  update();
}

void CTrendWave::onScrollAction(int action) {
  bool changed = false;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      changed = state_.scrollBy(-state_.lineStep());
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      changed = state_.scrollBy(state_.lineStep());
      break;
    case QAbstractSlider::SliderPageStepSub:
      changed = state_.scrollBy(-state_.span());
      break;
    case QAbstractSlider::SliderPageStepAdd:
      changed = state_.scrollBy(state_.span());
      break;
    case QAbstractSlider::SliderMove:
      // Dragging: the thumb is where the bar put it; every track redraws.
      state_.trackThumb(scrollBar_->sliderPosition());
      redraw();
      return;
    default:
      break;
  }
  // The bar moved its thumb before telling us: put it where the state has it.
  scrollBar_->setSliderPosition(state_.scroll().thumb);
  if (changed) redraw();
}

// ---- events ----------------------------------------------------------------------

void CTrendWave::paintEvent(QPaintEvent* event) {
  if (geo_.plot.width() < 32 || geo_.plot.height() < 32) return;
  if (image_.width() <= 1 || image_.height() <= 1) return;
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
  const QRect drag = dragRect();
  if (!drag.isEmpty()) {
    // Over the image only: the next paint without a drag shows the image as it is.
    painter.setPen(QPen(QColor(state_.palette().grid), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(drag.adjusted(0, 0, -1, -1));
  }
}

QRect CTrendWave::dragRect() const {
  if (dragFrom_.x() < 0) return {};
  const QRect rect = QRect(dragFrom_, dragTo_).normalized();
  return rect.width() >= kMinZoomDrag && rect.height() >= kMinZoomDrag ? rect : QRect();
}

void CTrendWave::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutClient();
  redraw();
}

// XOR of the crosshair colour straight into the image's pixels: drawing it twice
// restores them. (A painter's XOR raster operation gives the same pixels, but goes
// through the generic span path, some thousand times slower for a full-height line.)
void CTrendWave::xorCrosshair(QPoint at) {
  constexpr QRgb kXor = kCrosshairColour & 0xFFFFFF;
  const Box& plot = geo_.plot;
  const Box area = Box{plot.left, plot.top, plot.right, plot.top + geo_.plotHeight};
  const Box image{0, 0, image_.width(), image_.height()};
  const int top = std::max(area.top, image.top), bottom = std::min(area.bottom, image.bottom);
  if (at.x() >= image.left && at.x() < image.right) {
    for (int y = top; y < bottom; ++y) reinterpret_cast<QRgb*>(image_.scanLine(y))[at.x()] ^= kXor;
  }
  if (at.y() != -1 && at.y() >= image.top && at.y() < image.bottom) {
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(at.y()));
    for (int x = std::max(area.left, 0); x < std::min(area.right, image.right); ++x) row[x] ^= kXor;
  }
}

QRegion CTrendWave::crosshairRegion(QPoint at) const {
  const Box& plot = geo_.plot;
  QRegion region(at.x(), plot.top, 1, geo_.plotHeight);
  if (at.y() != -1) region += QRect(plot.left, at.y(), plot.width(), 1);
  return region;
}

// Moves the crosshair and the read-out row to the point under (x, y) by drawing over
// the image, never by a full redraw.
void CTrendWave::track(int x, int y) {
  if (state_.span() <= 0 || state_.pointCount() == 0 || image_.isNull()) return;
  const ChartHit hit = HitTest(state_, geo_, x, y);
  const QPoint old = crosshair_;
  const bool shown = old.x() != -1;
  if (hit.point >= 0) {
    const QPoint at(hit.x, hit.y);
    if (at == old) return;
    QRegion dirty = crosshairRegion(at);
    if (shown) {
      xorCrosshair(old);
      dirty += crosshairRegion(old);
    }
    xorCrosshair(at);
    crosshair_ = at;
    QPainter painter(&image_);
    const ReadoutRow row = DrawReadout(painter, state_, geo_, hit.point);
    state_.setReadoutIndex(hit.point);
    dirty += row.band.toQRect();
    update(dirty);
  } else if (shown) {
    xorCrosshair(old);
    crosshair_ = {-1, -1};
    update(crosshairRegion(old));
  }
}

void CTrendWave::mouseMoveEvent(QMouseEvent* event) {
  if (geo_.plot.width() >= 32 && geo_.plot.height() >= 32) {
    const QPoint pos = event->position().toPoint();
    track(pos.x(), pos.y());
  }
  if (dragFrom_.x() >= 0 && (event->buttons() & Qt::LeftButton)) {
    const QRect before = dragRect();
    dragTo_ = event->position().toPoint();
    update(before.united(dragRect()));
  }
  QWidget::mouseMoveEvent(event);
}

void CTrendWave::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  }
  if (event->button() == Qt::LeftButton) {
    const QPoint pos = event->position().toPoint();
    track(pos.x(), pos.y());
    if (geo_.plot.contains(pos.x(), pos.y())) dragFrom_ = dragTo_ = pos;
  }
  QWidget::mousePressEvent(event);
}

// The end of a left drag: a rectangle large enough zooms into it.
void CTrendWave::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && dragFrom_.x() >= 0) {
    const QRect drag = dragRect();
    const QPoint from = dragFrom_, to = event->position().toPoint();
    dragFrom_ = dragTo_ = {-1, -1};
    if (!drag.isEmpty()) update(drag);
    ZoomToBox(state_, geo_, from.x(), from.y(), to.x(), to.y());
  }
  QWidget::mouseReleaseEvent(event);
}

void CTrendWave::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && state_.popZoom()) return;
  QWidget::keyPressEvent(event);
}

void CTrendWave::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    state_.popZoom();
    return;
  }
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  if (!state_.DoubleClickNotify()) return;
  const QPoint pos = event->position().toPoint();
  const ChartHit hit = DoubleClickHit(state_, geo_, pos.x(), pos.y());
  const QPoint pair(hit.series, hit.point);
  if (pair == lastDblHit_) return;
  lastDblHit_ = pair;
  state_.markCursor(hit.point);
  emit pointDoubleClicked(ChartNotifyPoint{TRENDWAVE_DBLCLK, hit.series, hit.point});
  redraw();
}

void CTrendWave::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (image_.isNull()) return;
  QPainter painter(&image_);
  DrawFocusFrame(painter, state_, geo_, true);
  update();
}

void CTrendWave::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (image_.isNull()) return;
  QPainter painter(&image_);
  DrawFocusFrame(painter, state_, geo_, false);
  update();
}

}  // namespace quor
