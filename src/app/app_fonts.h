// The one place where the Windows font faces the program names map to installed fonts.
#pragma once

#include <QFont>

namespace quor {

// Maps "宋体" and the other Windows faces to installed CJK or monospaced fonts.
void InstallFontSubstitutions();
// "宋体" with a height in pixels.
QFont SongFont(int pixelHeight, bool bold = false);

}  // namespace quor
