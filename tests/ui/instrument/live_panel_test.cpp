// The live panel's pixels: outlines, separators and inverted limits exactly where the
// geometry puts them; texts, whose look depends on the installed face, within a few
// pixels of their rectangles.
#include <QFontInfo>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "panel_test_support.h"

namespace quor::test {
namespace {

// Fixed readings for the types the tests draw: climate readings, plus for type 6
// 1013.2 hPa, 12.35 kPa (123.5 hPa), 65.5 dB and -25 l/s; for type 7 65.5 dB within
// 30..70, slow, A-weighted; for type 8 1200 ppm carbon dioxide over a 1000 ppm limit.
LiveBlock Reading(DeviceType type) {
  LiveBlock b = ClimateReading();
  if (type == 6) {
    b.setU8(live::kUnitByte, 0x70);  // hPa, l/s
    b.setU16(live::kGas, 10132);
    b.setU16(live::kDiffPressure, 1235);
    b.setU16(live::kWord27, 655);
    b.setU16(live::kWord29, static_cast<uint16_t>(-25));
  } else if (type == 7) {
    b.setU16(live::kTemperature, 655);
    b.setU16(live::kLowHumLimit, 0x0001);
  } else if (type == 8) {
    b.setU16(live::kGas, 1200);
    b.setU16(live::kWord27, 1000);
  }
  return b;
}

TEST_F(LivePanelFixture, SurfaceIsRemadeWhenTheTypeHeightChanges) {
  EXPECT_TRUE(panel.Resize(6));
  EXPECT_EQ(panel.surface().size(), QSize(248, 238));
  EXPECT_FALSE(panel.Resize(6));
  EXPECT_TRUE(panel.Resize(1));
  EXPECT_EQ(panel.surface().size(), QSize(248, 139));
  EXPECT_FALSE(panel.Resize(8));  // same height, another layout
  EXPECT_EQ(panel.layout().rows.size(), 3u);
  // A new surface shows the empty display window.
  EXPECT_TRUE(All({0, 0, 248, 139}, kWindow));

  Draw(Reading(6), 6);
  EXPECT_EQ(panel.surface().size(), QSize(248, 238));
  Draw(Reading(1), 1);
  EXPECT_EQ(panel.surface().size(), QSize(248, 139));
}

TEST_F(LivePanelFixture, PicturesFrameTheDisplayWindow) {
  for (const DeviceType type : {1, 6}) {
    SCOPED_TRACE(type);
    const QImage& picture = LoggerPicture(type);
    const int height = LivePanelHeight(type);
    EXPECT_EQ(picture.size(), type == 6 ? QSize(300, 300) : QSize(300, 197));
    const auto at = [&](int x, int y) { return picture.pixel(x, y); };
    for (const QPoint corner :
         {QPoint(24, 31), QPoint(271, 31), QPoint(24, 30 + height), QPoint(271, 30 + height)})
      EXPECT_EQ(at(corner.x(), corner.y()), kDisplayWindowColour);
    // Just outside the window: the dark bezel.
    for (const QPoint out :
         {QPoint(23, 31), QPoint(24, 30), QPoint(272, 31), QPoint(24, 31 + height)}) {
      EXPECT_EQ(qAlpha(at(out.x(), out.y())), 255);
      EXPECT_LT(qGray(at(out.x(), out.y())), 130);
    }
  }
  EXPECT_EQ(BackgroundTile().size(), QSize(30, 38));
}

TEST_F(LivePanelFixture, FontsStandInWithTheStatedCells) {
  const PanelFonts& f = ctrl.fonts();
  const struct {
    const PanelFont* font;
    int height, width;
  } cases[] = {{&f.header, 14, 7},    {&f.limits, 18, 9}, {&f.largeValue, 60, 20},
               {&f.mainUnit, 36, 14}, {&f.unit, 24, 10},  {&f.value, 50, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    EXPECT_TRUE(QFontInfo(c.font->font).fixedPitch());
    EXPECT_EQ(c.font->ascent + c.font->descent, c.height);
    EXPECT_NEAR(c.font->metrics.horizontalAdvance(QStringLiteral("0123456789")), 10 * c.width, 10);
    // Digits as tall as Courier New's in the same cell, about half the cell.
    EXPECT_NEAR(c.font->metrics.tightBoundingRect(QStringLiteral("0")).height(), c.height / 2, 2);
  }
}

// Outlines, separators and the gaps between the texts' rectangles, pixel for pixel.
TEST_F(LivePanelFixture, GeometryIsExact) {
  for (const DeviceType type : {1, 6, 7, 8}) {
    SCOPED_TRACE(type);
    Draw(Reading(type), type);
    const LivePanelLayout& l = panel.layout();
    EXPECT_TRUE(All(l.headerLine, kBlack));
    EXPECT_TRUE(All({0, l.headerLine.top - 1, l.width, l.headerLine.top}, kWindow));
    for (const PanelBox& s : l.separators) {
      EXPECT_TRUE(All(s, kBlack));
      EXPECT_TRUE(All({0, s.top - 1, 85, s.top}, kWindow));
    }
    for (const PanelRowLayout& row : l.rows) {
      // Nothing between the value's rectangle and the unit's.
      EXPECT_TRUE(All({row.value.right, row.top, row.unit.left, row.bottom}, kWindow));
      if (!row.limitBox) {
        EXPECT_TRUE(All({0, row.top, 1, row.bottom}, kWindow));
        continue;
      }
      const PanelBox& b = *row.limitBox;
      const int mid = (b.top + b.bottom) / 2;
      EXPECT_TRUE(All({0, b.top, 81, b.top + 1}, kBlack));        // top
      EXPECT_TRUE(All({0, mid - 1, 81, mid}, kBlack));            // middle
      EXPECT_TRUE(All({0, b.bottom - 1, 81, b.bottom}, kBlack));  // bottom
      EXPECT_TRUE(All({0, b.top, 1, b.bottom}, kBlack));          // left
      EXPECT_TRUE(All({18, b.top, 19, b.bottom}, kBlack));        // between letter and limit
      EXPECT_TRUE(All({80, b.top, 81, b.bottom}, kBlack));        // right
      EXPECT_TRUE(All({81, b.top, 85, b.bottom}, kWindow));       // beside the box
      EXPECT_TRUE(All({1, mid - 3, 18, mid - 1}, kWindow));       // under the letter
      EXPECT_TRUE(All({1, mid, 18, mid + 1}, kWindow));           // over the "H"
      EXPECT_TRUE(All({19, b.top + 1, 80, b.top + 2}, kWindow));  // over the low limit
    }
  }
}

TEST_F(LivePanelFixture, GasBoxNamesTheGasInAnEmptyCell) {
  Draw(Reading(8), 8);
  const PanelBox& box = *panel.layout().rows[2].limitBox;    // (0, 102, 81, 139)
  EXPECT_TRUE(All({1, box.top + 1, 18, 119}, kWindow));      // the empty left cell
  EXPECT_NE(Marks({19, box.top + 1, 80, 119}), PanelBox{});  // "CO2"
  EXPECT_NE(Marks({1, 121, 18, 138}), PanelBox{});           // "H"
}

// The cell of an alarmed limit is filled with the ink and its text is in the window colour.
TEST_F(LivePanelFixture, AlarmInvertsTheLimitCell) {
  struct Case {
    DeviceType type;
    int row;
    std::vector<std::pair<size_t, uint16_t>> words;
    bool lowAlarm, highAlarm;
  };
  const std::vector<Case> cases = {
      {1, 0, {{live::kTemperature, 710}}, false, true},  // 31.0 °C over 30
      {1, 0, {{live::kTemperature, 300}}, true, false},  // -10.0 °C at the low limit
      {1, 1, {{live::kHumidity, 150}}, true, false},     // 15 % under 20
      {1, 1, {}, false, false},
      {6, 0, {{live::kTemperature, 710}}, false, true},
      {7, 0, {{live::kTemperature, 250}}, true, false},  // 25 dB under 30
      {8, 2, {}, false, true},                           // 1200 ppm over 1000
      {8, 2, {{live::kGas, 1000}}, false, false},        // at the limit: no alarm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " row " << c.row);
    LiveBlock b = Reading(c.type);
    for (const auto& [offset, value] : c.words) b.setU16(offset, value);
    Draw(b, c.type);
    const PanelBox box = *panel.layout().rows[c.row].limitBox;
    const int mid = (box.top + box.bottom) / 2;
    const int bottom = std::min(box.bottom, panel.layout().height);
    const PanelBox lowEdge{19, box.top + 1, 80, box.top + 2};
    const PanelBox highEdge{19, mid, 80, mid + 1};
    const PanelBox highFoot{19, bottom - 2, 80, bottom - 1};
    EXPECT_TRUE(All(lowEdge, c.lowAlarm ? kBlack : kWindow));
    EXPECT_TRUE(All(highEdge, c.highAlarm ? kBlack : kWindow));
    EXPECT_TRUE(All(highFoot, c.highAlarm ? kBlack : kWindow));
    // An alarmed limit's text is light in a dark cell, any other dark on the light window.
    const PanelBox highText{19, mid + 2, 80, bottom - 2};
    int light = 0;
    for (int y = highText.top; y < highText.bottom; ++y)
      for (int x = highText.left; x < highText.right; ++x) light += qGreen(Pixel(x, y)) > 128;
    const int area = (highText.right - highText.left) * (highText.bottom - highText.top);
    if (c.highAlarm) {
      EXPECT_GT(light, 10);
      EXPECT_LT(light, area / 2);
    } else {
      EXPECT_GT(light, area / 2);
      EXPECT_LT(light, area - 10);
    }
  }
}

TEST_F(LivePanelFixture, InkFollowsTheConnectionState) {
  const struct {
    PanelInk ink;
    uint32_t colour;
  } cases[] = {{{true, true}, kBlack},
               {{true, false}, kPausedInk},
               {{false, true}, kOfflineInk},
               {{false, false}, kOfflineInk}};
  LiveBlock b = Reading(1);
  b.setU16(live::kTemperature, 710);  // high alarm
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    Draw(b, 1, c.ink);
    EXPECT_EQ(Pixel(100, 17), c.colour);  // header line
    EXPECT_EQ(Pixel(0, 40), c.colour);    // limit box
    EXPECT_EQ(Pixel(40, 72), c.colour);   // alarm fill
    // The value's darkest pixel is the ink.
    uint32_t darkest = kWindow;
    for (int y = 22; y < 74; ++y)
      for (int x = 85; x < 213; ++x)
        if (qGray(Pixel(x, y)) < qGray(darkest)) darkest = Pixel(x, y);
    EXPECT_EQ(darkest, c.colour);
  }
}

// Value texts end at their rectangle's right edge, as wide as their characters, with
// the digits' top and baseline where Courier New puts them in the cell.
TEST_F(LivePanelFixture, ValuesAreRightAlignedInTheirRectangles) {
  const struct {
    DeviceType type;
    std::vector<int> lengths;  // characters of each row's value
  } cases[] = {{1, {4, 4}}, {6, {4, 4, 6, 5, 4, 3}}, {7, {4}}, {8, {4, 4, 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Draw(Reading(c.type), c.type);
    const LivePanelLayout& l = panel.layout();
    const PanelFont& font = l.largeRows ? ctrl.fonts().largeValue : ctrl.fonts().value;
    const int charWidth = l.largeRows ? 20 : 16;
    const int cell = font.ascent + font.descent;
    for (size_t r = 0; r < l.rows.size(); ++r) {
      SCOPED_TRACE(r);
      const PanelBox& v = l.rows[r].value;
      const PanelBox m = Marks({std::max(v.left, 82), l.rows[r].top, v.right, v.bottom});
      EXPECT_LE(m.right, v.right);
      EXPECT_GE(m.right, v.right - 5);
      EXPECT_NEAR(m.left, v.right - c.lengths[r] * charWidth, 6);
      EXPECT_NEAR(m.bottom, v.top + font.ascent, 2);  // baseline
      EXPECT_NEAR(m.top, std::max(l.rows[r].top, v.top + font.ascent - cell / 2), 3);
    }
  }
}

TEST_F(LivePanelFixture, UnitsSitAtTheBottomRight) {
  for (const DeviceType type : {1, 6, 7, 8}) {
    SCOPED_TRACE(type);
    Draw(Reading(type), type);
    const LivePanelLayout& l = panel.layout();
    for (size_t r = 0; r < l.rows.size(); ++r) {
      SCOPED_TRACE(r);
      const PanelBox& u = l.rows[r].unit;
      const PanelFont& font = r == 0 ? ctrl.fonts().mainUnit : ctrl.fonts().unit;
      // Above the next separator, which crosses the unit's rectangle.
      const PanelBox m =
          Marks({u.left, u.bottom - font.ascent - font.descent, u.right, l.rows[r].bottom + 1});
      ASSERT_NE(m, PanelBox{});
      EXPECT_GE(m.right, 243);
      EXPECT_NEAR(m.bottom, std::min(u.bottom - font.descent, l.height), 3);
    }
  }
}

TEST_F(LivePanelFixture, HeaderShowsClockAndRecordCount) {
  const auto clockEnd = [&] { return Marks({1, 1, 160, 15}).right; };
  const auto countStart = [&] { return Marks({160, 1, 248, 15}).left; };
  LiveBlock b = Reading(1);
  b.setU16(live::kWord29, 3);  // the wrap count of type 2
  Draw(b, 1);
  const int clock = clockEnd();
  EXPECT_NEAR(clock, 1 + 19 * 7, 3);          // "2027-01-15 16:00:00"
  EXPECT_NEAR(countStart(), 248 - 7 * 7, 3);  // "Rec:123"

  Draw(b, 2);
  EXPECT_NEAR(clockEnd(), clock, 1);
  EXPECT_NEAR(countStart(), 248 - 5 * 7, 3);  // "3:123", no "Rec:"
  b.setU8(live::kExternalProbe, 1);
  Draw(b, 2);
  EXPECT_NEAR(clockEnd(), clock + 4 * 7, 3);  // " EXT" after the clock
  Draw(b, 1);                                 // only type 2 has the probe
  EXPECT_NEAR(clockEnd(), clock, 1);
}

TEST_F(LivePanelFixture, SoundLevelMeterShowsSpeedAndWeighting) {
  LiveBlock b = Reading(7);
  const auto region = [&](const PanelBox& box) {
    return panel.surface().copy(box.left, box.top, box.right - box.left, box.bottom - box.top);
  };
  const PanelBox speed{2, 20, 40, 34};
  const PanelBox weighting{236, 20, 248, 34};
  Draw(b, 7);
  EXPECT_NE(Marks(speed), PanelBox{});
  EXPECT_NE(Marks(weighting), PanelBox{});
  const QImage slowA = region(speed), weightA = region(weighting);
  b.setU16(live::kLowHumLimit, 0x0100);  // fast, C-weighted
  Draw(b, 7);
  EXPECT_NE(region(speed), slowA);
  EXPECT_NE(region(weighting), weightA);
  Draw(b, 1);  // other types have neither
  EXPECT_EQ(Marks({2, 19, 40, 21}), PanelBox{});
}

TEST_F(LivePanelFixture, SurfaceGoesAtThePictureWindowInTheArea) {
  const QRect area(10, 5, 400, 300);
  for (const DeviceType type : {1, 6}) {
    SCOPED_TRACE(type);
    const QPoint origin = LivePanel::SurfaceOrigin(area, type);
    EXPECT_EQ(origin, QPoint(10 + 50 + 24, 5 + 30));
    QImage view(420, 320, QImage::Format_RGB32);
    view.fill(Qt::white);
    QPainter painter(&view);
    LivePanel::PaintBackground(painter, area, type);
    painter.end();
    EXPECT_EQ(view.pixel(origin), kDisplayWindowColour);
    EXPECT_EQ(view.pixel(origin + QPoint(247, LivePanelHeight(type) - 1)), kDisplayWindowColour);
    EXPECT_NE(view.pixel(origin - QPoint(1, 0)), kDisplayWindowColour);
    // The tile repeats from the area's corner; outside the area nothing is painted.
    const QImage& tile = BackgroundTile();
    for (const QPoint p : {QPoint(10, 5), QPoint(41, 305 - 1), QPoint(409, 304), QPoint(12, 100)})
      EXPECT_EQ(view.pixel(p), tile.pixel((p.x() - 10) % 30, (p.y() - 5) % 38));
    EXPECT_EQ(view.pixel(9, 5), qRgb(255, 255, 255));
    EXPECT_EQ(view.pixel(10, 305), qRgb(255, 255, 255));
  }
}

}  // namespace
}  // namespace quor::test
