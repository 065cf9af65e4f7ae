/*
 * Reads what distinguishes loggers of one model. For each entry of an earlier enumeration, a
 * LoggerLink is connected to the same logger again by matching index and name, the live block is
 * checked for held current settings, the current parameters are read, and the link is
 * disconnected. ReadLoggerIdentities repeats this over a list through one link of its own and
 * reports how many have been read.
 */
#include "link/protocol/logger_identity.h"

#include <algorithm>

#include "model/live_block.h"
#include "model/param_block.h"

namespace quor {

LoggerIdentity ReadLoggerIdentity(LoggerLink& link, const LoggerEntry& logger) {
  // Both the backend index and the uppercased product name must match, so a different logger at
  // the same index is rejected.
  const auto same = [&logger](const LoggerEntry& found) {
    return found.index == logger.index && found.name == logger.name;
  };
  const auto choose = [&same](const std::vector<LoggerEntry>& found) {
    const auto at = std::find_if(found.begin(), found.end(), same);
    return at == found.end() ? -1 : static_cast<int>(at - found.begin());
  };
  LoggerIdentity identity;
  LiveBlock live;
  ParamBlock params;
  // With only one logger listed, IdentifyLogger takes it without calling choose, so same() is
  // checked again on what the link picked. Bit 0 of the held-blocks byte means current settings
  // are held. Any failed step leaves both texts empty.
  if (link.IdentifyLogger(choose) && same({link.productString(), link.deviceIndex()}) &&
      link.ReadLive(live) && (live.u8(live::kHeldBlocks) & 1) != 0 &&
      link.ReadParams(ParamSource::Current, params)) {
    identity = {params.instrumentNumber(), params.measurementName()};
  }
  // Disconnects on every path, so the next logger starts from a closed link.
  link.Disconnect();
  return identity;
}

std::vector<LoggerIdentity> ReadLoggerIdentities(HidBackend& backend, Clock& clock,
                                                 int16_t timeZoneMinutes,
                                                 const std::vector<LoggerEntry>& loggers,
                                                 const std::function<void(int)>& read) {
  // One link serves the whole list; each IdentifyLogger call resets its state before enumerating.
  LoggerLink link(backend, clock, timeZoneMinutes);
  std::vector<LoggerIdentity> identities;
  for (const LoggerEntry& logger : loggers) {
    identities.push_back(ReadLoggerIdentity(link, logger));
    // After the first logger the callback receives 1, and after the last it receives
    // loggers.size(); an empty function is skipped.
    if (read) read(static_cast<int>(identities.size()));
  }
  return identities;
}

}  // namespace quor
