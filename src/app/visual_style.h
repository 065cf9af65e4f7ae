// The nine visual styles of the "应用程序外观" menu (commands 210..218) as Fusion
// palettes.
#pragma once

#include <QPalette>
#include <QString>

class QStyle;

namespace quor {

// Menu text of a style command ("Windows 2000(&2)" .. "水绿色样式(&A)").
QString LookText(int look);
// The palette of a style; any value outside 210..218 gives the blue style's.
QPalette LookPalette(int look);
// The program's style: Fusion, but for the arrows of the bars' extension buttons, which
// are drawn here. Fusion reads them from image files, and reading an image file makes Qt
// load every image format plugin, a tenth of the work before the first frame.
QStyle* MakeAppStyle();
// Sets the palette of `look` on the whole application.
void ApplyLook(int look);

}  // namespace quor
