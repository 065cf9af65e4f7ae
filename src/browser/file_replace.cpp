/*
 * Replaces a file by filling a temporary sibling and renaming it over the target; the target is
 * unlinked first, so any failure leaves nothing at the path.
 */
#include "browser/file_replace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quor {

bool ReplaceFile(const std::string& path, const std::function<bool(const std::string& tempPath)>& write) {
  if (path.empty()) return false;
  ::unlink(path.c_str());

  std::string pattern = path + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  // mkstemp creates the file for the owner only; give it the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // The umask can only be read by setting it, hence the set-and-restore above; the temporary file
  // then gets 0666 minus that mask, as a file created with open would.
  const bool permitted = ::fchmod(fd, 0666 & ~mask) == 0;
  ::close(fd);
  const std::string tempPath(name.data());

  if (permitted && write(tempPath) && std::rename(tempPath.c_str(), path.c_str()) == 0) return true;
  ::unlink(tempPath.c_str());
  return false;
}

}  // namespace quor
