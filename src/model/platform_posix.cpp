// POSIX side of the platform file.
#include <fcntl.h>
#include <limits.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <random>

#include "model/platform.h"
#include "model/tr_text.h"

namespace quor {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; the error number of a failed close, else 0.
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

// What a sticky folder anyone may write to (/tmp) and a link in it say about following
// the link: false when the link belongs neither to this user nor to the folder's owner.
// Anyone could have planted such a link to make us replace a file it points to; the
// kernel refuses to follow it on open for the same reason, but the rename that replaces
// the target never looks at the link, so the check is made here.
bool MayFollowLink(const std::string& link, const struct stat& linkInfo) {
  const std::string folder = FolderOf(link);
  struct stat folderInfo {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &folderInfo) != 0) return true;
  const bool shared = (folderInfo.st_mode & S_ISVTX) != 0 && (folderInfo.st_mode & S_IWOTH) != 0;
  return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folderInfo.st_uid;
}

// The file a path finally names: symbolic links followed (a relative link from the
// folder of the link) up to the system's limit. A link to a file that does not exist
// yet names that file. Only a regular file or a new name may be the target.
FileResult FinalTarget(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
      return errno == ENOENT ? FileResult::Success() : FileResult::fromErrno(errno);  // new
    }
    if (S_ISREG(info.st_mode)) return FileResult::Success();
    if (S_ISDIR(info.st_mode)) return FileResult::fromErrno(EISDIR);
    // A FIFO or device would be deleted by the rename and replaced by a plain file.
    if (!S_ISLNK(info.st_mode)) return FileResult::Failure(Tr("Platform", "不是普通文件"));
    if (!MayFollowLink(target, info)) {
      return FileResult::Failure(Tr("Platform", "不跟随公共文件夹中他人的符号链接"));
    }
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = ::readlink(target.c_str(), buffer.data(), buffer.size());
    if (length < 0) return FileResult::fromErrno(errno);
    if (static_cast<size_t>(length) >= buffer.size()) return FileResult::fromErrno(ENAMETOOLONG);
    const std::string link(buffer.data(), static_cast<size_t>(length));
    target = link.front() == '/' ? link : FolderOf(target) + link;
  }
  return FileResult::fromErrno(ELOOP);
}

// Creates a new empty file with a short random name in `folder`; the open applies
// the user's umask to mode 0666, as for any new file.
int CreateTemp(const std::string& folder, std::string& tempPath) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device entropy;
  std::minstd_rand generator(entropy());
  std::uniform_int_distribution<int> pick(0, 35);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + ".quor";
    for (int i = 0; i < 8; ++i) tempPath += kDigits[pick(generator)];
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes all of `bytes`, retrying short writes and interruptions; 0 or the error number.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;  // no progress: the device is full
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return 0;
}

// Flushes the written temporary file to disk and gives it the permission bits of
// the file it replaces, if there is one. 0 or the error number.
int FinishTemp(const std::string& tempPath, const std::string& target) {
  Descriptor file(::open(tempPath.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return errno;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && ::fchmod(file.get(), old.st_mode & 07777) != 0)
    return errno;
  if (::fsync(file.get()) != 0) return errno;
  return file.close();
}

}  // namespace

FileResult ReplaceFile(const std::string& path, const FileWriter& write) {
  if (path.empty()) return FileResult::fromErrno(ENOENT);
  std::string target;
  if (FileResult resolved = FinalTarget(path, target); !resolved) return resolved;

  std::string tempPath;
  {
    Descriptor created(CreateTemp(FolderOf(target), tempPath));
    if (created.get() < 0) return FileResult::fromErrno(errno);
    if (const int error = created.close(); error != 0) {
      ::unlink(tempPath.c_str());
      return FileResult::fromErrno(error);
    }
  }
  FileResult result = write(tempPath);
  if (result) {
    int error = FinishTemp(tempPath, target);
    if (error == 0 && std::rename(tempPath.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) result = FileResult::fromErrno(error);
  }
  if (!result) ::unlink(tempPath.c_str());
  return result;
}

FileResult ReplaceFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
  return ReplaceFile(path, [bytes](const std::string& tempPath) {
    Descriptor file(::open(tempPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (file.get() < 0) return FileResult::fromErrno(errno);
    int error = WriteAll(file.get(), bytes);
    const int closeError = file.close();
    if (error == 0) error = closeError;
    return error == 0 ? FileResult::Success() : FileResult::fromErrno(error);
  });
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

FileResult ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  if (path.empty()) return FileResult::fromErrno(ENOENT);
  // Opening a FIFO without a writer would wait for one; O_NONBLOCK returns at once.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return FileResult::fromErrno(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return FileResult::fromErrno(errno);
  if (!S_ISREG(info.st_mode)) return FileResult::Failure(Tr("Platform", "不是普通文件"));

  std::vector<uint8_t> data(maxBytes);
  size_t total = 0;
  while (total < maxBytes) {
    const ssize_t got = ::read(file.get(), data.data() + total, maxBytes - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileResult::fromErrno(errno);
    if (got == 0) break;
    total += static_cast<size_t>(got);
  }
  data.resize(total);
  bytes = std::move(data);
  return FileResult::Success();
}

void WithoutStandardError(const std::function<void()>& work) {
  std::fflush(stderr);
  const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  Descriptor null(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  if (saved < 0 || null.get() < 0 || ::dup2(null.get(), STDERR_FILENO) < 0) {
    if (saved >= 0) ::close(saved);
    work();  // no standard error to keep clear, or no way to: run as it is
    return;
  }
  work();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
}

OpenStream RememberStream(FILE* stream) {
  struct stat info {};
  if (stream == nullptr) return {};
  const int descriptor = ::fileno(stream);
  if (descriptor < 0 || ::fstat(descriptor, &info) != 0) return {};
  return {stream, descriptor, static_cast<uint64_t>(info.st_dev),
          static_cast<uint64_t>(info.st_ino)};
}

void CloseIfStillOpen(const OpenStream& remembered) {
  struct stat info {};
  if (remembered.stream == nullptr || ::fstat(remembered.descriptor, &info) != 0) return;
  if (info.st_dev == remembered.device && info.st_ino == remembered.inode) {
    std::fclose(remembered.stream);
  }
}

void WithCLocale(const std::function<void()>& work) {
  const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
  if (c == nullptr) {  // cannot happen for "C"; run in the locale there is
    work();
    return;
  }
  const locale_t previous = ::uselocale(c);
  work();
  ::uselocale(previous);
  ::freelocale(c);
}

std::string ExecutableFolder() {
  std::vector<char> path(4096);
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
  const std::string exe(path.data(), static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}

bool ToLocalTime(int64_t seconds, std::tm& local) {
  // The zone is read once: without TZ, every tzset() call stats /etc/localtime, which
  // would dominate formatting a long list. Code that changes TZ calls tzset() itself.
  static const bool zoneRead = (tzset(), true);
  (void)zoneRead;
  const time_t time = static_cast<time_t>(seconds);
  return localtime_r(&time, &local) != nullptr;
}

int64_t FromLocalTime(std::tm local) { return static_cast<int64_t>(std::mktime(&local)); }

}  // namespace quor
