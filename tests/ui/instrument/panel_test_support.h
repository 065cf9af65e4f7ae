// Fixed readings per device type and pixel probes for the live panel tests.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "browser/tz_guard.h"
#include "model/live_block.h"
#include "ui/instrument/live_panel.h"
#include "ui/instrument/logger_pictures.h"
#include "ui/instrument/test_ctrl.h"

namespace quor::test {

inline constexpr uint32_t kWindow = kDisplayWindowColour & 0xFFFFFFu;
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kPausedInk = 0x3C503C;   // connected, auto refresh off
inline constexpr uint32_t kOfflineInk = 0x64783C;  // no logger connected

inline LiveBlock BlockWith(std::initializer_list<std::pair<size_t, uint16_t>> words) {
  LiveBlock b;
  b.setU32(live::kClock, 1'800'000'000);
  for (const auto& [offset, value] : words) b.setU16(offset, value);
  return b;
}

// Temperature 23.5 °C within -10..30, humidity 45.6 % within 20..80, 123 records.
inline LiveBlock ClimateReading() {
  return BlockWith({{live::kCount, 123},
                    {live::kTemperature, 635},
                    {live::kLowLimit, 300},
                    {live::kHighLimit, 700},
                    {live::kHumidity, 456},
                    {live::kLowHumLimit, 200},
                    {live::kHighHumLimit, 800}});
}

class LivePanelFixture : public testing::Test {
 protected:
  const QImage& Draw(const LiveBlock& block, DeviceType type, PanelInk ink = {true, true}) {
    panel.Draw(FormatLiveTexts(block, type), type, ink, ctrl.fonts());
    return panel.surface();
  }

  uint32_t Pixel(int x, int y) const { return panel.surface().pixel(x, y) & 0xFFFFFFu; }

  // The box within the surface.
  PanelBox Clipped(PanelBox b) const {
    b.right = std::min(b.right, panel.surface().width());
    b.bottom = std::min(b.bottom, panel.surface().height());
    return b;
  }

  // Whether every pixel of the box (right and bottom exclusive, clipped to the
  // surface) has the colour.
  bool All(PanelBox b, uint32_t colour) const {
    b = Clipped(b);
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x)
        if (Pixel(x, y) != colour) return false;
    return true;
  }

  // Bounding box of the pixels in `b` that differ from the display window colour;
  // an empty box when there are none.
  PanelBox Marks(PanelBox b) const {
    b = Clipped(b);
    PanelBox m{b.right, b.bottom, b.left, b.top};
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x)
        if (Pixel(x, y) != kWindow) {
          m.left = std::min(m.left, x);
          m.top = std::min(m.top, y);
          m.right = std::max(m.right, x + 1);
          m.bottom = std::max(m.bottom, y + 1);
        }
    return m.right > m.left ? m : PanelBox{};
  }

  TzGuard tz{"Asia/Shanghai"};
  CTestCtrl ctrl;
  LivePanel panel;
};

}  // namespace quor::test
