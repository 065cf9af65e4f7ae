// The program's modules: shared libraries of its own that hold the calls into libraries
// few commands need (the workbook writers, the PostgreSQL client), loaded the first time
// they are needed so that the programs start without those libraries.
#pragma once

#include <string>

namespace quor {

// The entry `symbol` of the module `file`: where it is installed relative to the
// program's folder, or at `builtPath` for a program of the build tree (never a build
// tree's module for an installed program). Null with `error` set when the module or its
// entry cannot be loaded. A module stays loaded.
void* LoadModuleEntry(const char* file, const char* builtPath, const char* symbol,
                      std::string& error);

}  // namespace quor
