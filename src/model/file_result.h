// The result of a file operation: whether it succeeded and, for a failure, the
// operating system's reason as text ("Permission denied"), shown under the system's
// own message. A success may carry a warning for the user.
#pragma once

#include <string>
#include <utility>

namespace quor {

struct [[nodiscard]] FileResult {
  bool ok = false;
  std::string reason;   // why it failed; empty when there is no reason to give
  std::string warning;  // what the user should know about a success; empty when none

  explicit operator bool() const { return ok; }

  static FileResult Success() { return {true, {}, {}}; }
  static FileResult Failure(std::string reason = {}) { return {false, std::move(reason), {}}; }
  // A failure with the operating system's text for the error number `error`.
  static FileResult fromErrno(int error);
};

// The system's message followed by the reason of `result` on a line of its own, when
// there is one: "文件:x\n不能打开!\nPermission denied".
std::string WithReason(const std::string& message, const FileResult& result);

}  // namespace quor
