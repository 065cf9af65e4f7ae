#include "gui/font_table.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace quor {

void InstallFontSubstitutions() {
  static const bool installed = [] {
    const QStringList cjk = {
        "Noto Sans CJK SC", "Noto Serif CJK SC",   "WenQuanYi Zen Hei", "WenQuanYi Micro Hei",
        "AR PL UMing CN",   "Droid Sans Fallback", "Noto Sans"};
    for (const char* face : {"宋体", "SimSun", "新宋体", "NSimSun", "黑体", "SimHei", "微软雅黑",
                             "Microsoft YaHei", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "Arial",
                             "MS Sans Serif", "Times New Roman"}) {
      QFont::insertSubstitutions(QString::fromUtf8(face), cjk);
    }
    // Liberation Mono has Courier New's metrics; DejaVu Sans Mono ships with every Debian
    // desktop; Noto Sans Mono CJK also carries "℃" and "℉".
    const QStringList mono = {"Liberation Mono", "DejaVu Sans Mono", "Noto Sans Mono CJK SC"};
    for (const char* face : {"Courier New", "Courier", "Consolas", "Lucida Console"}) {
      QFont::insertSubstitutions(QString::fromUtf8(face), mono);
    }
    return true;
  }();
  (void)installed;
}

}  // namespace quor
