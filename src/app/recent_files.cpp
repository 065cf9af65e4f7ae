#include "app/recent_files.h"

#include <QFileInfo>
#include <QSettings>

#include "app/app_settings.h"

namespace quor {

namespace {

QString RecentGroup() { return QString(kSettingsGroup) + "/Workspace/RecentFiles"; }
QString RecentKey(int i) { return QStringLiteral("File%1").arg(i + 1); }

}  // namespace

void RecentFileList::add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  paths_.removeAll(absolute);
  paths_.prepend(absolute);
  while (paths_.size() > kSize) paths_.removeLast();
}

void RecentFileList::remove(int index) {
  if (index >= 0 && index < paths_.size()) paths_.removeAt(index);
}

void RecentFileList::load(QSettings& settings) {
  paths_.clear();
  settings.beginGroup(RecentGroup());
  for (int i = 0; i < kSize; ++i) {
    const QString path = settings.value(RecentKey(i)).toString();
    if (!path.isEmpty() && !paths_.contains(path)) paths_.append(path);
  }
  settings.endGroup();
}

void RecentFileList::save(QSettings& settings) const {
  settings.remove(RecentGroup());
  settings.beginGroup(RecentGroup());
  for (int i = 0; i < paths_.size(); ++i) settings.setValue(RecentKey(i), paths_[i]);
  settings.endGroup();
}

}  // namespace quor
