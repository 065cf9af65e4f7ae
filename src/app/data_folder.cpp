#include "app/data_folder.h"

#include <QDir>
#include <QFileInfo>

namespace quor {

namespace {

bool IsBelow(const QString& path, const QString& prefix) {
  return path == prefix || path.startsWith(prefix + '/');
}

// Creates the folder when missing; true when it then is a folder we may write into.
bool MakeWritableFolder(const QString& path) {
  QDir().mkpath(path);
  const QFileInfo info(path);
  return info.isDir() && info.isWritable();
}

}  // namespace

bool IsInstalledPrefix(const QString& appFolder) {
  const QString path = QDir::cleanPath(appFolder);
  return IsBelow(path, "/usr") || IsBelow(path, "/opt");
}

QString ChooseDataFolder(const QString& appFolder, const QString& userDataFolder) {
  if (!IsInstalledPrefix(appFolder)) {
    const QString beside = QDir(appFolder).filePath("DAT");
    if (MakeWritableFolder(beside)) return beside;
  }
  const QString own = QDir(userDataFolder).filePath("DAT");
  MakeWritableFolder(own);
  return own;
}

}  // namespace quor
