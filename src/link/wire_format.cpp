// Byte-order conversions between the loggers' big-endian report fields and the
// little-endian host blocks. A listed field is reversed in place; since reversing is
// its own inverse, each table serves both directions of one side of the link.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <span>

#include "link/logger_link.h"

namespace quor {
namespace {

using TypeSet = uint32_t;  // bit t: device type t; bit 0 stands for any unknown type

constexpr TypeSet Types(std::initializer_list<int> types) {
  TypeSet set = 0;
  for (int t : types) set |= TypeSet{1} << t;
  return set;
}

constexpr TypeSet kAll = ~TypeSet{0};
constexpr TypeSet kAllBut7And9 = kAll & ~Types({7, 9});

struct Field {
  size_t offset;
  size_t width;
  TypeSet types;
};

// ParamBlock fields the host converts on receipt (reports 6 and 7).
constexpr Field kParamReceipt[] = {
    {51, 2, kAll},
    {57, 2, kAll},
    {59, 2, kAll},
    {75, 2, kAll},
    {66, 4, kAll},
    {71, 4, kAll},
    {61, 2, kAllBut7And9},
    {63, 2, kAllBut7And9},
    {49, 2, Types({2, 7, 8, 11})},
    {79, 2, Types({8, 11})},
    {81, 2, Types({1, 2, 3, 4, 5, 6, 10})},
    {83, 2, Types({1, 3, 4, 5, 6, 10})},
    {85, 2, Types({1, 3, 4, 5, 6})},
};

// ParamBlock fields the host converts on sending (report 2). The start time, the stored
// count and, for types 1, 3, 4 and 5, bytes 81 to 86 go in host order.
constexpr Field kParamSending[] = {
    {51, 2, kAll},
    {57, 2, kAll},
    {59, 2, kAll},
    {66, 4, kAll},
    {61, 2, kAllBut7And9},
    {63, 2, kAllBut7And9},
    {49, 2, Types({2, 7, 8, 11})},
    {79, 2, Types({8, 11})},
    {81, 2, Types({2, 6, 10})},
    {83, 2, Types({6, 10})},
    {85, 2, Types({6})},
};

// LiveBlock fields (report 5); bytes 18 to 22 never move.
constexpr Field kLive[] = {
    {0, 4, kAll},
    {4, 2, kAll},
    {6, 2, kAll},
    {10, 2, kAll},
    {12, 2, kAll},
    {8, 2, kAllBut7And9},
    {14, 2, kAllBut7And9},
    {16, 2, kAllBut7And9},
    {23, 2, Types({1, 3, 4, 5, 6, 8, 11})},
    {25, 2, Types({1, 3, 4, 5, 6, 8, 11})},
    {27, 2, Types({1, 3, 4, 5, 6, 8, 11})},
    {29, 2, Types({1, 2, 3, 4, 5, 6})},
};

void Reverse(std::span<const Field> fields, DeviceType type, uint8_t* bytes) {
  int bit = type >= kFirstDeviceType && type <= kLastDeviceType ? type : 0;
  for (const Field& f : fields) {
    if ((f.types >> bit) & 1) std::reverse(bytes + f.offset, bytes + f.offset + f.width);
  }
}

template <typename Block>
void Convert(const uint8_t* from, std::span<const Field> fields, DeviceType type, uint8_t* to) {
  std::memcpy(to, from, Block::kSize);
  Reverse(fields, type, to);
}

}  // namespace

void ParamBlockFromWire(const uint8_t* wire, DeviceType type, ParamBlock& block) {
  Convert<ParamBlock>(wire, kParamReceipt, type, block.bytes.data());
}

void ParamBlockToWire(const ParamBlock& block, DeviceType type, uint8_t* wire) {
  Convert<ParamBlock>(block.bytes.data(), kParamSending, type, wire);
}

void LoggerParamBlockToWire(const ParamBlock& block, DeviceType type, uint8_t* wire) {
  Convert<ParamBlock>(block.bytes.data(), kParamReceipt, type, wire);
}

void LoggerParamBlockFromWire(const uint8_t* wire, DeviceType type, ParamBlock& block) {
  Convert<ParamBlock>(wire, kParamSending, type, block.bytes.data());
}

void LiveBlockFromWire(const uint8_t* wire, DeviceType type, LiveBlock& block) {
  Convert<LiveBlock>(wire, kLive, type, block.bytes.data());
}

void LiveBlockToWire(const LiveBlock& block, DeviceType type, uint8_t* wire) {
  Convert<LiveBlock>(block.bytes.data(), kLive, type, wire);
}

}  // namespace quor
