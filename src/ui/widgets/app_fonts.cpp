/*
 * Builds a QFont on the fixed Song face with the given pixel height and weight.
 */
#include "ui/widgets/app_fonts.h"

namespace quor {

QFont SongFont(int pixelHeight, bool bold) {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

}  // namespace quor
