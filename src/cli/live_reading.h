// One live reading of a logger as quorctl status and watch write it: as text, as a
// CSV line under a header fixed by the device type, or as one JSON object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/device_types.h"
#include "model/live_block.h"

namespace quor::cli {

// One measured quantity: its value and limit texts as the live panel shows them.
struct LiveField {
  const char* key;  // "temperature", "humidity", ...
  std::string unit;
  LiveChannelText text;
};

struct LiveReading {
  DeviceType type = 0;
  int64_t time = 0;  // when it was read, seconds since 1970
  LiveTexts texts;
  std::string clockIso;  // the logger's clock in ISO 8601 with the offset
  int records = 0;       // stored record count
  std::vector<LiveField> fields;
};

LiveReading MakeLiveReading(const LiveBlock& block, DeviceType type, int64_t now);

// status: the display name, clock, record count, then one line per quantity.
std::string LiveStatusText(const LiveReading& reading);
// watch: one line with the time, the clock, the record count and every quantity.
std::string LiveLineText(const LiveReading& reading);
// CSV: the header line of a device type's readings, and one reading's line.
std::string LiveCsvHeader(const LiveReading& reading);
std::string LiveCsvLine(const LiveReading& reading);
// JSON: one object on one line.
std::string LiveJson(const LiveReading& reading);

}  // namespace quor::cli
