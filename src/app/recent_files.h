// The recent-file list of the "文件(&F)" menu: up to eight record files, the latest
// first, kept in the settings' "Workspace".
#pragma once

#include <QStringList>

class QSettings;

namespace quor {

class RecentFileList {
 public:
  static constexpr int kSize = 8;

  // Puts the file first; an entry of the same file moves up, the oldest falls off.
  void add(const QString& path);
  // Removes entry `index`; nothing happens outside the list.
  void remove(int index);
  const QStringList& paths() const { return paths_; }

  void load(QSettings& settings);
  void save(QSettings& settings) const;

 private:
  QStringList paths_;
};

}  // namespace quor
