// The live panel area of the instrument view: the background tile, the logger picture
// and, once readings were drawn, the panel surface in the picture's display window.
#pragma once

#include <QWidget>

#include "ui/instrument/live_panel.h"
#include "ui/instrument/test_ctrl.h"

namespace quor {

class LivePanelWidget : public QWidget {
 public:
  explicit LivePanelWidget(CTestCtrl& ctrl, QWidget* parent = nullptr);

  // Sizes the panel for the type; the whole area repaints when the surface (and with
  // it the picture) changes.
  void SetDeviceType(DeviceType type);
  // Draws the readings and puts them on the screen at once.
  void ShowReadings(const LiveTexts& texts, PanelInk ink);

  const LivePanel& panel() const { return panel_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CTestCtrl& ctrl_;
  LivePanel panel_;
  DeviceType type_ = kDefaultDeviceType;
  bool drawn_ = false;  // the surface is shown from the first readings on
};

}  // namespace quor
