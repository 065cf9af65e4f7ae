// The nine visual styles of the "应用程序外观" menu (commands 210..218) as Fusion
// palettes.
#pragma once

#include <QPalette>
#include <QString>

namespace quor {

// Menu text of a style command ("Windows 2000(&2)" .. "水绿色样式(&A)").
QString LookText(int look);
// The palette of a style; any value outside 210..218 gives the blue style's.
QPalette LookPalette(int look);
// Sets the Fusion style with the palette of `look` on the whole application.
void ApplyLook(int look);

}  // namespace quor
