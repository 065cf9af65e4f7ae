#include "gui/font_files.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <algorithm>
#include <tuple>

namespace quor {

std::vector<FontFile> FontFilesOf(const QString& family, const QString& style) {
  std::vector<FontFile> files;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  const QByteArray familyName = family.toUtf8(), styleName = style.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.constData()));
  if (!style.isEmpty())
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(styleName.constData()));
  // The fonts of the current configuration: the system's and the application's.
  if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
      files.push_back({QFile::decodeName(reinterpret_cast<const char*>(file)), index});
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::sort(files.begin(), files.end(), [](const FontFile& a, const FontFile& b) {
    return std::tie(a.path, a.index) < std::tie(b.path, b.index);
  });
  return files;
}

}  // namespace quor
