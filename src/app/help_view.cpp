#include "app/help_view.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace quor {

QString FindHelpDocument(const QString& appFolder) {
  // The document of the chosen language: its name is a text of the catalogue.
  const QString kHelpName = QCoreApplication::translate("CHelpView", "帮助.html");
  const QString beside = QDir(appFolder).filePath(kHelpName);
  if (QFileInfo::exists(beside)) return beside;
  // QUOR_HELP_FROM_BIN: the installed data folder as seen from the installed program's
  // folder, set by the build from the install folders ("../share/quor" by default).
  const QString installed =
      QDir::cleanPath(QDir(appFolder).filePath(QStringLiteral(QUOR_HELP_FROM_BIN "/") + kHelpName));
  return QFileInfo::exists(installed) ? installed : beside;
}

CHelpView::CHelpView(const QString& documentPath, QWidget* parent)
    : QTextBrowser(parent), home_(QUrl::fromLocalFile(documentPath)) {
  setObjectName(QStringLiteral("HelpView"));
  setAccessibleName(tr("操作说明"));
  setFrameShape(QFrame::NoFrame);
  setOpenLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, &CHelpView::follow);
  setSource(home_);
}

void CHelpView::follow(const QUrl& url) {
  // Web addresses open in the desktop's browser; local files and anchors stay here.
  if (url.isRelative() || url.isLocalFile()) {
    setSource(source().resolved(url));
  } else {
    QDesktopServices::openUrl(url);
  }
}

void CHelpView::showEvent(QShowEvent* event) {
  QTextBrowser::showEvent(event);
  if (source().toString().toLower().contains(QStringLiteral("http"))) setSource(home_);
}

}  // namespace quor
