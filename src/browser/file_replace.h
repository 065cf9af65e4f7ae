// Writing an export file so that a failed write never leaves a partial file behind.
#pragma once

#include <functional>
#include <string>

namespace quor {

// Deletes any file at `path`, lets `write` fill a new temporary file beside it and
// renames that over `path`. Returns false when any step fails; the temporary file
// is then removed and nothing is left at `path`.
bool ReplaceFile(const std::string& path, const std::function<bool(const std::string& tempPath)>& write);

}  // namespace quor
