// Geometry of the live panel surface per device type: rows, separators, limit boxes,
// value and unit rectangles. Pure arithmetic, no pixels.
#pragma once

#include <optional>
#include <vector>

#include "model/device_types.h"

namespace quor {

// A rectangle of the panel surface; right and bottom are exclusive.
struct PanelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PanelBox&) const = default;
};

struct PanelRowLayout {
  int top = 0;
  int bottom = 0;
  std::optional<PanelBox> limitBox;  // rows 0 and 1; row 2 of types 8 and 11
  PanelBox value;                    // value text, right-aligned from the top
  PanelBox unit;                     // unit label, right-aligned at the bottom
};

struct LivePanelLayout {
  int width = 0;
  int height = 0;
  bool largeRows = false;            // 1 or 2 rows: the larger limit and value fonts
  PanelBox header;                   // clock at its left, record count at its right
  PanelBox headerLine;               // outlined
  std::vector<PanelBox> separators;  // outlined, between the rows
  std::vector<PanelRowLayout> rows;
};

inline constexpr int kLivePanelWidth = 248;

int LivePanelHeight(DeviceType type);  // 238 for type 6, 139 otherwise
LivePanelLayout MakeLivePanelLayout(DeviceType type);

}  // namespace quor
