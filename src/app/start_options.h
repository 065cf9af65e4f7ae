// quor's command line: the loggers to list besides real ones and the one to use among
// several (--simulate, --device, --select or the environment, as quorctl takes them), and
// a record file to open after start.
#pragma once

#include <QString>
#include <QStringList>

#include "front/logger_options.h"

namespace quor {

struct StartOptions {
  LoggerOptions loggers;
  QString recordFile;
};

enum class StartRequest { Run, Help, Version, UsageError };

// Reads `arguments` (the program name first). A usage error leaves its message in `error`.
StartRequest ParseStartOptions(const QStringList& arguments, StartOptions& options, QString& error);
QString StartUsage();

}  // namespace quor
