// The commands of quorctl's drawing helper, quorctl-draw. Each takes the words after
// its name and returns quorctl's exit status (commands.h); a QGuiApplication exists.
#pragma once

#include "cli/commands.h"

namespace quor::cli {

int DrawPlot(Args& args);
int DrawReport(Args& args);

}  // namespace quor::cli
