// The application title "Quor软件" in the chosen language: the main frame's title and
// the caption of its message boxes.
#pragma once

#include <QString>

namespace quor {

QString AppTitle();

}  // namespace quor
