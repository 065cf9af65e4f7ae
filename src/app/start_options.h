// quor's command line: the loggers to list besides real ones and the one to use among
// several (--simulate, --device, --select or the environment, as quorctl takes them), and
// a record file to open after start.
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "front/language.h"
#include "front/library_options.h"
#include "front/logger_options.h"

namespace quor {

struct StartOptions {
  LoggerOptions loggers;
  LibraryOptions library;            // --library, --no-library or QUOR_LIBRARY
  std::string recordFile;            // the bytes the system gave, which need not be UTF-8
  std::optional<Language> language;  // --lang or QUOR_LANG
};

enum class StartRequest { Run, Help, Version, UsageError };

// Reads `arguments`, the program's argv as the system gave it (the program name first):
// QCoreApplication::arguments() would turn a file name that is not UTF-8 into U+FFFD.
// A usage error leaves its message in `error`.
StartRequest ParseStartOptions(const Args& arguments, StartOptions& options, QString& error);
QString StartUsage();

}  // namespace quor
