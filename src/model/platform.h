// The model's only contact with the operating system: replacing a file by way of a
// temporary file, reading a regular file without blocking, and the local time zone.
// Everything else in the model is standard C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_result.h"

namespace quor {

// Fills the temporary file at `tempPath` (it exists, empty) and says how it went.
using FileWriter = std::function<FileResult(const std::string& tempPath)>;

// Replaces the file at `path` with what `write` puts into a temporary file: the
// temporary file gets a short name in the folder of the final target (a symbolic
// link is followed, so the file it points to is replaced and the link stays), is
// flushed to disk and renamed over the target. The target must be a regular file or a
// new name; a link that another user planted in a shared sticky folder such as /tmp
// is not followed, as the kernel would not follow it either. A replaced file keeps its permission
// bits; a new one gets the mode the user's umask gives. On any failure the old file
// is unchanged and no temporary file is left.
FileResult ReplaceFile(const std::string& path, const FileWriter& write);
// ReplaceFile with `bytes` as the new content, every write checked.
FileResult ReplaceFileBytes(const std::string& path, std::span<const uint8_t> bytes);
inline FileResult ReplaceFileBytes(const std::string& path, std::string_view text) {
  return ReplaceFileBytes(path,
                          std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Lets a write past the file-size limit (ulimit -f) fail with "File too large", which
// ReplaceFile reports and cleans up after, instead of killing the process. Each program
// that writes files calls it at start.
void IgnoreFileSizeSignal();

// Reads up to `maxBytes` of the file at `path` into `bytes` (resized to what was
// read). Anything but a regular file (a folder, FIFO or device) is refused at once,
// without waiting for a writer. `bytes` is left alone on failure.
FileResult ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// Runs `work` with the process's standard error sent nowhere, for a library that
// prints its own lines about a failure that we report in our own words.
void WithoutStandardError(const std::function<void()>& work);

// A stdio stream that a library opened and closes itself, except when it fails half
// way: the stream and the open file behind it, remembered while the stream is open,
// so that one left open can be told from one closed and closed after the library.
struct OpenStream {
  FILE* stream = nullptr;
  int descriptor = -1;
  uint64_t device = 0;
  uint64_t inode = 0;
};
// `stream` remembered; an empty OpenStream for none.
OpenStream RememberStream(FILE* stream);
// Closes the stream if its descriptor still holds the same file. Called once the library
// has returned: a descriptor it closed and opened again for another file of its own is
// closed again by then, so one still open on the remembered file is the stream's.
void CloseIfStillOpen(const OpenStream& remembered);

// Runs `work` with this thread's locale set to "C" and puts the thread's locale back
// after, for libraries that write numbers with printf (which follows the locale). The
// process locale and other threads are not touched.
void WithCLocale(const std::function<void()>& work);

// The folder of this program's executable file with a trailing '/', or "" when it cannot
// be read.
std::string ExecutableFolder();

// Local calendar time of seconds since 1970 in the zone of TZ (read at the first
// call; a later change takes effect after tzset()). False when it has none.
bool ToLocalTime(int64_t seconds, std::tm& local);
// Seconds since 1970 of a local calendar time; fields out of range roll over (31
// April is 1 May) and tm_isdst -1 lets the zone decide.
int64_t FromLocalTime(std::tm local);

}  // namespace quor
