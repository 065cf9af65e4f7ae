// Legend rows per device type and their painting.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/data_view/legend.h"

namespace quor {
namespace {

// Eight channel names handed to LegendRows; channel rows and alarm rows take their texts from
// these entries, so editing one changes what the text checks below expect.
const std::array<std::string, 8> kNames = {"温度", "湿度", "露点", "气压",
                                           "差压", "噪声", "流量", "CO2"};

// Reduces rows to their index fields, so a case compares only which rows appear and in what order.
std::vector<int> Indices(const std::vector<LegendRow>& rows) {
  std::vector<int> indices;
  for (const LegendRow& row : rows) indices.push_back(row.index);
  return indices;
}

TEST(LegendRows, FollowTheChannelsOfEachDeviceType) {
  struct Case {
    DeviceType type;
    std::vector<int> rows;
  };
  // Types 0 and 12 yield no rows, and several types share a list (1 to 3; 4 and 10; 7 and 9; 8 and
  // 11); in every list the indices ascend.
  const Case cases[] = {
      {0, {}},
      {1, {0, 1, 2, 8, 9, 10, 11}},
      {2, {0, 1, 2, 8, 9, 10, 11}},
      {3, {0, 1, 2, 8, 9, 10, 11}},
      {4, {0, 8, 9}},
      {5, {0, 1, 2, 3, 8, 9, 10, 11}},
      {6, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}},
      {7, {5, 12, 13}},
      {8, {0, 1, 2, 7, 8, 9, 10, 11, 14}},
      {9, {5, 12, 13}},
      {10, {0, 8, 9}},
      {11, {0, 1, 2, 7, 8, 9, 10, 11, 14}},
      {12, {}},
  };
  for (const Case& c : cases) {
    // Labels any failure with the device type of the case.
    SCOPED_TRACE(c.type);
    EXPECT_EQ(Indices(LegendRows(c.type, kNames)), c.rows);
  }
}

TEST(LegendRows, TextsColoursAndPens) {
  std::array<std::string, 8> names = kNames;
  names[7] = "甲醛";
  // Type 11's indices are {0, 1, 2, 7, 8, 9, 10, 11, 14}, so rows[3] is channel 7 and shows
  // names[7], and the last row, index 14, is names[7] followed by a fixed suffix; replacing
  // names[7] therefore changes both.
  const std::vector<LegendRow> rows = LegendRows(11, names);
  EXPECT_EQ(rows[3].text, "甲醛");
  EXPECT_EQ(rows.back().text, "甲醛报警");
  EXPECT_EQ(rows.back().colour, QColor(220, 120, 100));
  EXPECT_EQ(rows.back().pen, Qt::DashLine);
  EXPECT_EQ(LegendRows(8, kNames).back().text, "CO2报警");

  // Type 7's indices are {5, 12, 13}, so sound[0] is channel 5 and shows kNames[5].
  const std::vector<LegendRow> sound = LegendRows(7, kNames);
  EXPECT_EQ(sound[0].text, "噪声");
  EXPECT_EQ(sound[1].text, "低噪报警");
  EXPECT_EQ(sound[2].pen, Qt::DashDotDotLine);
  EXPECT_EQ(sound[2].colour, QColor(220, 20, 100));

  // Type 1's rows are {0, 1, 2, 8, 9, 10, 11}: temp[3] is index 8 and temp[5] is index 10.
  const std::vector<LegendRow> temp = LegendRows(1, kNames);
  EXPECT_EQ(temp[3].text, "低温报警");
  EXPECT_EQ(temp[3].pen, Qt::DotLine);
  EXPECT_EQ(temp[5].text, "低湿报警");
  EXPECT_EQ(temp[5].pen, Qt::DashLine);
}

TEST(LegendHeight, IsRowsTimesPitchPlusFour) {
  // Rows times pitch plus four: 7 × 18 + 4 = 130; with zero rows only the 4 remains.
  EXPECT_EQ(LegendHeight(7, 18), 130);
  EXPECT_EQ(LegendHeight(0, 18), 4);
}

TEST(PaintLegend, FillsRowsAlternatelyIndentsChannelRowsAndDrawsSampleLines) {
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  const LegendGeometry geometry{QRect(-1, -1, 202, 102), 2, 20, 16};
  // Type 4 gives indices 0, 8 and 9: one channel row followed by two alarm rows.
  const std::vector<LegendRow> rows = LegendRows(4, kNames);  // 温度, 低温报警, 高温报警
  QPainter painter(&image);
  QFont font;
  font.setPixelSize(14);
  PaintLegend(painter, geometry, rows, font);
  painter.end();

  // Rows run from x = 3 to 197; the channel row starts 16 + 2 further right.
  const int rowTop[] = {2, 22, 42};
  // x = 5 lies left of the channel row's indent (3 + 18 = 21), so the image's white shows; x = 22
  // is inside the grey fill.
  EXPECT_EQ(image.pixelColor(5, rowTop[0] + 1), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(22, rowTop[0] + 1), QColor(220, 220, 220));
  // The second and third rows get 200 and 220, which shows the fill alternating row by row.
  EXPECT_EQ(image.pixelColor(5, rowTop[1] + 1), QColor(200, 200, 200));
  EXPECT_EQ(image.pixelColor(5, rowTop[2] + 1), QColor(220, 220, 220));
  // Sample lines end two pixels inside the row, at its middle, in the row colour.
  EXPECT_EQ(image.pixelColor(194, rowTop[0] + 10), QColor(25, 28, 150));
  // x = 196 is past the sample line's end but still inside the row, which runs to 197, so only the
  // row fill shows there.
  EXPECT_EQ(image.pixelColor(196, rowTop[0] + 10), QColor(220, 220, 220));
  // Dotted: some pixels of the alarm row's line are the row colour, some are not.
  int onPixels = 0;
  // Counts row-coloured pixels along the middle of the second row over 40 columns; the bounds 5
  // and 35 fail both for a solid line and for no line at all.
  for (int x = 150; x < 190; ++x)
    onPixels += image.pixelColor(x, rowTop[1] + 10) == QColor(128, 120, 20);
  EXPECT_GT(onPixels, 5);
  EXPECT_LT(onPixels, 35);
}

}  // namespace
}  // namespace quor
