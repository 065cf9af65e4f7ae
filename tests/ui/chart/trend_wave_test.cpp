// Chart model rules, layout and drawing.
#include <QPainter>
#include <cmath>

#include "chart/chart_painter.h"
#include "chart/chart_test_support.h"

namespace quor::test {
namespace {

// Plot background colour.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrid = 0xC0C0C0;
// The margin outside the frame shares the grid's value.
constexpr uint32_t kMargin = 0xC0C0C0;

using ChartModel = ChartFixture;
using ChartDrawing = ChartFixture;

// ---- setter rules ----------------------------------------------------------------

TEST_F(ChartModel, LayoutRejectsBadCountsAndClampsPoints) {
  // Series counts 0 and 9 and a negative point count are refused, and the count stays 0 after each
  // failure.
  EXPECT_FALSE(state.SetSeriesLayout(0, 10));
  EXPECT_FALSE(state.SetSeriesLayout(9, 10));
  EXPECT_FALSE(state.SetSeriesLayout(2, -1));
  EXPECT_EQ(state.seriesCount(), 0);
  // 70000 points are clamped to kMaxPoints. Each laid-out series stores two values beyond its
  // points; series 2 was not laid out and gets no storage.
  EXPECT_TRUE(state.SetSeriesLayout(2, 70000));
  EXPECT_EQ(state.pointCount(), ChartState::kMaxPoints);
  EXPECT_EQ(state.series(0).values.size(), ChartState::kMaxPoints + 2u);
  EXPECT_TRUE(state.series(2).values.empty());
}

// A new layout makes hidden series visible again and drops the cursor.
TEST_F(ChartModel, LayoutMakesEverySeriesVisibleAndClearsCursor) {
  Load(3, 20, [](int, int) { return 0.0f; });
  state.SetCursorIndex(5);
  EXPECT_TRUE(state.SetSeriesVisible(1, false));
  EXPECT_FALSE(state.series(1).visible);
  state.SetSeriesLayout(3, 20);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(state.series(i).visible) << i;
  EXPECT_EQ(state.cursorIndex(), -1);
}

// Ranges with max not above min are refused: both calls leave the defaults -200..200. An X range
// of 5..5 leaves xMax at 0.
TEST_F(ChartModel, RangeNeedsMaxAboveMin) {
  state.SetSeriesLayout(1, 10);
  state.SetSeriesRange(0, 10, 10);
  state.SetSeriesRange(0, 20, 5);
  EXPECT_EQ(state.series(0).min, -200.0f);
  EXPECT_EQ(state.series(0).max, 200.0f);
  state.SetSeriesRange(0, -5, 5);
  EXPECT_EQ(state.series(0).min, -5.0f);
  EXPECT_EQ(state.series(0).max, 5.0f);
  state.SetXRange(5, 5);
  EXPECT_EQ(state.xMax(), 0.0f);
}

// The setters return the previous step. A step of 0 is refused and 20 kept; 5 is taken, after
// which 7 returns 5. Series 8 is absent and answers -1. X step -1 is refused, keeping 10.
TEST_F(ChartModel, StepsMustBePositive) {
  state.SetSeriesLayout(1, 10);
  EXPECT_EQ(state.SetSeriesStep(0, 0), 20.0f);
  EXPECT_EQ(state.SetSeriesStep(0, 5), 20.0f);
  EXPECT_EQ(state.SetSeriesStep(0, 7), 5.0f);
  EXPECT_EQ(state.SetSeriesStep(8, 7), -1.0f);
  EXPECT_EQ(state.SetXStep(-1), 10.0f);
  EXPECT_EQ(state.xStep(), 10.0f);
}

// Names keep 10 QString characters and units keep 8; here these are ten CJK characters. nullopt
// leaves a field as it was. Index -1 addresses the time column.
TEST_F(ChartModel, TextsAreCutAndAbsentTextsKept) {
  state.SetSeriesLayout(1, 1);
  state.SetSeriesText(0, std::string("温度温度温度温度温度温度"), std::string("123456789"));
  EXPECT_EQ(state.series(0).name, QString::fromUtf8("温度温度温度温度温度"));
  EXPECT_EQ(state.series(0).unit, QString("12345678"));
  state.SetSeriesText(0, std::nullopt, std::string("℃"));
  EXPECT_EQ(state.series(0).name.size(), 10);
  EXPECT_EQ(state.series(0).unit, QString::fromUtf8("℃"));
  state.SetSeriesText(-1, std::string("时间"), std::nullopt);
  EXPECT_EQ(state.timeName(), QString::fromUtf8("时间"));
}

// Value decimals are clamped to 8 and axis decimals to 5, and index -1 sets the time column.
// Marker size 30 becomes 10. Axis sides 7 and -3 are clamped to sides 1 and 0, each then showing
// series 1, and both calls answer -1.
TEST_F(ChartModel, ClampsDecimalsMarkersAndAxisSides) {
  state.SetSeriesLayout(2, 1);
  state.SetValueDecimals(0, 12);
  state.SetAxisDecimals(0, 9);
  EXPECT_EQ(state.series(0).valueDecimals, 8);
  EXPECT_EQ(state.series(0).axisDecimals, 5);
  state.SetValueDecimals(-1, 3);
  EXPECT_EQ(state.timeValueDecimals(), 3);
  EXPECT_EQ(state.SetMarkerSize(30), 0);
  EXPECT_EQ(state.markerSize(), 10);
  EXPECT_EQ(state.SetAxisSeries(7, 1), -1);
  EXPECT_EQ(state.axisSeries(1), 1);
  EXPECT_EQ(state.SetAxisSeries(-3, 1), -1);
  EXPECT_EQ(state.axisSeries(0), 1);
}

// SelectSeries returns the previous selection. Writes go to the selected series 1; indexes 7 and
// -1 are dropped. An invalid selection returns the current 1 and leaves 0 selected.
TEST_F(ChartModel, SelectedSeriesTakesValuesAndInvalidSelectionFallsBackToZero) {
  state.SetSeriesLayout(2, 5);
  EXPECT_EQ(state.SelectSeries(1), 0);
  state.SetPointValue(3, 7.5f);
  state.SetPointValue(7, 1);  // capacity + 2 is the limit
  state.SetPointValue(-1, 1);
  EXPECT_EQ(state.series(1).values[3], 7.5f);
  EXPECT_EQ(state.SelectSeries(5), 1);
  EXPECT_EQ(state.selectedSeries(), 0);
}

// The return is the previous cursor. 80 lies past the 50 points and is clamped to 49; a negative
// index clears the cursor to -1.
TEST_F(ChartModel, CursorIndexIsClampedToThePoints) {
  Load(1, 50, [](int, int) { return 0.0f; });
  EXPECT_EQ(state.SetCursorIndex(80), -1);
  EXPECT_EQ(state.cursorIndex(), 49);
  EXPECT_EQ(state.SetCursorIndex(-7), 49);
  EXPECT_EQ(state.cursorIndex(), -1);
}

// The span counts both ends, so position 0 and span 500 give 501 visible points. Reads at 650
// return point 500, the last visible one: value 500 and time base + 60 × 500.
TEST_F(ChartModel, VisiblePointsFollowPositionAndSpanAndReadsClamp) {
  Load(1, 700, [](int, int j) { return static_cast<float>(j); });
  state.SetXRange(0, 699);
  state.SetSpan(500);
  EXPECT_EQ(state.firstVisible(), 0);
  EXPECT_EQ(state.visibleCount(), 501);
  EXPECT_EQ(state.pointValue(0, 650), 500.0f);
  EXPECT_EQ(state.pointTime(650), 1'600'000'000 + 60 * 500);
  // The visible count never exceeds the 700 loaded points.
  state.SetSpan(1000);
  EXPECT_EQ(state.visibleCount(), 700);
}

// The cursor at 650 lies right of view 0..500. The view moves so the cursor sits a tenth of the
// span inside the right edge: 650 - 500 + 50 = 200, which is also the bar's maximum.
TEST_F(ChartModel, CursorFarRightScrollsToATenthInsideTheRightEdge) {
  Load(1, 700, [](int, int) { return 0.0f; });
  state.SetXRange(0, 699);
  state.SetSpan(500);
  state.SetCursorIndex(650);
  EXPECT_EQ(state.position(), 200);
  EXPECT_EQ(state.position() + state.span() - state.span() / 10, 650);
  EXPECT_EQ(chart.scrollBar()->value(), chart.scrollBar()->maximum());
  EXPECT_EQ(state.readoutIndex(), 650);
  // The cursor at 100 lies left of view 200..700, so it lands a tenth inside the left edge: 100 -
  // 50 = 50. For 10 the same rule gives -40, held at 0.
  state.SetCursorIndex(100);
  EXPECT_EQ(state.position(), 50);
  state.SetCursorIndex(10);
  EXPECT_EQ(state.position(), 0);  // never below the X range
}

// Series 0's value 500 at point 40 lies outside 0..100. Setting the cursor shifts that range but
// keeps its width of 100; series 1's 50 fits and its range stays.
TEST_F(ChartModel, CursorOnAPointOutsideItsStripRecentresTheSeries) {
  Load(2, 100, [](int s, int j) { return j == 40 ? (s == 0 ? 500.0f : 50.0f) : 0.0f; });
  state.SetSeriesRange(0, 0, 100);
  state.SetSeriesRange(1, 0, 100);
  state.SetCursorIndex(40);
  const TrendSeries& s = state.series(0);
  EXPECT_FLOAT_EQ(s.max - s.min, 100.0f);
  // 500 now sits in the middle row of the strip.
  const Box strip = chart.layout().strips[0];
  const double yScale = (strip.height() - 1) / 100.0;
  const int y = static_cast<int>((strip.bottom - 1) - (500 - s.min) * yScale);
  EXPECT_NEAR(y, (strip.top + strip.bottom) / 2, 1);
  EXPECT_EQ(state.series(1).min, 0.0f);  // 50 was inside
}

// ---- layout ----------------------------------------------------------------------

TEST_F(ChartDrawing, OverlaidLayoutAndScrollBarPlacement) {
  // In the overlaid layout the plot box stays the same with or without the bar. Only the plot
  // height drops, from 354 to 338, by the bar's 16 rows, and the bar lies along the plot's bottom.
  Load(3, 1001, [](int, int) { return 0.0f; });
  EXPECT_EQ(chart.layout().plot, (Box{kLeft, kTop, kRight, kBottom}));
  EXPECT_EQ(chart.layout().plotHeight, 354);
  state.SetXRange(0, 1000);
  state.SetSpan(100);
  EXPECT_EQ(chart.layout().plot, (Box{kLeft, kTop, kRight, kBottom}));
  EXPECT_EQ(chart.layout().plotHeight, 338);
  EXPECT_FALSE(chart.scrollBar()->isHidden());
  EXPECT_EQ(chart.scrollBar()->geometry(), QRect(kLeft, kBottom - 16, 514, 16));
}

// Four series with series 2 hidden leave three stacked strips from row 27 to 365. Each strip is
// separated by a 2-pixel gap, and the last strip takes the leftover row (112 rows against 111).
TEST_F(ChartDrawing, StackedStripsAreSeparatedByTwoPixels) {
  Load(4, 1001, [](int, int) { return 0.0f; });
  state.SetXRange(0, 1000);
  state.SetSpan(100);  // scroll bar: plot height 338
  state.SetSeriesVisible(2, false);
  state.SetStacked(true);
  // h = (338 - 6 + 2) / 3 = 111.33
  EXPECT_EQ(chart.layout().strips[0], (Box{kLeft, 27, kRight, 138}));
  EXPECT_EQ(chart.layout().strips[1], (Box{kLeft, 140, kRight, 251}));
  EXPECT_EQ(chart.layout().strips[3], (Box{kLeft, 253, kRight, 365}));
  // The hidden series keeps the whole plot box as its strip.
  EXPECT_EQ(chart.layout().strips[2], (Box{kLeft, 27, kRight, 365}));
  // Separator lines under every strip but the last.
  EXPECT_EQ(Pixel(kLeft, 138), 0x800000u);
  EXPECT_EQ(Pixel(kRight - 1, 139), 0x800000u);
  EXPECT_EQ(Pixel(kRight, 139), 0x800000u);
  EXPECT_EQ(Pixel(kLeft, 251), 0x800000u);
  EXPECT_NE(Pixel(kLeft + 5, 364), 0x800000u);
}

// ---- grid and labels -------------------------------------------------------------

TEST_F(ChartDrawing, XGridLinesAreDottedAtTheirPixels) {
  // One series of 100 points over span 100 gives 5.13 pixels per unit.
  Load(1, 100, [](int, int) { return 0.0f; });
  state.SetXRange(0, 99);
  state.SetSpan(100);
  state.SetXStep(10);
  // X scale 513 / 100: grid value 10 at 43 + 51 = 94, value 20 at 145.
  for (int x : {94, 145}) {
    // Vertical grid lines are dotted: grid, white, grid down the rows.
    EXPECT_EQ(Pixel(x, kTop), kGrid) << x;
    EXPECT_EQ(Pixel(x, kTop + 1), kWhite) << x;
    EXPECT_EQ(Pixel(x, kTop + 2), kGrid) << x;
  }
  // Lines are one pixel wide: the next column is plain white.
  EXPECT_EQ(Pixel(95, kTop), kWhite);
  // No line on the plot's left edge nor at position + span.
  EXPECT_EQ(Pixel(kLeft, kTop + 2), kWhite);
  EXPECT_EQ(Pixel(kRight - 1, kTop + 2), kWhite);
}

TEST_F(ChartDrawing, YTicksGridAndLabelsOfTheLeftAxis) {
  // Values of -100 lie below the 0..100 range, so no curve covers the grid under test.
  Load(1, 10, [](int, int) { return -100.0f; });
  state.SetXStep(1000);
  state.SetSeriesRange(0, 0, 100);
  state.SetSeriesStep(0, 25);
  state.SetAxisSeries(0, 0);
  // Y scale 353 / 100: 25 at 291, 50 at 203, 75 at 115; 0 and 100 get no line.
  for (int y : {291, 203, 115}) {
    // Horizontal lines are dotted along the row the same way.
    EXPECT_EQ(Pixel(kLeft, y), kGrid) << y;
    EXPECT_EQ(Pixel(kLeft + 1, y), kWhite) << y;
    EXPECT_EQ(Pixel(kLeft + 2, y), kGrid) << y;
  }
  // Row 380 is value 0 and kTop is value 100; neither gets a grid line.
  EXPECT_EQ(Pixel(kLeft + 2, 380), kWhite);
  EXPECT_EQ(Pixel(kLeft + 2, kTop), kWhite);
  // The label "50" ends 3 + 1 pixels left of the strip, centred on its row, red.
  auto reddish = [](uint32_t c) { return qRed(c) > qGreen(c) + 60; };
  EXPECT_TRUE(AnyPixel({25, 196, 39, 210}, reddish));
  EXPECT_FALSE(AnyPixel({39, 150, kLeft - 1, 260}, reddish));
}

// One label test case: its name, the X grid step, whether all points share one time, and whether
// the label at 40 should appear.
struct LabelCase {
  const char* name;
  float xStep;
  bool sameTimes;
  bool middleShown;
};

class XLabels : public ChartFixture, public testing::WithParamInterface<LabelCase> {};

// Labels are 56 pixels wide. Step 20 places them 102.6 pixels apart, which fits; step 5 places
// them 25.65 apart, so the one at 40 is dropped. With equal times every label after the first
// repeats and is left out.
TEST_P(XLabels, CrowdedOrRepeatedLabelsAreLeftOut) {
  const LabelCase& c = GetParam();
  Load(1, 101, [](int, int) { return -1000.0f; });
  state.SetTimeFormat("%H:%M:%S");  // 8 characters, 56 pixels
  state.SetXRange(0, 100);
  state.SetSpan(100);
  state.SetXStep(c.xStep);
  if (c.sameTimes) {
    // The test calls SetRedraw(true) to have the new times drawn.
    for (int j = 0; j < 101; ++j) state.SetPointTime(j, 1'600'000'000);
    state.SetRedraw(true);
  }
  auto dark = [](uint32_t c) { return qGray(c) < 100; };
  const int top = kBottom + 2, bottom = top + 16;
  // The label at 40 is centred on 43 + trunc(40 × 5.13) = 248, so it spans 220..276. The last
  // label ends at 584.
  EXPECT_TRUE(AnyPixel({kLeft, top, kLeft + 28, bottom}, dark)) << "first label";
  EXPECT_EQ(AnyPixel({528, top, 584, bottom}, dark), !c.sameTimes) << "last label";
  EXPECT_EQ(AnyPixel({220, top, 276, bottom}, dark), c.middleShown) << "label at 40";
}

// Each case is named after its LabelCase name.
INSTANTIATE_TEST_SUITE_P(Cases, XLabels,
                         testing::Values(LabelCase{"spaced", 20, false, true},
                                         LabelCase{"crowded", 5, false, false},
                                         LabelCase{"repeated", 20, true, false}),
                         [](const testing::TestParamInfo<LabelCase>& info) {
                           return std::string(info.param.name);
                         });

// A 32-row bottom margin leaves room for two label rows: time in the first 14 rows, date below.
TEST_F(ChartDrawing, TwoLabelRowsPutTheTimeAboveTheDate) {
  Load(1, 11, [](int, int) { return -1000.0f; });
  state.setBottomMargin(32);
  state.setLabelRows(2);
  state.SetXRange(0, 10);
  state.SetSpan(10);
  state.SetXStep(5);
  // Label rows span 383..411 at the middle grid value's pixel (43 + 256 = 299).
  const Box plot = chart.layout().plot;
  // The plot ends one row above the 32-row margin of the 400-row image.
  EXPECT_EQ(plot.bottom, 400 - 32 - 1);
  auto dark = [](uint32_t c) { return qGray(c) < 100; };
  const int top = plot.bottom + 2;
  EXPECT_TRUE(AnyPixel({270, top, 330, top + 14}, dark));
  EXPECT_TRUE(AnyPixel({270, top + 15, 330, top + 30}, dark));
}

// ---- curves ----------------------------------------------------------------------

class SameColumn : public ChartFixture {
 protected:
  // X scale 0.5: points 100 and 101 share column 93; point 101 is a spike.
  void SetUp() override {
    ChartFixture::SetUp();
    // 513 pixels over a span of 1026 is exactly 0.5. Points 100 and 101 both truncate to dx 50,
    // column 93. With the default range -200..200, value 0 falls on row 203.
    Load(1, 1027, [](int, int j) { return j == 101 ? 150.0f : 0.0f; });
    state.SetXRange(0, 1026);
    state.SetSpan(1026);
    state.SetXStep(5000);
  }
  static constexpr uint32_t kRed = 0xFF0000;
};

// Only point 100's zero is drawn in column 93, together with the line on to column 94; the spike
// at point 101 leaves no red above row 200.
TEST_F(SameColumn, SecondPointOnAColumnIsSkipped) {
  EXPECT_EQ(Pixel(93, 203), kRed);
  EXPECT_EQ(Pixel(94, 203), kRed);
  for (int y = kTop; y < 200; ++y) ASSERT_NE(Pixel(93, y), kRed) << y;
}

// The whole range is visible, so setting the cursor does not scroll.
TEST_F(SameColumn, CursorPointIsNeverSkippedAndGetsTheMarker) {
  state.SetCursorIndex(101);
  EXPECT_EQ(state.position(), 0);
  // Value 150 lies at trunc(380 - 350 × 353/400) = 71.
  EXPECT_EQ(Pixel(93, 150), kRed);
  // The cursor's spike is drawn, with its line rising from row 203 through 150 to 72.
  EXPECT_EQ(Pixel(93, 72), kRed);
  // Red (255, 0, 0) as blue-green-red 0x0000FF shifted right: (127, 0, 0).
  const uint32_t marker = 0x7F0000;
  // The marker pixels checked span x ± 4 eight rows above the point and narrow toward it; (89, 69)
  // stays outside the marker.
  EXPECT_EQ(Pixel(93, 71 - 8), marker);
  EXPECT_EQ(Pixel(93 - 4, 71 - 8), marker);
  EXPECT_EQ(Pixel(93 + 4, 71 - 8), marker);
  EXPECT_EQ(Pixel(93, 71 - 4), marker);
  EXPECT_NE(Pixel(93 - 4, 71 - 2), marker);
}

// Ten units over 513 pixels gives 51.3 per unit, so point 5 is at x 43 + 256 = 299; value 0 is at
// row 203.
TEST_F(ChartDrawing, CursorMarkerColourShiftsAcrossChannels) {
  Load(1, 11, [](int, int) { return 0.0f; });
  state.SetXRange(0, 10);
  state.SetSpan(10);
  state.SetXStep(100);
  state.SetSeriesColor(0, qRgb(0, 255, 0));
  state.SetCursorIndex(5);
  // (0, 255, 0) is 0x00FF00; shifted right 0x007F80: red 0x80, green 0x7F.
  const int x = kLeft + static_cast<int>(5 * 51.3), y = 203;
  EXPECT_EQ(Pixel(x, y - 8), 0x807F00u);
}

// 1e30 is clipped at the strip's top. The lines to and from point 5 reach kTop near points 4 (x
// 248) and 6 (x 350).
TEST_F(ChartDrawing, ValuesFarOutsideAreClippedAtTheStrip) {
  Load(1, 11, [](int, int j) { return j == 5 ? 1e30f : 0.0f; });
  state.SetXRange(0, 10);
  state.SetSpan(10);
  state.SetXStep(100);
  // The lines to and from point 5 rise almost vertically from points 4 and 6.
  auto red = [](uint32_t c) { return c == 0xFF0000u; };
  EXPECT_TRUE(AnyPixel({246, kTop, 251, kTop + 1}, red));
  EXPECT_TRUE(AnyPixel({348, kTop, 353, kTop + 1}, red));
  // Clipping keeps the curve off the black frame row above the plot.
  EXPECT_EQ(Pixel(248, kTop - 1), 0x000000u);  // the frame stays
}

TEST_F(ChartDrawing, PointsWithoutAValueAreLeftOut) {
  // Point 5 has no value (a dew point at humidity 0); the others lie at 50, row 203.
  Load(1, 11, [](int, int j) { return j == 5 ? std::nanf("") : 50.0f; });
  state.SetSeriesRange(0, 0, 100);
  state.SetXRange(0, 10);
  state.SetSpan(10);
  state.SetXStep(100);
  auto red = [](uint32_t c) { return c == 0xFF0000u; };
  // x 200 lies on the line between points 3 and 4.
  EXPECT_EQ(Pixel(200, 203), 0xFF0000u);
  // No line to an edge, and a gap from point 4 (x 248) to point 6 (x 350).
  EXPECT_FALSE(AnyPixel({kLeft, kTop, kRight, 200}, red));
  EXPECT_FALSE(AnyPixel({kLeft, 206, kRight, kBottom}, red));
  EXPECT_FALSE(AnyPixel({250, 200, 349, 206}, red));

  // Selecting it moves no range; the read-out shows "--" and the crosshair no row.
  state.SetCursorIndex(5);
  EXPECT_EQ(state.series(0).min, 0.0f);
  EXPECT_EQ(state.series(0).max, 100.0f);
  // The cell width is characters × 7 + 4; "-- " is 3 characters.
  EXPECT_EQ(Readout(state.readoutIndex()).valueCells[0].width(), 3 * 7 + 4);  // "-- "
  state.SetStacked(true);
  Mouse(QEvent::MouseMove, {300, 100});
  EXPECT_EQ(state.readoutIndex(), 5);
  // Without a value, the stacked crosshair still gets its column but no row.
  EXPECT_EQ(chart.crosshair(), QPoint(kLeft + 256, -1));
}

// 513 pixels over 171 units puts points 3 pixels apart. Marker size 3 draws nothing, while size 2
// does.
TEST_F(ChartDrawing, MarkersOnlyWhereThePointsAreFurtherApartThanTheRadius) {
  Load(1, 172, [](int, int j) { return static_cast<float>(j % 2); });
  state.SetXRange(0, 171);
  state.SetSpan(171);  // X scale 3: points 3 pixels apart
  state.SetXStep(5000);
  const QImage plain = chart.image();
  state.SetMarkerSize(3);
  EXPECT_EQ(chart.image(), plain);
  state.SetMarkerSize(2);
  EXPECT_NE(chart.image(), plain);
}

// Each strip gets its own 0..100 range with a green lower limit at 50 and a blue upper limit at
// 150.
TEST_F(ChartDrawing, LimitLinesLieOnTheirRowsInEachStrip) {
  Load(2, 10, [](int, int) { return 0.0f; });
  for (int i = 0; i < 2; ++i) {
    state.SetSeriesRange(i, 0, 100);
    state.SetLimitLines(i, 50, 150, qRgb(0, 200, 0), qRgb(0, 0, 200), 0, 0);
    state.EnableLimitLines(i, true, true);
  }
  state.SetXStep(5000);
  state.SetStacked(true);
  for (int i = 0; i < 2; ++i) {
    const Box strip = chart.layout().strips[i];
    const int y = static_cast<int>((strip.bottom - 1) - 50 * ((strip.height() - 1) / 100.0));
    // Every 37th pixel along the row of value 50 is sampled.
    for (int x = strip.left; x < strip.right; x += 37) EXPECT_EQ(Pixel(x, y), 0x00C800u) << i;
    EXPECT_FALSE(AnyPixel(strip, [](uint32_t c) { return c == 0x0000C8u; }));  // 150 > max
  }
  // Disabling both limits removes the green line from strip 0.
  state.EnableLimitLines(0, false, false);
  const Box strip = chart.layout().strips[0];
  EXPECT_FALSE(AnyPixel(strip, [](uint32_t c) { return c == 0x00C800u; }));
}

// Eight series with no points: the bar stays hidden, and only the frame, margin and white plot are
// drawn.
TEST_F(ChartDrawing, EmptyChartDrawsFrameAndAxesOnly) {
  state.SetSeriesLayout(8, 0);
  state.SetAxisSeries(0, 0);
  EXPECT_TRUE(chart.scrollBar()->isHidden());
  EXPECT_EQ(Pixel(kLeft - 1, 100), 0x000000u);
  EXPECT_EQ(Pixel(10, 10), kMargin);
  EXPECT_EQ(Pixel(kLeft + 1, kTop + 1), kWhite);
  EXPECT_FALSE(AnyPixel(chart.layout().plot, [](uint32_t c) { return c == 0xFF0000u; }));
}

// Focus turns both frame rings blue. On losing focus the inner ring goes back to black and the
// outer ring to the margin colour.
TEST_F(ChartDrawing, FocusFrameColours) {
  Load(1, 10, [](int, int) { return 0.0f; });
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(&chart, &in);
  EXPECT_EQ(Pixel(kLeft - 1, 100), 0x0000FFu);
  EXPECT_EQ(Pixel(kLeft - 2, 100), 0x0000FFu);
  EXPECT_EQ(Pixel(kRight + 1, kBottom + 1), 0x0000FFu);
  QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(&chart, &out);
  EXPECT_EQ(Pixel(kLeft - 1, 100), 0x000000u);
  EXPECT_EQ(Pixel(kLeft - 2, 100), kMargin);
}

TEST_F(ChartDrawing, ReadoutRowEndsAtThePlotsRightEdge) {
  Load(2, 10, [](int s, int j) { return s * 10.0f + j; });
  state.SetSeriesText(0, std::string("温度"), std::string("℃"));
  state.SetValueDecimals(0, 1);
  // Widths count characters: 18 for the time, 8 per value; only the first 3 entries are passed.
  int widths[9] = {18, 8, 8};
  state.SetReadoutWidths(3, widths);
  state.SetFixedReadoutWidths(true);
  const ReadoutRow row = Readout(state.readoutIndex());
  const Box value1 = row.valueCells[1];
  // Value cell 1 ends on the plot's right edge, 8 × 7 + 4 pixels wide, and its bottom is 4 rows
  // above the plot's top row.
  EXPECT_EQ(value1.right, kRight);
  EXPECT_EQ(value1.width(), 8 * 7 + 4);
  EXPECT_EQ(value1.bottom, kTop - 1 - 4);
  EXPECT_EQ(value1.height(), 14 + 2);
  EXPECT_EQ(row.timeValueCell.width(), 18 * 7 + 4);
  // Each value cell starts on the pixel after its name cell.
  EXPECT_EQ(row.valueCells[0].left, row.nameCells[0].right + 1);
  EXPECT_EQ(Pixel(value1.left + 1, value1.top - 1), 0x000000u);  // outlined
}

// ---- printing --------------------------------------------------------------------

struct PrintCase {
  const char* name;
  int points;
};

class Print : public ChartFixture, public testing::WithParamInterface<PrintCase> {};

// Printing into a 1200 × 800 rectangle with a larger font must leave the screen image and layout
// untouched. A forced redraw shows the state is unchanged too.
TEST_P(Print, LeavesTheScreenChartAsItWas) {
  Load(2, GetParam().points, [](int s, int j) { return s * 20.0f + (j % 7); });
  if (GetParam().points > 0) {
    state.SetXRange(0, GetParam().points - 1);
    state.SetSpan(50);
    state.SetCursorIndex(GetParam().points / 2);
  }
  state.SetAxisSeries(0, 1);  // labels in series 1's colour, not the curve's
  state.SetLimitLines(0, 3, 4, qRgb(0, 200, 0), qRgb(0, 0, 200), 2, 2);
  state.EnableLimitLines(0, true, true);
  const QImage before = chart.image();
  const Box plot = chart.layout().plot;
  const int plotHeight = chart.layout().plotHeight;
  const Box strip = chart.layout().strips[1];

  // The grey fill shows any drawing outside the target rectangle.
  QImage page(1400, 900, QImage::Format_RGB32);
  page.fill(Qt::gray);
  QPainter painter(&page);
  RenderTo(painter, state, QRect(100, 50, 1200, 800), ChartFont{18, 36});
  painter.end();

  EXPECT_EQ(chart.image(), before);
  EXPECT_EQ(chart.layout().plot, plot);
  EXPECT_EQ(chart.layout().plotHeight, plotHeight);
  EXPECT_EQ(chart.layout().strips[1], strip);
  state.SetRedraw(true);
  EXPECT_EQ(chart.image(), before);

  // Print appearance: white margins, a black double frame, the rest of the page untouched.
  EXPECT_EQ(Rgb(page.pixel(105, 55)), kWhite);
  EXPECT_EQ(Rgb(page.pixel(50, 20)), Rgb(QColor(Qt::gray).rgb()));
  // Two rings measure 6 × 18 pixels in from the rectangle's left edge at font size 18.
  const int frameLeft = 100 + 6 * 18;  // margin, then two rings
  EXPECT_EQ(Rgb(page.pixel(frameLeft, 400)), 0x000000u);
  EXPECT_EQ(Rgb(page.pixel(frameLeft + 1, 400)), 0x000000u);
  EXPECT_EQ(Rgb(page.pixel(frameLeft + 2, 400)), kWhite);
  // Scans the page for the red curve, expected only when points exist.
  bool curve = false;
  for (int y = 0; y < page.height() && !curve; ++y)
    for (int x = 0; x < page.width() && !curve; ++x) curve = Rgb(page.pixel(x, y)) == 0xFF0000u;
  EXPECT_EQ(curve, GetParam().points > 0);
}

// The empty case sets no X range, span or cursor.
INSTANTIATE_TEST_SUITE_P(Cases, Print,
                         testing::Values(PrintCase{"empty", 0}, PrintCase{"points", 400}),
                         [](const testing::TestParamInfo<PrintCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quor::test
