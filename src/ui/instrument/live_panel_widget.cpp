/*
 * Keeps a LivePanel sized for the current device type and paints it. The background and logger
 * picture are always painted; the drawn surface goes over the display window only after the first
 * readings.
 */
#include "ui/instrument/live_panel_widget.h"

#include <QPainter>

#include "ui/instrument/logger_pictures.h"

namespace quor {

LivePanelWidget::LivePanelWidget(CTestCtrl& ctrl, QWidget* parent) : QWidget(parent), ctrl_(ctrl) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  panel_.Resize(type_);
}

void LivePanelWidget::SetDeviceType(DeviceType type) {
  type_ = type;
  // Only type 6 has a taller surface, and a taller picture with it.
  if (panel_.Resize(type)) update();
}

void LivePanelWidget::ShowReadings(const LiveTexts& texts, PanelInk ink) {
  panel_.Draw(texts, type_, ink, ctrl_.fonts());
  drawn_ = true;
  // repaint rather than update, so the new readings are on screen before this returns; only the
  // surface's rectangle is redrawn.
  repaint(QRect(LivePanel::SurfaceOrigin(rect(), type_), panel_.surface().size()));
}

QSize LivePanelWidget::sizeHint() const { return LoggerPicture(type_).size(); }

void LivePanelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  LivePanel::PaintBackground(painter, rect(), type_);
  if (drawn_) painter.drawImage(LivePanel::SurfaceOrigin(rect(), type_), panel_.surface());
}

}  // namespace quor
