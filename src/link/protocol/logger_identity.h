// What tells loggers of one model apart: the instrument number and measurement name of
// their current settings, read without disturbing a recording (live and settings
// reports only).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/hid/clock.h"
#include "link/hid/hid_device.h"
#include "link/protocol/logger_link.h"

namespace quor {

// Empty texts when the logger holds no settings or does not answer.
struct LoggerIdentity {
  std::string instrumentNumber;
  std::string measurementName;
};

// Connects `link` to `logger`, an entry of an earlier enumeration over the link's
// backend, reads its identity and disconnects. Empty when the logger is gone or another
// one took its place.
LoggerIdentity ReadLoggerIdentity(LoggerLink& link, const LoggerEntry& logger);

// The identities of `loggers` in their order, through a link of their own over
// `backend`; `read` is told the count read so far after each logger. Each logger costs
// at most the link's transaction timeouts.
std::vector<LoggerIdentity> ReadLoggerIdentities(HidBackend& backend, Clock& clock,
                                                 int16_t timeZoneMinutes,
                                                 const std::vector<LoggerEntry>& loggers,
                                                 const std::function<void(int)>& read);

}  // namespace quor
