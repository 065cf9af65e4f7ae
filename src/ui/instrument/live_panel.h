// The live panel: the logger's display drawn into an off-screen surface from the
// live texts, and its place in the instrument view.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include "model/device_types.h"
#include "model/live_block.h"
#include "ui/instrument/live_panel_layout.h"
#include "ui/instrument/panel_fonts.h"

class QPainter;

namespace quor {

// The state that colours the panel's texts and outlines.
struct PanelInk {
  bool connected = false;
  bool autoRefresh = false;
};

// Black when connected with auto refresh, grey-green when connected without it,
// olive when no logger is connected.
QColor PanelTextColour(PanelInk ink);

class LivePanel {
 public:
  // Sizes the surface for the type: kLivePanelWidth × LivePanelHeight(type). A new
  // surface shows the empty display window. Returns true when the surface was remade
  // (its height differs from the present one), so that the view repaints all of it.
  bool Resize(DeviceType type);

  // Draws the display of the type (resizing first): header, limit boxes, values, units.
  void Draw(const LiveTexts& texts, DeviceType type, PanelInk ink, const PanelFonts& fonts);

  const QImage& surface() const { return surface_; }
  const LivePanelLayout& layout() const { return layout_; }

  // Where the surface goes in the view's panel area: at the display window of the
  // logger picture, which is centred across the area, one pixel above its top.
  static QPoint SurfaceOrigin(const QRect& area, DeviceType type);
  // The view's background of the panel area: the tile over the area, the logger
  // picture over it.
  static void PaintBackground(QPainter& painter, const QRect& area, DeviceType type);

 private:
  DeviceType type_ = 0;
  LivePanelLayout layout_;
  QImage window_;  // the picture's display window, the surface's background
  QImage surface_;
};

}  // namespace quor
