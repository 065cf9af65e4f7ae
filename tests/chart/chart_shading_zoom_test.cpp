// The chart's shading of the stretches beyond the limits, its rectangle zoom and its
// two colour schemes, without a window.
#include <cmath>
#include <limits>
#include <memory>

#include "browser/table_fixture.h"
#include "chart/chart_painter.h"
#include "chart/chart_zoom.h"
#include "chart/data_view_chart.h"
#include "chart/data_view_model.h"
#include "chart_test_support.h"

namespace quor::test {
namespace {

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();  // a record shown as "--"

// A table of temperatures (limits 20..30 °C) and humidities (40..50 %) loaded into
// the data view's chart of 600 × 400 pixels.
class ChartShading : public testing::Test {
 protected:
  void SetUp() override {
    SetUpDataViewChart(state);
    state.setClientSize(600, 400);
  }
  void Load(const std::vector<float>& temps, const std::vector<float>& hums) {
    view.showTable(Share(MakeTempHumTable(1, temps, hums)));
    LoadChartFeed(state, view.chart(), 10);
    ShowWholeRange(state);
  }
  std::vector<std::pair<int, int>> Stretches(int series) const {
    std::vector<std::pair<int, int>> out;
    for (const PointStretch& e : state.series(series).excursions) out.emplace_back(e.first, e.last);
    return out;
  }

