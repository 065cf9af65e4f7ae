// The program's "宋体" font; the face maps to an installed font through the font table.
#pragma once

#include <QFont>

namespace quor {

// "宋体" with a height in pixels.
QFont SongFont(int pixelHeight, bool bold = false);

}  // namespace quor
