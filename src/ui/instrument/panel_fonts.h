// The six fonts of the live panel and the face that stands in for "Courier New".
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace quor {

// Installs the font table (once) and returns the family the panel fonts ask for,
// "Courier New", which it maps to an installed monospaced face.
QString PanelFontFamily();

// Character cell of a panel font as the logger's display counts it: height of the
// cell (ascent + descent), width of a character, weight 100..1100.
struct PanelFontSize {
  int height;
  int width;
  int weight;
};

// "Courier New" in the given cell. The display was laid out for Courier New, so the
// face standing in is scaled to Courier New's digit height in that cell and stretched
// so that a digit is the cell's width.
QFont MakePanelFont(const PanelFontSize& size);

// A panel font with its metrics. Texts are placed by Courier New's cell: the baseline
// `ascent` below the cell's top and `descent` above its bottom.
struct PanelFont {
  explicit PanelFont(const PanelFontSize& size);
  QFont font;
  QFontMetrics metrics;
  int ascent;
  int descent;
};

// The panel fonts. Needs a QGuiApplication (the font database) when made.
struct PanelFonts {
  PanelFonts();
  PanelFont header;      // 14 × 7, weight 800: header line; limit boxes of 3 rows or more
  PanelFont limits;      // 18 × 9, weight 400: limit boxes of 1 or 2 rows
  PanelFont largeValue;  // 60 × 20, weight 700: values of 1 or 2 rows
  PanelFont mainUnit;    // 36 × 14, weight 1100: "℃", "℉" and the "dB" of types 7 and 9
  PanelFont unit;        // 24 × 10, weight 1100: the other unit labels
  PanelFont value;       // 50 × 16, weight 1100: values of 3 rows or more
};

}  // namespace quor
