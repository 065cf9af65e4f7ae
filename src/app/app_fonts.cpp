/*
 * Points the Windows font names the program asks for at lists of CJK or monospaced families
 * installed here, and builds the program's "宋体" font at a pixel height and weight.
 */
#include "app/app_fonts.h"

#include <QStringList>

namespace quor {

void InstallFontSubstitutions() {
  const QStringList cjk = {"Noto Sans CJK SC",    "Noto Serif CJK SC", "WenQuanYi Zen Hei",
                           "WenQuanYi Micro Hei", "AR PL UMing CN",    "Droid Sans Fallback"};
  for (const char* face :
       {"宋体", "SimSun", "新宋体", "NSimSun", "黑体", "SimHei", "微软雅黑", "Microsoft YaHei",
        "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "Arial", "MS Sans Serif", "Times New Roman"}) {
    // Qt tries the substitutes in list order and uses the first installed one, so Latin faces such
    // as Arial or Tahoma also end up on a CJK family.
    QFont::insertSubstitutions(QString::fromUtf8(face), cjk);
  }
  // Liberation Mono has Courier New's metrics; the live panel asks for the same faces.
  const QStringList mono = {"Liberation Mono", "DejaVu Sans Mono", "Noto Sans Mono CJK SC"};
  for (const char* face : {"Courier New", "Courier", "Consolas", "Lucida Console"}) {
    QFont::insertSubstitutions(QString::fromUtf8(face), mono);
  }
}

QFont SongFont(int pixelHeight, bool bold) {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

}  // namespace quor
