/*
 * Reads the library options and opens the library they name. TakeLibraryOptions fills a
 * LibraryOptions, and OpenChosenLibrary then uses it.
 */
#include "front/library_options.h"

#include <cstdlib>

#include "library/library_location.h"

namespace quor {
namespace {

constexpr char kLibraryOption[] = "--library";
constexpr char kNoLibraryOption[] = "--no-library";
constexpr char kLibraryVariable[] = "QUOR_LIBRARY";

}  // namespace

int LibraryOptionWords(std::string_view word) {
  // Only the separate-word form is counted: "--library=x" gives 0.
  if (word == kLibraryOption) return 2;
  return word == kNoLibraryOption ? 1 : 0;
}

bool TakeLibraryOptions(Args& args, LibraryOptions& options, std::string& error) {
  if (!TakeOptions(
          args,
          {TextOption(kLibraryOption, options.location), FlagOption(kNoLibraryOption, options.off)},
          error)) {
    return false;
  }
  if (options.location.empty()) {
    // An empty QUOR_LIBRARY leaves the location empty.
    if (const char* value = std::getenv(kLibraryVariable)) options.location = value;
  }
  return true;
}

std::unique_ptr<RecordLibrary> OpenChosenLibrary(const LibraryOptions& options,
                                                 std::string& error) {
  error.clear();
  // --no-library wins over any location. Because `error` was cleared, a null result with an empty
  // error means the library is turned off.
  if (options.off) return nullptr;
  return OpenLibrary(options.location, error);
}

}  // namespace quor
