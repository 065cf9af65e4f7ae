// The options of the front ends (quorctl, quor) that name the record library:
// --library FILE|URI (a path or "sqlite:PATH" for a SQLite file, "postgresql://..." for
// a PostgreSQL database) and --no-library. Without --library the environment's
// QUOR_LIBRARY names it; without either the default file is used.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "front/arguments.h"
#include "library/record_library.h"

namespace quor {

struct LibraryOptions {
  std::string location;  // empty: QUOR_LIBRARY or the default file
  bool off = false;      // --no-library: nothing is added or read
};

// Words an option of the library takes before a command name: 2 for --library and its
// value, 1 for --no-library, 0 for any other word.
int LibraryOptionWords(std::string_view word);

// Takes --library and --no-library out of `args` (split as SplitInlineValues splits
// them); when --library is not given, QUOR_LIBRARY names the location. False with a
// message on an empty value.
bool TakeLibraryOptions(Args& args, LibraryOptions& options, std::string& error);

// The library the options name; null when they turn it off (`error` empty) or when it
// cannot be opened (`error` says why).
std::unique_ptr<RecordLibrary> OpenChosenLibrary(const LibraryOptions& options, std::string& error);

}  // namespace quor
