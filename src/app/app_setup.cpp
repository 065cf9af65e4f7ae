#include "app/app_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/message_box.h"
#include "gui/font_table.h"
#include "ui/widgets/app_fonts.h"

namespace quor {

void SetUpApplication() {
  QApplication::setOrganizationName(QStringLiteral("Pellam"));
  QApplication::setApplicationName(QStringLiteral("Quor_CHN"));
  QApplication::setApplicationDisplayName(QString::fromUtf8(kAppTitle));
  QApplication::setApplicationVersion(QStringLiteral(QUOR_VERSION));
  // The desktop shows the windows under the installed launcher entry's name and icon.
  QApplication::setDesktopFileName(QStringLiteral("quor"));
  // The interface is Chinese in every locale, so standard buttons read "确定"/"取消" too.
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_zh_CN"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
  InstallFontSubstitutions();
  QApplication::setFont(SongFont(12));
  // Bars and menus draw with "宋体" 14 pixels high.
  for (const char* bar : {"QMenuBar", "QMenu", "QToolBar", "QStatusBar", "QDockWidget"}) {
    QApplication::setFont(SongFont(14), bar);
  }
}

}  // namespace quor
