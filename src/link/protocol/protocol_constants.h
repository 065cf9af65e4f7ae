// What a logger and its host agree on, named once for both sides of the link: the
// report ids, the report payloads and the fields whose byte order the wire reverses.
// The host's transactions (link/protocol) and the simulated logger (sim/) include it;
// it needs nothing but the model's device types.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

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

// A big-endian wire field of the device types in `types` (bit t for type t; bit 0 for
// any type outside 1..11).
struct WireField {
  size_t offset;
  size_t width;
  uint32_t types;
};

namespace wire {

constexpr uint32_t Types(std::initializer_list<int> types) {
  uint32_t set = 0;
  for (int t : types) set |= uint32_t{1} << t;
  return set;
}
inline constexpr uint32_t kAll = ~uint32_t{0};
inline constexpr uint32_t kAllBut7And9 = kAll & ~Types({7, 9});

}  // namespace wire

// ParamBlock fields reversed on their way from the logger (reports 6 and 7).
inline constexpr WireField kParamReceiptFields[] = {
    {51, 2, wire::kAll},
    {57, 2, wire::kAll},
    {59, 2, wire::kAll},
    {75, 2, wire::kAll},
    {66, 4, wire::kAll},
    {71, 4, wire::kAll},
    {61, 2, wire::kAllBut7And9},
    {63, 2, wire::kAllBut7And9},
    {49, 2, wire::Types({2, 7, 8, 11})},
    {79, 2, wire::Types({8, 11})},
    {81, 2, wire::Types({1, 2, 3, 4, 5, 6, 10})},
    {83, 2, wire::Types({1, 3, 4, 5, 6, 10})},
    {85, 2, wire::Types({1, 3, 4, 5, 6})},
};

// ParamBlock fields reversed on their way to the logger (report 2). The start time, the
// stored count and, for types 1, 3, 4 and 5, bytes 81 to 86 travel in host order.
inline constexpr WireField kParamSendingFields[] = {
    {51, 2, wire::kAll},
    {57, 2, wire::kAll},
    {59, 2, wire::kAll},
    {66, 4, wire::kAll},
    {61, 2, wire::kAllBut7And9},
    {63, 2, wire::kAllBut7And9},
    {49, 2, wire::Types({2, 7, 8, 11})},
    {79, 2, wire::Types({8, 11})},
    {81, 2, wire::Types({2, 6, 10})},
    {83, 2, wire::Types({6, 10})},
    {85, 2, wire::Types({6})},
};

// LiveBlock fields (report 5); bytes 18 to 22 never move.
inline constexpr WireField kLiveFields[] = {
    {0, 4, wire::kAll},
    {4, 2, wire::kAll},
    {6, 2, wire::kAll},
    {10, 2, wire::kAll},
    {12, 2, wire::kAll},
    {8, 2, wire::kAllBut7And9},
    {14, 2, wire::kAllBut7And9},
    {16, 2, wire::kAllBut7And9},
    {23, 2, wire::Types({1, 3, 4, 5, 6, 8, 11})},
    {25, 2, wire::Types({1, 3, 4, 5, 6, 8, 11})},
    {27, 2, wire::Types({1, 3, 4, 5, 6, 8, 11})},
    {29, 2, wire::Types({1, 2, 3, 4, 5, 6})},
};

// Reverses in place each field of `fields` that `type` has. Reversing is its own
// inverse, so one table serves a block's way onto the wire and back.
inline void ReverseWireFields(std::span<const WireField> fields, DeviceType type, uint8_t* bytes) {
  const int bit = type >= kFirstDeviceType && type <= kLastDeviceType ? type : 0;
  for (const WireField& f : fields) {
    if ((f.types >> bit) & 1) std::reverse(bytes + f.offset, bytes + f.offset + f.width);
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
