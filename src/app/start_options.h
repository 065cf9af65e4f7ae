// quor's command line: the loggers to list besides real ones (--simulate, --device, or
// the environment, as quorctl takes them), the one to use among several (--select) and a
// record file to open after start.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "front/backend_options.h"

namespace quor {

struct StartOptions {
  std::vector<BackendSpec> backends;
  int select = -1;  // position of the logger to use among several; -1 to ask
  QString recordFile;
};

enum class StartRequest { Run, Help, Version, UsageError };

// Reads `arguments` (the program name first). A usage error leaves its message in `error`.
StartRequest ParseStartOptions(const QStringList& arguments, StartOptions& options, QString& error);
QString StartUsage();

}  // namespace quor
