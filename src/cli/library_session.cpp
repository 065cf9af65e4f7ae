/*
 * Opens the record library chosen by the library options and reports any failure on stderr.
 * LazyLibrary puts off that opening until the first get and keeps the result, so a failed open is
 * attempted and reported only once. AddToLibrary reads a record file into a Recording, adds it,
 * and prints the library's outcome text.
 */
#include "cli/library_session.h"

#include <cstdio>

#include "cli/cli_args.h"
#include "cli/terminal_text.h"
#include "library/library_texts.h"
#include "model/text_helpers.h"

namespace quor::cli {

const char kLibraryUsage[] =
    "\n"
    "Library options (also accepted before the command name):\n"
    "  --library FILE|URI    the record library: a SQLite file (a path or sqlite:PATH) or\n"
    "                        a PostgreSQL database (postgresql://USER@HOST/DB, the\n"
    "                        password from ~/.pgpass); without it QUOR_LIBRARY, else\n"
    "                        ~/.local/share/Pellam/Quor_CHN/library.sqlite\n"
    "  --no-library          do not add to the library\n";

std::unique_ptr<RecordLibrary> OpenCliLibrary(const LibraryOptions& options) {
  std::string error;
  std::unique_ptr<RecordLibrary> library = OpenChosenLibrary(options, error);
  // A null library with an empty error means the options turned the library off, so nothing is
  // printed.
  if (!library && !error.empty()) std::fprintf(stderr, "%s\n", TerminalLines(error).c_str());
  return library;
}

RecordLibrary* LazyLibrary::get() {
  // tried_ is set even when opening fails, so later calls return the same null without opening or
  // printing again.
  if (!tried_) library_ = OpenCliLibrary(options_);
  tried_ = true;
  return library_.get();
}

bool AddToLibrary(RecordLibrary& library, const std::string& path, const EntryOrigin& origin) {
  Recording recording;
  std::string reason;
  if (!ReadRecording(path, origin, recording, reason)) {
    std::fprintf(stderr, "%s\n",
                 TerminalLines(Format("文件:%s\n不能打开!", path.c_str()) + "\n" + reason).c_str());
    return false;
  }
  const AddOutcome outcome = library.add(recording);
  const std::string text = AddOutcomeText(outcome);
  // Only a Failed outcome counts as a failure. Every other outcome kind goes through Success with
  // its text and returns true.
  if (outcome.kind == AddOutcome::Kind::Failed) {
    std::fprintf(stderr, "%s\n", TerminalLines(text).c_str());
    return false;
  }
  Success(TerminalLines(text));
  return true;
}

}  // namespace quor::cli
