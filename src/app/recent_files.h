// The recent-file list of the "文件(&F)" menu: up to eight record files, the latest
// first, kept in the settings' "Workspace". Paths are the bytes the system gives, which
// need not be UTF-8 (a GBK name copied from Windows).
#pragma once

#include <string>
#include <vector>

class QSettings;

namespace quor {

class RecentFileList {
 public:
  static constexpr int kSize = 8;

  // Puts the file first; an entry of the same file moves up, the oldest falls off.
  void add(const std::string& path);
  // Removes entry `index`; nothing happens outside the list.
  void remove(int index);
  const std::vector<std::string>& paths() const { return paths_; }

  // A path that is UTF-8 is kept as text, any other as its bytes, so that both come
  // back as they were.
  void load(QSettings& settings);
  void save(QSettings& settings) const;

 private:
  std::vector<std::string> paths_;
};

}  // namespace quor
