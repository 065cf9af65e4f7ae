// View 2 "操作说明": the help document "帮助.html" in a text browser.
#pragma once

#include <QTextBrowser>
#include <QUrl>

namespace quor {

// "帮助.html" beside the executable, else in the installed data folder
// (<prefix>/share/quor as seen from <prefix>/bin); the first when neither exists.
QString FindHelpDocument(const QString& appFolder);

class CHelpView : public QTextBrowser {
  Q_OBJECT
 public:
  CHelpView(const QString& documentPath, QWidget* parent = nullptr);

 protected:
  // Back at the help document when the view shows a web address.
  void showEvent(QShowEvent* event) override;

 private:
  void follow(const QUrl& url);

  QUrl home_;
};

}  // namespace quor
