#include "library/logger_history.h"

#include <optional>

#include "model/record_set.h"

namespace quor {

bool LoggerHistory(RecordLibrary& library, const std::string& number, SampleTable& out,
                   std::string& error) {
  EntryFilter filter;
  filter.instrumentNumber = number;
  std::vector<EntryInfo> entries;
  if (!library.list(filter, entries, error)) return false;
  // The list comes in order of the first record.
  SampleTable table;
  table.ownTimes = true;
  std::optional<int32_t> last;
  for (const EntryInfo& entry : entries) {
    if (!entry.firstTime || (table.deviceType != 0 && entry.deviceType != table.deviceType))
      continue;
    std::vector<uint8_t> bytes;
    RecordSet set;
    DeviceType type = 0;
    if (!library.entryBytes(entry.id, bytes, error)) return false;
    if (const FileResult loaded = LoadRecordBytes(bytes, set, type); !loaded) {
      error = loaded.reason;
      return false;
    }
    SampleTable decoded;
    DecodeRecords(type, set, decoded);
    if (table.deviceType == 0) {
      table.header = decoded.header;
      table.deviceType = type;
    }
    for (int i = 0; i < decoded.recordCount(); ++i) {
      SampleRow row = decoded.rows[static_cast<size_t>(i)];
      row.time = decoded.recordTime(i);
      if (last && row.time <= *last) continue;
      table.rows.push_back(row);
      last = row.time;
    }
  }
  out = std::move(table);
  return true;
}

}  // namespace quor
