#include "model/record_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quor {
namespace {

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void WriteU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Writes all of `data`, retrying short writes and interruptions.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = ENOSPC;  // a write that makes no progress has run out of room
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Reads up to `size` bytes; returns the count read, or -1 on a read error.
ssize_t ReadUpTo(int fd, uint8_t* data, size_t size) {
  size_t total = 0;
  while (total < size) {
    const ssize_t got = ::read(fd, data + total, size - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(total);
}

// Creates a new temporary file beside `path` (mode 0666 less the umask, like any new
// file) and returns its descriptor, or -1.
int CreateTempBeside(const std::string& path, std::string& tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Number of records a save writes for `type`; caps the stored count in `set` for
// every type but 2, whose count follows circular recording and is not written back.
int RecordsToSave(RecordSet& set, DeviceType type) {
  ParamBlock params = set.params();
  if (type == 2) return std::min(GetEffectiveRecordCount(params, type), GetRecordCapacity(type));
  const int cap = GetRecordCapacity(type);
  const int stored = params.u16(param::kStoredCount);
  if (stored <= cap) return stored;
  params.setU16(param::kStoredCount, static_cast<uint16_t>(cap));
  set.setParams(params);
  return cap;
}

}  // namespace

uint32_t RecordSet::magic() const { return ReadU32(bytes.data() + kMagicOffset); }
void RecordSet::setMagic(uint32_t magic) { WriteU32(bytes.data() + kMagicOffset, magic); }
uint32_t RecordSet::saveTime() const { return ReadU32(bytes.data() + kSaveTimeOffset); }
void RecordSet::setSaveTime(uint32_t seconds) { WriteU32(bytes.data() + kSaveTimeOffset, seconds); }

ParamBlock RecordSet::params() const {
  ParamBlock p;
  std::copy_n(bytes.begin() + kParamsOffset, ParamBlock::kSize, p.bytes.begin());
  return p;
}

void RecordSet::setParams(const ParamBlock& p) {
  std::copy(p.bytes.begin(), p.bytes.end(), bytes.begin() + kParamsOffset);
}

int RecordSet::completeRecords(DeviceType type) const {
  const size_t valid = std::min(validBytes, bytes.size());
  if (valid <= kHeaderSize) return 0;
  return static_cast<int>((valid - kHeaderSize) / static_cast<size_t>(GetRecordSize(type)));
}

size_t MaxRecordFileSize(DeviceType type) {
  return RecordSet::kHeaderSize +
         static_cast<size_t>(GetRecordCapacity(type)) * static_cast<size_t>(GetRecordSize(type));
}

FileResult SaveRecordFile(const std::string& path, RecordSet& set, DeviceType type) {
  if (path.empty() || set.bytes.size() < RecordSet::kBufferSize) return FileResult::Failure();
  std::string tempPath;
  const int fd = CreateTempBeside(path, tempPath);
  if (fd < 0) return FileResult::FromErrno(errno);

  set.setMagic(GetFileMagic(type));
  const size_t size = RecordSet::kHeaderSize + static_cast<size_t>(RecordsToSave(set, type)) *
                                                   static_cast<size_t>(GetRecordSize(type));
  int error = 0;
  if (!WriteAll(fd, set.bytes.data(), size) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(tempPath.c_str(), path.c_str()) != 0) error = errno;
  if (error == 0) return FileResult::Success();
  ::unlink(tempPath.c_str());
  return FileResult::FromErrno(error);
}

FileResult LoadRecordFile(const std::string& path, RecordSet& set, DeviceType& type) {
  if (path.empty()) return FileResult::Failure();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileResult::FromErrno(errno);
  // Read into a separate buffer so that a failed load leaves `set` as it was.
  std::vector<uint8_t> data(RecordSet::kBufferSize);
  const ssize_t got = ReadUpTo(fd, data.data(), data.size());
  const int readError = errno;
  ::close(fd);
  if (got < 0) return FileResult::FromErrno(readError);
  if (got < 4) return FileResult::Failure();
  const DeviceType fileType = GetTypeFromMagic(ReadU32(data.data()));
  if (fileType == 0) return FileResult::Failure();

  const size_t length = std::min(static_cast<size_t>(got), MaxRecordFileSize(fileType));
  if (set.bytes.size() < RecordSet::kBufferSize) set.bytes.resize(RecordSet::kBufferSize);
  std::copy_n(data.begin(), length, set.bytes.begin());
  set.validBytes = length;
  type = fileType;
  return FileResult::Success();
}

}  // namespace quor
