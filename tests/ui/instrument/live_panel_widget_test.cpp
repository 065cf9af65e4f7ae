// The panel area widget: the picture at once, the readings from the first drawing on,
// a new picture and surface when the device type changes.
#include "ui/instrument/live_panel_widget.h"

#include "panel_test_support.h"

namespace quor::test {
namespace {

class LivePanelWidgetTest : public testing::Test {
 protected:
  void SetUp() override { widget.resize(400, 320); }

  uint32_t ShownPixel(QPoint at) { return widget.grab().toImage().pixel(at) & 0xFFFFFFu; }

  TzGuard tz{"Asia/Shanghai"};
  CTestCtrl ctrl;
  LivePanelWidget widget{ctrl};
};

TEST_F(LivePanelWidgetTest, ShowsReadingsOnlyOnceDrawn) {
  widget.SetDeviceType(1);
  const QPoint origin = LivePanel::SurfaceOrigin(widget.rect(), 1);
  EXPECT_EQ(origin, QPoint(50 + 24, 30));
  const QPoint headerLine = origin + QPoint(100, 17);
  EXPECT_EQ(ShownPixel(headerLine), kWindow);  // the empty display window

  widget.ShowReadings(FormatLiveTexts(ClimateReading(), 1), {true, true});
  EXPECT_EQ(ShownPixel(headerLine), kBlack);
  widget.ShowReadings(FormatLiveTexts(ClimateReading(), 1), {false, true});
  EXPECT_EQ(ShownPixel(headerLine), kOfflineInk);  // the last readings stay, in the offline ink
}

TEST_F(LivePanelWidgetTest, TypeChangeSwapsPictureAndSurface) {
  widget.SetDeviceType(1);
  widget.ShowReadings(FormatLiveTexts(ClimateReading(), 1), {true, true});
  widget.SetDeviceType(6);
  EXPECT_EQ(widget.panel().surface().size(), QSize(248, 238));
  EXPECT_EQ(widget.sizeHint(), QSize(300, 300));
  const QPoint origin = LivePanel::SurfaceOrigin(widget.rect(), 6);
  // The tall picture's window reaches below the short one's; the new surface is empty.
  EXPECT_EQ(ShownPixel(origin + QPoint(100, 200)), kWindow);
  EXPECT_EQ(ShownPixel(origin + QPoint(100, 17)), kWindow);
  widget.ShowReadings(FormatLiveTexts(ClimateReading(), 6), {true, false});
  EXPECT_EQ(ShownPixel(origin + QPoint(100, 205)), kPausedInk);  // the last separator
}

}  // namespace
}  // namespace quor::test
