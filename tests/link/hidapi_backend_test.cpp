/*
 * Checks the text HidrawOpenFailure builds from a device path and an errno: it starts with the
 * path, and permission errors add the udev rule file and a Chinese hint.
 */
#include "link/hid/hidapi_backend.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace quor {
namespace {

TEST(HidrawOpenFailure, PermissionErrorsPointToTheUdevRule) {
  for (int error : {EACCES, EPERM}) {
    const std::string reason = HidrawOpenFailure("/dev/hidraw3", error);
    EXPECT_EQ(reason.rfind("/dev/hidraw3: ", 0), 0u) << reason;
    EXPECT_NE(reason.find("packaging/70-quor-loggers.rules"), std::string::npos) << reason;
    EXPECT_NE(reason.find("权限"), std::string::npos) << reason;
  }
  EXPECT_NE(HidrawOpenFailure("/dev/hidraw3", EACCES).find("Permission denied"), std::string::npos);
  // Other errors get only the path and the system's error text, with no rule or hint.
  EXPECT_EQ(HidrawOpenFailure("/dev/hidraw3", ENOENT), "/dev/hidraw3: No such file or directory");
}

}  // namespace
}  // namespace quor
