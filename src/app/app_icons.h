// The program's own pictures: toolbar and menu icons (16 × 16), the shortcut bar's view
// icons (32 × 32), the ten status images and the application icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace quor {

QIcon CommandIcon(int id);  // null icon for a command without a picture
QIcon ViewIcon(int view);   // 0 instrument, 1 data, 2 help
QIcon AppIcon();
// Status image 0..9, 16 × 16, drawn for the device pixel ratio `dpr`: a lamp whose
// colour says the state (1 talking, 7 connected and waiting, 8 no logger).
QPixmap StatusImage(int index, qreal dpr = 1.0);

}  // namespace quor
