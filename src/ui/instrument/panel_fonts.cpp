/*
 * Builds panel fonts in two passes over a substituted monospaced face. First the pixel size is
 * rescaled so the digit height matches Courier New's share of the cell; then the stretch makes a
 * digit's advance equal to the cell width. PanelFont adds metrics and an ascent and descent split
 * taken from Courier New's proportions rather than from the face's own.
 */
#include "ui/instrument/panel_fonts.h"

#include <algorithm>
#include <cmath>

#include "gui/font_table.h"

namespace quor {

QString PanelFontFamily() {
  InstallFontSubstitutions();
  return QStringLiteral("Courier New");
}

namespace {

// Courier New's vertical proportions in font units: ascent and descent (together the
// cell) and the height of its digits.
constexpr double kCourierAscent = 1705;
constexpr double kCourierCell = 1705 + 615;
constexpr double kCourierDigitHeight = 1170;

}  // namespace

QFont MakePanelFont(const PanelFontSize& size) {
  QFont font(PanelFontFamily());
  font.setStyleHint(QFont::TypeWriter);
  // Weights above 1000 are the heaviest Qt knows.
  font.setWeight(static_cast<QFont::Weight>(std::clamp(size.weight, 1, 1000)));
  font.setPixelSize(size.height);
  const int digitHeight = QFontMetrics(font).tightBoundingRect(QStringLiteral("0")).height();
  // For a 50-pixel cell the wanted digit height is 50 × 1170 / 2320 ≈ 25.2; if the face measures
  // 30, the size becomes round(50 × 25.2 / 30) = 42.
  const double wanted = size.height * kCourierDigitHeight / kCourierCell;
  if (digitHeight > 0)
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(size.height * wanted / digitHeight))));
  const int advance = QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
  if (advance > 0 && advance != size.width)
    font.setStretch(
        std::clamp(static_cast<int>(std::lround(100.0 * size.width / advance)), 1, 4000));
  return font;
}

PanelFont::PanelFont(const PanelFontSize& size)
    : font(MakePanelFont(size)),
      metrics(font),
      ascent(static_cast<int>(std::lround(size.height * kCourierAscent / kCourierCell))),
      descent(size.height - ascent) {}

PanelFonts::PanelFonts()
    : header({14, 7, 800}),
      limits({18, 9, 400}),
      largeValue({60, 20, 700}),
      mainUnit({36, 14, 1100}),
      unit({24, 10, 1100}),
      value({50, 16, 1100}) {}

}  // namespace quor
