// Geometry of the live panel per device type, against figures worked out by hand.
#include "ui/instrument/live_panel_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace quor {
namespace {

TEST(LivePanelLayout, RowsAndHeightPerType) {
  // Rows per device type: only type 6 has six rows, and it alone is taller (238 instead of 139).
  // largeRows holds for types with at most two rows, and the header boxes are the same for every
  // type.
  const std::vector<int> rows = {1, 2, 2, 2, 1, 3, 6, 1, 3, 1, 1, 3};  // types 0..11
  for (DeviceType type = 0; type <= 11; ++type) {
    SCOPED_TRACE(type);
    const LivePanelLayout l = MakeLivePanelLayout(type);
    EXPECT_EQ(static_cast<int>(l.rows.size()), rows[type]);
    EXPECT_EQ(LiveRowCount(type), rows[type]);
    EXPECT_EQ(l.width, 248);
    EXPECT_EQ(l.height, type == 6 ? 238 : 139);
    EXPECT_EQ(l.largeRows, rows[type] <= 2);
    // Every type has at least one row, so the count is zero or more, and each separator sits
    // between two rows.
    EXPECT_EQ(l.separators.size(), l.rows.size() - 1);
    EXPECT_EQ(l.header, (PanelBox{1, 1, 248, 15}));
    EXPECT_EQ(l.headerLine, (PanelBox{0, 17, 249, 18}));
  }
}

// Expected geometry of one row: its band's top and bottom, an optional limit box (nullopt where
// the row has none), and the value and unit boxes as left, top, right, bottom.
struct RowCase {
  int top, bottom;
  std::optional<PanelBox> box;
  PanelBox value, unit;
};

struct LayoutCase {
  DeviceType type;
  std::vector<PanelBox> separators;
  std::vector<RowCase> rows;
};

TEST(LivePanelLayout, RowGeometry) {
  // Type 1's two rows, 22..74 and 83..135, are split by a separator at 77..79. In type 5 the third
  // row has no limit box, so its value starts at x = 1. Type 8's third limit box runs to 139, past
  // the row's bottom of 134. Type 6's last unit starts at 189 instead of 197.
  const std::vector<LayoutCase> cases = {
      {4, {}, {{47, 99, PanelBox{0, 47, 81, 99}, {85, 45, 213, 99}, {221, 49, 248, 101}}}},
      {1,
       {{0, 77, 249, 79}},
       {{22, 74, PanelBox{0, 22, 81, 74}, {85, 20, 213, 74}, {221, 24, 248, 76}},
        {83, 135, PanelBox{0, 83, 81, 135}, {85, 81, 213, 135}, {221, 85, 248, 137}}}},
      {5,
       {{0, 59, 249, 60}, {0, 100, 249, 101}},
       {{20, 58, PanelBox{0, 20, 81, 58}, {85, 16, 189, 58}, {197, 22, 248, 60}},
        {61, 99, PanelBox{0, 61, 81, 99}, {85, 57, 189, 99}, {197, 63, 248, 101}},
        {102, 134, std::nullopt, {1, 92, 189, 134}, {197, 104, 248, 136}}}},
      {8,
       {{0, 59, 249, 60}, {0, 100, 249, 101}},
       {{20, 58, PanelBox{0, 20, 81, 58}, {85, 16, 189, 58}, {197, 22, 248, 60}},
        {61, 99, PanelBox{0, 61, 81, 99}, {85, 57, 189, 99}, {197, 63, 248, 101}},
        {102, 134, PanelBox{0, 102, 81, 139}, {1, 96, 189, 134}, {197, 104, 248, 136}}}},
      {6,
       {{0, 59, 249, 60},
        {0, 100, 249, 101},
        {0, 135, 249, 136},
        {0, 170, 249, 171},
        {0, 205, 249, 206}},
       {{20, 58, PanelBox{0, 20, 81, 58}, {85, 16, 189, 58}, {197, 22, 248, 60}},
        {61, 99, PanelBox{0, 61, 81, 99}, {85, 57, 189, 99}, {197, 63, 248, 101}},
        {102, 134, std::nullopt, {1, 92, 189, 134}, {197, 104, 248, 136}},
        {137, 169, std::nullopt, {1, 127, 189, 169}, {197, 139, 248, 171}},
        {172, 204, std::nullopt, {1, 162, 189, 204}, {197, 174, 248, 206}},
        {207, 239, std::nullopt, {1, 197, 189, 239}, {189, 209, 248, 241}}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.type);
    const LivePanelLayout l = MakeLivePanelLayout(c.type);
    EXPECT_EQ(l.separators, c.separators);
    // ASSERT rather than EXPECT, so the loop below only indexes rows that exist.
    ASSERT_EQ(l.rows.size(), c.rows.size());
    for (size_t r = 0; r < c.rows.size(); ++r) {
      SCOPED_TRACE(r);
      EXPECT_EQ(l.rows[r].top, c.rows[r].top);
      EXPECT_EQ(l.rows[r].bottom, c.rows[r].bottom);
      EXPECT_EQ(l.rows[r].limitBox, c.rows[r].box);
      EXPECT_EQ(l.rows[r].value, c.rows[r].value);
      EXPECT_EQ(l.rows[r].unit, c.rows[r].unit);
    }
  }
}

}  // namespace
}  // namespace quor
