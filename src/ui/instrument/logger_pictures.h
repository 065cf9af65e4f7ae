// The logger pictures behind the live panel and the tile of the panel area: our own
// drawings, shipped as SVG resources and rendered once.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

#include "model/device_types.h"

namespace quor {

// Top left of the display window in both logger pictures; the window is as wide as
// the panel surface and at least as high.
inline constexpr QPoint kDisplayWindowOrigin{24, 31};
// Colour of the display window, also the colour of inverted (alarm) texts.
inline constexpr QRgb kDisplayWindowColour = 0xFFA1D402;  // red 161, green 212, blue 2

// 300 × 300 for type 6, 300 × 197 for every other type.
const QImage& LoggerPicture(DeviceType type);
// 30 × 38, repeating seamlessly.
const QImage& BackgroundTile();

}  // namespace quor
