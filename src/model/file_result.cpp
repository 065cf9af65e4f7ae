/*
 * Builds failure results from an error number and puts a failure's reason under the user's
 * message.
 */
#include "model/file_result.h"

#include <system_error>

namespace quor {

FileResult FileResult::fromErrno(int error) {
  return Failure(std::generic_category().message(error));
}

std::string WithReason(const std::string& message, const FileResult& result) {
  return result.reason.empty() ? message : message + "\n" + result.reason;
}

}  // namespace quor