  ChartState state;
  TableTexts view;
};

TEST_F(ChartShading, StretchesFollowTheStatisticsRule) {
  struct Case {
    const char* what;
    std::vector<float> temps;
    std::vector<std::pair<int, int>> stretches;  // first point, first point back inside
  };
  const Case cases[] = {
      {"above, then below", {22, 31, 33, 25, 19, 18, 24}, {{1, 3}, {4, 6}}},
      {"open at the end", {22, 25, 31, 33}, {{2, 3}}},
      {"one record open at the end", {22, 25, 31}, {{2, 2}}},
      {"-- neither ends nor starts", {22, 31, kNone, 32, kNone, 25, kNone}, {{1, 5}}},
      {"within the limits", {21, 25, 29}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.temps, std::vector<float>(c.temps.size(), 45));
    EXPECT_EQ(Stretches(0), c.stretches);
    EXPECT_TRUE(Stretches(1).empty());  // humidity within 40..50
    EXPECT_TRUE(Stretches(2).empty());  // the dew point has no limits
  }
  // The humidity below its low limit; a new table replaces the temperature's.
  Load({25, 25, 25}, {45, 39, 45});
  EXPECT_TRUE(Stretches(0).empty());
  EXPECT_EQ(Stretches(1), (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST_F(ChartShading, NoLimitsNoShading) {
  // A type without humidity has no humidity limits: its values are never beyond one.
  SampleTable table = MakeTempHumTable(4, {25, 90, 95}, {});
  view.showTable(Share(std::move(table)));
  LoadChartFeed(state, view.chart(), 10);
  for (int i = 1; i < 8; ++i) EXPECT_TRUE(Stretches(i).empty()) << i;
}

TEST_F(ChartShading, BoxesCoverTheStretchesColumnsInTheirStrip) {
  Load({22, 31, 33, 25, 19, 18, 24, 25, 26, 27, 28, 25}, std::vector<float>(12, 45));
  const ChartGeometry g = ScreenLayout(state);
  const double xScale = XScale(state, g);
  auto column = [&](int point) { return g.plot.left + Trunc((point - state.position()) * xScale); };
  std::vector<Box> boxes = ExcursionBoxes(state, g, 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], (Box{column(1), g.strips[0].top, column(3) + 1, g.strips[0].bottom}));
  EXPECT_EQ(boxes[1], (Box{column(4), g.strips[0].top, column(6) + 1, g.strips[0].bottom}));

  // Stacked, in the series' own strip; scrolled past, none.
  state.SetStacked(true);
  const ChartGeometry stacked = ScreenLayout(state);
  boxes = ExcursionBoxes(state, stacked, 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].top, stacked.strips[0].top);
  EXPECT_EQ(boxes[0].bottom, stacked.strips[0].bottom);
  EXPECT_LT(boxes[0].bottom, stacked.strips[1].top);
  state.SetStacked(false);
  state.SetSpan(3);
  state.scrollBy(7);
  EXPECT_TRUE(ExcursionBoxes(state, ScreenLayout(state), 0).empty());

  // Many short stretches in few columns make few boxes.
  std::vector<float> zigzag;
  for (int i = 0; i < 4000; ++i) zigzag.push_back(i % 2 ? 31 : 25);
  Load(zigzag, std::vector<float>(zigzag.size(), 45));
  EXPECT_EQ(state.series(0).excursions.size(), 2000u);
  EXPECT_LE(ExcursionBoxes(state, ScreenLayout(state), 0).size(), 1u);
}

TEST_F(ChartShading, PaintedBehindTheCurvesOnScreenAndInPrint) {
  Load({22, 22, 31, 33, 33, 33, 25, 25, 25, 25}, std::vector<float>(10, 45));
  const ChartGeometry g = ScreenLayout(state);
  const Box box = ExcursionBoxes(state, g, 0).at(0);
  QImage image;
  DrawChartImage(image, state, false);
  // Inside the stretch, low in the plot where no curve runs: the tint over black.
  const QRgb tinted = image.pixel(box.left + box.width() / 2, box.bottom - 3);
  EXPECT_GT(qRed(tinted), qGreen(tinted) + 40);
  const Box outside = {g.plot.right - 10, g.plot.top, g.plot.right, g.plot.bottom};
  ASSERT_GT(outside.left, box.right);
  EXPECT_EQ(Rgb(image.pixel(outside.left + 2, box.bottom - 3)), 0u);

  // The print form shades the same stretch on its white plot.
  QImage page(1200, 800, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  RenderTo(painter, state, QRect(0, 0, 1200, 800));
  painter.end();
  const ChartGeometry print = PrintLayout(state, {0, 0, 1200, 800}, state.chartFont());
  const Box printed = ExcursionBoxes(state, print, 0).at(0);
  const QRgb printTint = page.pixel(printed.left + printed.width() / 2, printed.bottom - 4);
  EXPECT_EQ(qRed(printTint), 255);
  EXPECT_LT(qGreen(printTint), 255);
}

TEST_F(ChartShading, OverlaidStretchesOfSeveralSeriesAreTintedOnce) {
  // The temperature beyond from point 2, the humidity from point 5 on.
  Load({22, 22, 31, 33, 33, 33, 33, 33, 33, 33}, {45, 45, 45, 45, 45, 39, 39, 39, 39, 39});
  const ChartGeometry g = ScreenLayout(state);
  const Box temp = ExcursionBoxes(state, g, 0).at(0);
  const Box both = ExcursionBoxes(state, g, 1).at(0);
  ASSERT_LT(temp.left, both.left);
  QImage image;
  DrawChartImage(image, state, false);
  const int y = g.plot.bottom - 20;  // below every curve and line
  EXPECT_EQ(Rgb(image.pixel(both.left + both.width() / 2, y)),
            Rgb(image.pixel(temp.left + (both.left - temp.left) / 2, y)));
  const QRgb tinted = image.pixel(both.left + both.width() / 2, y);
  EXPECT_GT(qRed(tinted), qGreen(tinted) + 30);
}

// ---- the rectangle zoom -----------------------------------------------------------

class RectangleZoom : public ChartShading {
 protected:
  void SetUp() override {
    ChartShading::SetUp();
    std::vector<float> temps, hums;
    for (int i = 0; i < 200; ++i) {
      temps.push_back(20 + i % 10);
      hums.push_back(40 + i % 20);
    }
    Load(temps, hums);
    g = ScreenLayout(state);
  }
  ChartGeometry g;
};

TEST_F(RectangleZoom, ARectangleBecomesTheViewAndEscapeTakesItBack) {
  const ChartView before = state.view();
  const double xScale = XScale(state, g);
  const int x1 = g.plot.left + 100, x2 = g.plot.left + 300;
  const Box& strip = g.strips[0];
  const int y1 = strip.top + 50, y2 = strip.top + 150;
  ASSERT_TRUE(ZoomToBox(state, g, x2, y2, x1, y1));  // dragged up and left: the same box
  EXPECT_EQ(state.zoomDepth(), 1);
  EXPECT_EQ(state.position(), static_cast<int>(std::floor(100 / xScale)));
  EXPECT_NEAR(state.span(), 199 / xScale, 1);
  // Each overlaid series shows the values between the box's rows, out to whole steps of
  // 1, 2 or 5 times a power of ten, about as many as before.
  for (int i : {0, 1}) {
    const TrendSeries& s = state.series(i);
    const double scale = (strip.height() - 1) / (before.max[i] - before.min[i]);
    const double high = before.min[i] + (strip.bottom - 1 - y1) / scale;
    const double low = before.min[i] + (strip.bottom - 1 - (y2 - 1)) / scale;
    EXPECT_LE(s.min, low) << i;
    EXPECT_GT(s.min, low - s.step) << i;
    EXPECT_GE(s.max, high) << i;
    EXPECT_LT(s.max, high + s.step) << i;
    const double mantissa = s.step / std::pow(10.0, std::floor(std::log10(s.step)));
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-4 || std::abs(mantissa - 2) < 1e-4 ||
                std::abs(mantissa - 5) < 1e-4)
        << s.step;
    const double divisions = (before.max[i] - before.min[i]) / before.step[i];
    EXPECT_GE((high - low) / s.step, divisions / 5 - 1) << i;
    EXPECT_LE((high - low) / s.step, divisions) << i;
  }

  // A second zoom stacks; going back shows each earlier view in turn.
  const ChartView first = state.view();
  ASSERT_TRUE(ZoomToBox(state, ScreenLayout(state), x1, y1, x1 + 50, y1 + 50));
  EXPECT_EQ(state.zoomDepth(), 2);
  EXPECT_TRUE(state.popZoom());
  EXPECT_EQ(state.span(), first.span);
  EXPECT_EQ(state.position(), first.position);
  EXPECT_TRUE(state.popZoom());
  EXPECT_EQ(state.span(), before.span);
  EXPECT_EQ(state.position(), before.position);
  EXPECT_EQ(state.xStep(), before.xStep);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(state.series(i).min, before.min[i]);
    EXPECT_EQ(state.series(i).max, before.max[i]);
    EXPECT_EQ(state.series(i).step, before.step[i]);
  }
  EXPECT_FALSE(state.popZoom());
}

TEST_F(RectangleZoom, ClicksAndDragsOutsideThePlotDoNotZoom) {
  const ChartView before = state.view();
  const int x = g.plot.left + 40, y = g.plot.top + 40;
  EXPECT_FALSE(ZoomToBox(state, g, x, y, x, y));                           // a click
  EXPECT_FALSE(ZoomToBox(state, g, x, y, x + 200, y + kMinZoomDrag - 1));  // too flat
  EXPECT_FALSE(ZoomToBox(state, g, 0, 0, g.plot.left, g.plot.top));        // in the margin
  EXPECT_EQ(state.zoomDepth(), 0);
  EXPECT_EQ(state.span(), before.span);
}

TEST_F(RectangleZoom, StackedZoomsTheStripItStartsIn) {
  state.SetStacked(true);
  g = ScreenLayout(state);
  const ChartView before = state.view();
  const Box& strip = g.strips[1];
  // Dragged from the humidity's strip down past its bottom: cut at the strip.
  ASSERT_TRUE(ZoomToBox(state, g, g.plot.left + 10, strip.top + strip.height() / 2,
                        g.plot.left + 200, g.plot.bottom + 50));
  EXPECT_EQ(state.series(0).min, before.min[0]);
  EXPECT_EQ(state.series(0).max, before.max[0]);
  EXPECT_LT(state.series(1).max, before.max[1]);
  EXPECT_LE(state.series(1).min, before.min[1]);  // out to the strip's bottom row
}

TEST_F(RectangleZoom, NewRecordsAndFixedStepsForgetTheZooms) {
  ASSERT_TRUE(
      ZoomToBox(state, g, g.plot.left + 10, g.plot.top + 10, g.plot.left + 90, g.plot.top + 90));
  Load({25, 26}, {45, 45});
  EXPECT_EQ(state.zoomDepth(), 0);

  DataViewModel model;
  model.showTable(
      Share(MakeTempHumTable(1, std::vector<float>(50, 25), std::vector<float>(50, 45))),
      "/data/a.QuorRec");
  model.loadChart(true);
  model.chart().setClientSize(600, 400);
  const ChartGeometry geometry = ScreenLayout(model.chart());
  ASSERT_TRUE(ZoomToBox(model.chart(), geometry, geometry.plot.left + 10, geometry.plot.top + 10,
                        geometry.plot.left + 90, geometry.plot.top + 90));
  model.zoomX(DataViewModel::kFitAllZoom);
  EXPECT_EQ(model.chart().zoomDepth(), 0);
}

// ---- the colour schemes -------------------------------------------------------------

TEST(ChartScheme, TheWhitePlotChangesTheScreenAndThePrint) {
  DataViewModel model;
  model.showTable(Share(MakeTempHumTable(1, {22, 31, 25, 24}, {45, 46, 47, 48})),
                  "/data/a.QuorRec");
  model.loadChart(true);
  ChartState& chart = model.chart();
  chart.setClientSize(600, 400);
  EXPECT_FALSE(model.lightChart());
  const ChartPalette& dark = PaletteOf(ChartScheme::Dark);
  const ChartPalette& light = PaletteOf(ChartScheme::Light);
  QImage image;
  DrawChartImage(image, chart, false);
  const ChartGeometry g = ScreenLayout(chart);
  const QPoint corner(g.plot.right - 2, g.plot.top + 2);
  EXPECT_EQ(Rgb(image.pixel(corner)), Rgb(dark.plot));

  model.setLightChart(true);
  EXPECT_TRUE(model.lightChart());
  EXPECT_EQ(Rgb(chart.plotBackground()), Rgb(qRgb(255, 255, 255)));
  EXPECT_EQ(Rgb(chart.series(1).colour), Rgb(light.series[1]));
  DrawChartImage(image, chart, false);
  EXPECT_EQ(Rgb(image.pixel(corner)), Rgb(light.plot));
  // A new load keeps the scheme.
  model.loadChart(false);
  EXPECT_EQ(Rgb(chart.plotBackground()), Rgb(light.plot));

  // Print draws the curves in the scheme's colours: the humidity's light orange, not the
  // black plot's.
  auto printed = [&chart] {
    QImage page(1200, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    RenderTo(painter, chart, QRect(0, 0, 1200, 800));
    return page;
  };
  auto has = [](const QImage& page, QRgb colour) {
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (Rgb(page.pixel(x, y)) == Rgb(colour)) return true;
    return false;
  };
  QImage page = printed();
  EXPECT_TRUE(has(page, light.series[1]));
  EXPECT_FALSE(has(page, dark.series[1]));
  model.setLightChart(false);
  page = printed();
  EXPECT_TRUE(has(page, dark.series[1]));
  EXPECT_FALSE(has(page, light.series[1]));
}

TEST(ChartScheme, LimitLinesTooBrightForWhiteAreDarkened) {
  const ChartPalette& light = PaletteOf(ChartScheme::Light);
  const QRgb yellow = qRgb(250, 200, 20);
  EXPECT_EQ(LimitLineColour(PaletteOf(ChartScheme::Dark), yellow), yellow);
  const QRgb darker = LimitLineColour(light, yellow);
  EXPECT_LT(qRed(darker), 250);
  EXPECT_GT(qRed(darker), qGreen(darker));  // the same hue
  const QRgb dark = qRgb(128, 120, 20);
  EXPECT_EQ(LimitLineColour(light, dark), dark);
}

}  // namespace
}  // namespace quor::test
