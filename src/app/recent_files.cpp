/*
 * Keeps the recent-file list in memory and mirrors it to numbered keys File1, File2 and so on
 * under one settings group. A path is stored as text when decoding and encoding give the same
 * bytes back, and as raw bytes otherwise.
 */
#include "app/recent_files.h"

#include <QFile>
#include <QSettings>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/app_settings.h"

namespace quor {

namespace {

QString RecentGroup() { return QString(kSettingsGroup) + "/Workspace/RecentFiles"; }
QString RecentKey(int i) { return QStringLiteral("File%1").arg(i + 1); }

// The bytes of a stored path: a text value's UTF-8, a byte array's bytes.
std::string PathOfValue(const QVariant& value) { return value.toByteArray().toStdString(); }

QVariant ValueOfPath(const std::string& path) {
  const QString text = QFile::decodeName(path.c_str());
  // A round trip that changes the bytes means the name cannot be held as text, so the raw bytes
  // are stored.
  if (QFile::encodeName(text).toStdString() == path) return text;
  return QByteArray::fromStdString(path);
}

}  // namespace

void RecentFileList::add(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  // When the absolute path cannot be formed, the path is kept as given.
  const std::string absolute = error ? path : full.string();
  paths_.erase(std::remove(paths_.begin(), paths_.end(), absolute), paths_.end());
  paths_.insert(paths_.begin(), absolute);
  // With eight entries, adding a ninth distinct path drops the last one.
  if (paths_.size() > kSize) paths_.resize(kSize);
}

void RecentFileList::remove(int index) {
  if (index >= 0 && static_cast<size_t>(index) < paths_.size())
    paths_.erase(paths_.begin() + index);
}

void RecentFileList::load(QSettings& settings) {
  paths_.clear();
  settings.beginGroup(RecentGroup());
  for (int i = 0; i < kSize; ++i) {
    const std::string path = PathOfValue(settings.value(RecentKey(i)));
    if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end())
      paths_.push_back(path);
  }
  settings.endGroup();
}

void RecentFileList::save(QSettings& settings) const {
  // Removing the group first clears keys left beyond the current count by a longer list.
  settings.remove(RecentGroup());
  settings.beginGroup(RecentGroup());
  for (size_t i = 0; i < paths_.size(); ++i)
    settings.setValue(RecentKey(static_cast<int>(i)), ValueOfPath(paths_[i]));
  settings.endGroup();
}

}  // namespace quor
