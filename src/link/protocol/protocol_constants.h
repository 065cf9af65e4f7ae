// What a logger and its host agree on, named once for both sides of the link: the
// report ids, the report payloads and the fields whose byte order the wire reverses.
// The host's transactions (link/protocol) and the simulated logger (sim/) include it;
// it needs nothing but the model's device table.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/device_table.h"
#include "model/device_types.h"

namespace quor {

// Report ids: 1-4 are sent to the logger, 5-8 fetched from it.
enum ReportId : uint8_t {
  kReportClock = 1,
  kReportWriteParams = 2,
  kReportStop = 3,
  kReportBlockRequest = 4,
  kReportLive = 5,
  kReportCurrentParams = 6,
  kReportRecordingParams = 7,
  kReportRecords = 8,
};

// Report 8: record bytes after the id, RecordsPerPayload whole records of them.
inline constexpr size_t kRecordPayloadSize = 60;
// Whole records of the type in one report 8: 20, 30, 12 or 6.
inline int RecordsPerPayload(DeviceType type) {
  return static_cast<int>(kRecordPayloadSize) / GetRecordSize(type);
}
// A report 8 payload of nothing but this byte holds no data yet (erased memory).
inline constexpr uint8_t kNoDataByte = 0xFF;
// Reports 2, 6 and 7: the packet number (0 or 1) after the id, then this many bytes of
// the parameter wire image.
inline constexpr size_t kParamPacketPayload = 59;
// The wire image of a ParamBlock: its 88 bytes, then 30 that are sent as 0 and ignored.
inline constexpr size_t kParamWireImageSize = 2 * kParamPacketPayload;

// A big-endian wire field: of every model when `flag` is 0, else of the models whose
// device table row has `flag` among its wire flags.
struct WireField {
  size_t offset;
  size_t width;
  uint16_t flag;
};

// ParamBlock fields reversed on their way from the logger (reports 6 and 7).
inline constexpr WireField kParamReceiptFields[] = {
    {51, 2, 0},
    {57, 2, 0},
    {59, 2, 0},
    {75, 2, 0},
    {66, 4, 0},
    {71, 4, 0},
    {61, 2, wire::kParamLimits},
    {63, 2, wire::kParamLimits},
    {49, 2, wire::kParam49},
    {79, 2, wire::kParam79},
    {81, 2, wire::kParam81In},
    {83, 2, wire::kParam83In},
    {85, 2, wire::kParam85In},
};

// ParamBlock fields reversed on their way to the logger (report 2). The start time and
// the stored count travel in host order.
inline constexpr WireField kParamSendingFields[] = {
    {51, 2, 0},
    {57, 2, 0},
    {59, 2, 0},
    {66, 4, 0},
    {61, 2, wire::kParamLimits},
    {63, 2, wire::kParamLimits},
    {49, 2, wire::kParam49},
    {79, 2, wire::kParam79},
    {81, 2, wire::kParam81Out},
    {83, 2, wire::kParam83Out},
    {85, 2, wire::kParam85Out},
};

// LiveBlock fields (report 5); bytes 18 to 22 never move.
inline constexpr WireField kLiveFields[] = {
    {0, 4, 0},
    {4, 2, 0},
    {6, 2, 0},
    {10, 2, 0},
    {12, 2, 0},
    {8, 2, wire::kLiveValues},
    {14, 2, wire::kLiveValues},
    {16, 2, wire::kLiveValues},
    {23, 2, wire::kLive23To28},
    {25, 2, wire::kLive23To28},
    {27, 2, wire::kLive23To28},
    {29, 2, wire::kLive29},
};

// Reverses in place each field of `fields` that `type` has. Reversing is its own
// inverse, so one table serves a block's way onto the wire and back.
inline void ReverseWireFields(std::span<const WireField> fields, DeviceType type, uint8_t* bytes) {
  const uint16_t flags = WireFlags(type);
  for (const WireField& f : fields) {
    if (f.flag == 0 || (flags & f.flag) != 0)
      std::reverse(bytes + f.offset, bytes + f.offset + f.width);
  }
}

// The big-endian numbers of the reports themselves: the clock and time zone of report 1,
// the block number of report 4.
inline uint16_t GetBigEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t GetBigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(GetBigEndian16(p)) << 16 | GetBigEndian16(p + 2);
}
inline void PutBigEndian16(uint8_t* out, uint16_t v) {
  out[0] = static_cast<uint8_t>(v >> 8);
  out[1] = static_cast<uint8_t>(v);
}
inline void PutBigEndian32(uint8_t* out, uint32_t v) {
  PutBigEndian16(out, static_cast<uint16_t>(v >> 16));
  PutBigEndian16(out + 2, static_cast<uint16_t>(v));
}

}  // namespace quor
