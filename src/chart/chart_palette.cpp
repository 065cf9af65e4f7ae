#include "chart/chart_palette.h"

#include <algorithm>

namespace quor {
namespace {

// Dark: the data view's colours. Light: the same hues, darker where a colour made for
// black would fade on white (orange, the greens, the dew point's blue, yellow limits).
constexpr ChartPalette kPalettes[] = {
    {qRgb(0, 0, 0),
     qRgb(192, 192, 192),
     qRgb(0, 0, 0),
     qRgb(192, 192, 192),
     qRgb(128, 0, 0),
     qRgb(0, 0, 0),
     qRgba(255, 40, 40, 56),
     255,
     {qRgb(25, 28, 150), qRgb(255, 128, 0), qRgb(0, 0, 255), qRgb(0, 128, 0), qRgb(0, 255, 0),
      qRgb(0, 0, 128), qRgb(128, 128, 0), qRgb(0, 128, 0)}},
    {qRgb(255, 255, 255),
     qRgb(236, 236, 236),
     qRgb(0, 0, 0),
     qRgb(176, 176, 176),
     qRgb(128, 0, 0),
     qRgb(0, 0, 0),
     qRgba(255, 0, 0, 40),
     150,
     {qRgb(25, 28, 150), qRgb(215, 95, 0), qRgb(0, 90, 200), qRgb(0, 110, 0), qRgb(0, 150, 60),
      qRgb(0, 0, 128), qRgb(120, 110, 0), qRgb(0, 110, 0)}},
};

int Luma(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

}  // namespace

const ChartPalette& PaletteOf(ChartScheme scheme) {
  return kPalettes[scheme == ChartScheme::Light ? 1 : 0];
}

QRgb LimitLineColour(const ChartPalette& palette, QRgb colour) {
  const int luma = Luma(colour);
  if (luma <= palette.limitLuma) return colour;
  auto scale = [&](int c) { return std::clamp(c * palette.limitLuma / luma, 0, 255); };
  return qRgb(scale(qRed(colour)), scale(qGreen(colour)), scale(qBlue(colour)));
}

}  // namespace quor
