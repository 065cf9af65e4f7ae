// The font files a face of the installed (or the program's own) fonts comes from, as
// fontconfig, which Qt's font database on Linux is built on, lists them.
#pragma once

#include <QString>
#include <vector>

namespace quor {

struct FontFile {
  QString path;
  int index = 0;  // the face's number in a font collection (.ttc)
};

// The files of every face of `family` in `style` (any style when empty), in the order of
// their paths and face numbers; none for a face fontconfig does not know (one of a font
// loaded from memory).
std::vector<FontFile> FontFilesOf(const QString& family, const QString& style);

}  // namespace quor
