// The record library as quorctl's commands use it: the library options, opening the
// library they name, and adding a saved or named record file with a message.
#pragma once

#include <memory>
#include <string>

#include "front/library_options.h"
#include "library/record_library.h"

namespace quor::cli {

// Usage text of the library options, after a command's own.
extern const char kLibraryUsage[];

// Opens the library the options name; null when they turn it off or it cannot be opened,
// in which case the message is on stderr.
std::unique_ptr<RecordLibrary> OpenCliLibrary(const LibraryOptions& options);

// The library the options name, opened at the first get() (null when off or when it
// cannot be opened, the message shown once).
class LazyLibrary {
 public:
  explicit LazyLibrary(LibraryOptions options) : options_(std::move(options)) {}
  RecordLibrary* get();

 private:
  LibraryOptions options_;
  bool tried_ = false;
  std::unique_ptr<RecordLibrary> library_;
};

// Adds the record file at `path` to `library` with its message on stderr (the success
// messages unless quiet); false when it could not be added.
bool AddToLibrary(RecordLibrary& library, const std::string& path, const EntryOrigin& origin);

}  // namespace quor::cli
