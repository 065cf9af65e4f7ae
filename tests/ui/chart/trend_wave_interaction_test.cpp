// Scroll bar, mouse tracking, hit testing and the double-click notification.
#include <QKeyEvent>
#include <QSignalSpy>

#include "chart/chart_test_support.h"

namespace quor::test {
namespace {

using Scrolling = ChartFixture;

class ScrollBar700 : public ChartFixture {
 protected:
  void SetUp() override {
    ChartFixture::SetUp();
    Load(1, 700, [](int, int j) { return static_cast<float>(j % 50); });
    state.SetXRange(0, 699);
    state.SetSpan(500);
  }
  void Act(QAbstractSlider::SliderAction action) { chart.scrollBar()->triggerAction(action); }
};

// The bar's maximum is the range end less the span, and the page step is the span. The line step
// of 25 is a twentieth of the 500 span. Paging forward from 25 would reach 525, so it stops at
// 199; paging back from 199 would reach -301, so it stops at 0.
TEST_F(ScrollBar700, RangeStepsAndPages) {
  const QScrollBar* bar = chart.scrollBar();
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(state.scroll().scale, 1.0);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 199);  // hi = 699 - 500
  EXPECT_EQ(bar->pageStep(), 500);
  EXPECT_EQ(state.lineStep(), 25);
  Act(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(state.position(), 25);
  EXPECT_EQ(bar->value(), 25);
  EXPECT_EQ(state.firstVisible(), 25);
  Act(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(state.position(), 199);
  Act(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(state.position(), 0);
}

// The crosshair is drawn first so that any repaint would show: a redraw clears it.
TEST_F(ScrollBar700, ScrollingPastEitherEndChangesNothingAndDoesNotRedraw) {
  Mouse(QEvent::MouseMove, {200, 100});
  ASSERT_NE(chart.crosshair().x(), -1);
  // Snapshot taken before the two requests, which cannot move a view already at position 0.
  const QImage before = chart.image();
  Act(QAbstractSlider::SliderSingleStepSub);
  Act(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(state.position(), 0);
  EXPECT_EQ(chart.scrollBar()->value(), 0);
  EXPECT_NE(chart.crosshair().x(), -1);  // a redraw would have removed it
  EXPECT_EQ(chart.image(), before);

  Act(QAbstractSlider::SliderToMaximum);  // not one of the handled requests
  EXPECT_EQ(state.position(), 0);
  EXPECT_EQ(chart.scrollBar()->value(), 0);
}

// Moving the thumb moves the view to the same point with no scaling. No crosshair remains
// afterwards.
TEST_F(ScrollBar700, ThumbTrackingMovesThePosition) {
  chart.scrollBar()->setSliderPosition(120);
  EXPECT_EQ(state.position(), 120);
  EXPECT_EQ(state.firstVisible(), 120);
  EXPECT_EQ(chart.crosshair(), QPoint(-1, -1));
}

// With the span equal to the whole 0..699 range there is nothing to scroll. The bar hides and the
// position returns to 0. The plot regains the 16 rows the bar took, going from 338 to 354.
TEST_F(ScrollBar700, SpanCoveringTheRangeHidesTheBarAndReturnsToTheStart) {
  chart.scrollBar()->setSliderPosition(120);
  state.SetSpan(699);
  EXPECT_TRUE(chart.scrollBar()->isHidden());
  EXPECT_EQ(state.position(), 0);
  EXPECT_EQ(state.lineStep(), 1);
  EXPECT_EQ(chart.layout().plotHeight, 354);
}

// 65536 points exceed the slider's 32767 limit, so slider units are scaled by 65535 / 32767, about
// 2.00003. The page step is 5000 / 2.00003 = 2499.96, truncated to 2499.
TEST_F(Scrolling, ScaledBarAt65535Points) {
  Load(1, 65536, [](int, int) { return 0.0f; });
  state.SetXRange(0, 65535);
  state.SetSpan(5000);
  const QScrollBar* bar = chart.scrollBar();
  EXPECT_DOUBLE_EQ(state.scroll().scale, 65535.0 / 32767.0);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_LE(bar->maximum() + bar->pageStep(), 32767);
  EXPECT_EQ(bar->pageStep(), 2499);
  // Converting the thumb back through the scale loses up to a few points, hence the tolerance of
  // 4.
  chart.scrollBar()->setSliderPosition(bar->maximum());
  EXPECT_NEAR(state.position(), 65535 - 5000, 4);  // the last page, to the scale's precision
  EXPECT_EQ(state.firstVisible(), state.position());
  // Line steps work in point units and move the thumb by the scaled amount.
  chart.scrollBar()->setSliderPosition(1000);
  // Thumb 1000 × 2.00003 = 2000.03, truncated to 2000. One line step of 250 gives 2250, and 2250 /
  // 2.00003 = 1124.97 puts the thumb at 1124.
  EXPECT_EQ(state.position(), 2000);
  chart.scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(state.position(), 2250);
  EXPECT_EQ(bar->value(), 1124);
}

// ---- tracking --------------------------------------------------------------------

class Tracking : public ChartFixture {
 protected:
  // Series 0's value equals its point index (0..100), and series 1 is flat at 0. With 101 points
  // over a span of 100, each point gets 5.13 of the 513-pixel plot width.
  void SetUp() override {
    ChartFixture::SetUp();
    Load(2, 101, [](int s, int j) { return s == 0 ? static_cast<float>(j) : 0.0f; });
    state.SetXRange(0, 100);
    state.SetSpan(100);  // X scale 5.13
    state.SetXStep(1000);
  }
  // 0xFFFFFF ^ 0x80807F = 0x7F7F80: what an XOR-drawn crosshair leaves on a white pixel.
  static constexpr uint32_t kXorWhite = 0xFFFFFF ^ 0x80807F;
};

TEST_F(Tracking, CrosshairFollowsThePointColumnsByXor) {
  const QImage clean = chart.image();
  // dx 157 lies in point 30's column (153..158).
  Mouse(QEvent::MouseMove, {200, 100});
  // The line snaps to the column's left pixel, 43 + 153 = 196, not to the mouse x.
  EXPECT_EQ(chart.crosshair(), QPoint(196, -1));  // overlaid: vertical line only
  EXPECT_EQ(state.readoutIndex(), 30);
  EXPECT_EQ(Pixel(196, kTop), kXorWhite);
  EXPECT_EQ(Pixel(196, kBottom - 1), kXorWhite);
  EXPECT_EQ(Pixel(150, 100), 0xFFFFFFu);
  // Here dx is 159, which is point 31's column start (31 × 5.13 = 159.03), so x stays 202.
  // XOR-drawing over the old line at 196 turns it white again.
  Mouse(QEvent::MouseMove, {202, 100});
  EXPECT_EQ(chart.crosshair(), QPoint(202, -1));
  EXPECT_EQ(Pixel(196, kTop + 1), 0xFFFFFFu);
  EXPECT_EQ(Pixel(202, kTop + 1), kXorWhite);
  // Leaving the plot erases it; only the read-out row differs from the clean image.
  Mouse(QEvent::MouseMove, {20, 100});
  EXPECT_EQ(chart.crosshair(), QPoint(-1, -1));
  // The comparison starts at kTop, because the read-out above the plot still shows the last hit.
  EXPECT_EQ(chart.image().copy(0, kTop, 600, 400 - kTop), clean.copy(0, kTop, 600, 400 - kTop));
}

// x 300 gives dx 257; point 50 starts at 256.5, truncated to 256, so the read-out moves from point
// 30 to point 50.
TEST_F(Tracking, ReadoutShowsTheHitPoint) {
  Mouse(QEvent::MouseMove, {200, 100});
  const QImage at30 = chart.image().copy(0, 0, 600, kTop);
  Mouse(QEvent::MouseMove, {300, 100});
  EXPECT_EQ(state.readoutIndex(), 50);
  EXPECT_NE(chart.image().copy(0, 0, 600, kTop), at30);
}

// In stacked mode the crosshair also gets a horizontal line, at the row of the hit point's value
// in its own strip.
TEST_F(Tracking, StackedCrosshairHasTheSeriesRow) {
  state.SetStacked(true);
  state.SetSeriesRange(0, 0, 100);
  const Box strip = chart.layout().strips[0];
  Mouse(QEvent::MouseMove, {300, strip.top + 10});
  // Point 50 of series 0 has value 50.
  const int y = static_cast<int>((strip.bottom - 1) - 50 * ((strip.height() - 1) / 100.0));
  EXPECT_EQ(chart.crosshair(), QPoint(kLeft + 256, y));
  // The horizontal line is XOR-drawn over the strip's background colour.
  EXPECT_EQ(Pixel(kLeft + 3, y), Rgb(state.series(0).background) ^ 0x80807Fu);
}

// With the scroll bar shown, rows over the bar hit nothing, even though the plot box still runs to
// kBottom.
TEST_F(Tracking, BottomOfThePlotAboveTheScrollBarHitsNothing) {
  Load(1, 1001, [](int, int) { return 0.0f; });
  state.SetXRange(0, 1000);
  state.SetSpan(100);
  ASSERT_FALSE(chart.scrollBar()->isHidden());
  // Hit area: top + plot height (338) less 16.
  const int areaBottom = kTop + 338 - 16;
  Mouse(QEvent::MouseMove, {200, areaBottom - 1});
  EXPECT_NE(chart.crosshair().x(), -1);
  Mouse(QEvent::MouseMove, {200, areaBottom});
  EXPECT_EQ(chart.crosshair(), QPoint(-1, -1));
  // Re-entering first ensures the next move has a drawn crosshair to erase.
  Mouse(QEvent::MouseMove, {200, areaBottom - 1});
  Mouse(QEvent::MouseMove, {200, kBottom - 5});
  EXPECT_EQ(chart.crosshair(), QPoint(-1, -1));
}

// 100 × 5.13 = 513 equals the plot width, yet the last pixel column still maps to point 100.
TEST_F(Tracking, LastColumnRunsToThePlotsRightEdge) {
  Mouse(QEvent::MouseMove, {kRight - 1, 100});
  EXPECT_EQ(state.readoutIndex(), 100);
  Mouse(QEvent::MouseMove, {kLeft, 100});
  EXPECT_EQ(state.readoutIndex(), 0);
}

// ---- double click ----------------------------------------------------------------

TEST_F(Tracking, DoubleClickNotifiesOncePerNewHit) {
  // Notification is opt-in. Stacked mode lets the y position choose the series.
  state.setDoubleClickNotify(true);
  state.SetStacked(true);
  QSignalSpy spy(&chart, &CTrendWave::pointDoubleClicked);
  const Box strip1 = chart.layout().strips[1];
  auto click = [&](QPoint at) { Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton); };
  // Decodes the first argument of the latest emission as a ChartNotifyPoint.
  auto last = [&] { return spy.last().at(0).value<ChartNotifyPoint>(); };

  // x 200 is point 30's column, as in the tracking tests. The hit also moves the cursor there.
  click({200, strip1.top + 5});
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(last().code, TRENDWAVE_DBLCLK);
  EXPECT_EQ(last().series, 1);
  EXPECT_EQ(last().point, 30);
  EXPECT_EQ(state.cursorIndex(), 30);
  click({200, strip1.top + 6});  // same series and point
  EXPECT_EQ(spy.count(), 1);
  click({200, kTop + 3});  // series 0
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(last().series, 0);
  click({20, 100});  // outside every column
  // A miss after a hit counts as a new result: it emits series and point -1 and clears the cursor.
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(last().series, -1);
  EXPECT_EQ(last().point, -1);
  EXPECT_EQ(state.cursorIndex(), -1);
}

// Without setDoubleClickNotify the double click neither emits nor sets the cursor.
TEST_F(Tracking, DoubleClickWithoutNotificationDoesNothing) {
  QSignalSpy spy(&chart, &CTrendWave::pointDoubleClicked);
  Mouse(QEvent::MouseButtonDblClick, {200, 100}, Qt::LeftButton);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(state.cursorIndex(), -1);
}

// A rectangle dragged with the left button zooms into it; Escape and a double click of
// the right button go back one view each. A click stays a click.
TEST_F(ScrollBar700, DraggedRectangleZoomsAndEscapeOrRightDoubleClickGoesBack) {
  // The unzoomed span and series maximum, to be matched exactly after both zooms are undone.
  const int span = state.span();
  const float max = state.series(0).max;
  // Focus is needed so that the Escape key event reaches the chart.
  chart.setFocus();
  auto drag = [this](QPoint from, QPoint to) {
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // A drag move has no button of its own but LeftButton in the held buttons.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &move);
    EXPECT_EQ(chart.dragRect(), QRect(from, to).normalized());  // drawn over the image
    Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton);
  };
  // Dragged up and to the left: 200 of the 513 pixels narrow the span below half, and rows
  // 100..250 lower the Y maximum.
  drag({kLeft + 300, 250}, {kLeft + 100, 100});
  EXPECT_TRUE(chart.dragRect().isEmpty());
  EXPECT_EQ(state.zoomDepth(), 1);
  EXPECT_LT(state.span(), span / 2);
  EXPECT_LT(state.series(0).max, max);
  drag({kLeft + 10, 60}, {kLeft + 200, 300});
  EXPECT_EQ(state.zoomDepth(), 2);

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&chart, &escape);
  EXPECT_EQ(state.zoomDepth(), 1);
  // Press and release precede the double click, as in the sequence a real double click delivers.
  Mouse(QEvent::MouseButtonPress, {kLeft + 50, 200}, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, {kLeft + 50, 200}, Qt::RightButton);
  Mouse(QEvent::MouseButtonDblClick, {kLeft + 50, 200}, Qt::RightButton);
  // Two steps back restore the span and maximum exactly, not approximately.
  EXPECT_EQ(state.zoomDepth(), 0);
  EXPECT_EQ(state.span(), span);
  EXPECT_EQ(state.series(0).max, max);

  // A click (press and release in place) tracks but does not zoom.
  Mouse(QEvent::MouseButtonPress, {kLeft + 50, 200}, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {kLeft + 50, 200}, Qt::LeftButton);
  EXPECT_EQ(state.zoomDepth(), 0);
  EXPECT_NE(chart.crosshair().x(), -1);
}

}  // namespace
}  // namespace quor::test
