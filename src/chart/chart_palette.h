// The trend chart's colours in its two schemes: the black plot the data view has always
// had, and the white plot of the "白底" setting, whose colours read on white. Screen,
// print and quorctl plot take their colours from here.
#pragma once

#include <QRgb>
#include <array>

namespace quor {

enum class ChartScheme { Dark, Light };

struct ChartPalette {
  QRgb plot;                   // plot and strip backgrounds on screen
  QRgb margin;                 // around the plot on screen
  QRgb frame;                  // the rings around the plot
  QRgb grid;                   // grid lines
  QRgb separator;              // between stacked strips
  QRgb text;                   // time and Y labels drawn in no series colour
  QRgb excursion;              // translucent (alpha) shading of the stretches beyond a limit
  int limitLuma;               // limit line colours brighter than this are darkened to it (0..255)
  std::array<QRgb, 8> series;  // curve colours by display channel
};

const ChartPalette& PaletteOf(ChartScheme scheme);

// A limit line's colour as the palette draws it: kept, or darkened to the palette's
// brightness so that it reads on a white plot.
QRgb LimitLineColour(const ChartPalette& palette, QRgb colour);

}  // namespace quor
