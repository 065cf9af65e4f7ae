// quorctl commands. Each takes the words after its name and returns the exit
// status: 0 success, 1 the operation failed (message on stderr), 2 usage error, 3 (stats
// --fail-on-excursion only) a limit was breached.
#pragma once

#include "front/arguments.h"

namespace quor::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitBreached = 3;  // stats --fail-on-excursion: a limit was breached

int RunShow(Args& args);
int RunPlot(Args& args);
int RunReport(Args& args);
int RunExport(Args& args);
int RunGenerate(Args& args);
int RunSimulate(Args& args);
int RunList(Args& args);
int RunStatus(Args& args);
int RunParams(Args& args);
int RunSetClock(Args& args);
int RunStop(Args& args);
int RunDownload(Args& args);
int RunConfigure(Args& args);
int RunTypes(Args& args);
int RunWatch(Args& args);
int RunStats(Args& args);
int RunLibrary(Args& args);

}  // namespace quor::cli
