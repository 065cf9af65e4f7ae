/*
 * Checks the byte-order conversion of param and live blocks between the wire and the host, and how
 * product strings map to device types. For each type, a set of field offsets is reversed: two
 * bytes wide normally, four at the offsets in kParamWide and kLiveWide. Wire bytes hold a counting
 * pattern, so ExpectReversed can see where each host byte came from. Reversing again with the
 * matching field table must give back the starting bytes. The tables fix which fields each type
 * reverses on receipt and on sending.
 */
#include <gtest/gtest.h>

#include <set>

#include "link/protocol/logger_link.h"
#include "link/protocol/protocol_constants.h"
#include "link/protocol/wire_format.h"

namespace quor {
namespace {

struct ReversedFields {
  DeviceType type;
  std::set<size_t> fields;  // offsets of the multi-byte fields that are reversed
};

// Checks that the conversion reversed exactly `expected` among the candidate fields
// and left every other byte in place. `wire` holds the distinct values 1, 2, 3, ...
void ExpectReversed(const uint8_t* host, size_t size, const std::set<size_t>& expected,
                    const std::set<size_t>& wide, DeviceType type) {
  // moved marks the bytes inside expected fields, so the second loop checks only the bytes that
  // must stay put.
  std::vector<bool> moved(size, false);
  for (size_t offset : expected) {
    size_t width = wide.count(offset) ? 4 : 2;
    for (size_t i = 0; i < width; ++i) {
      // With wire byte i holding i + 1, a reversed field at offset o of width w gives host[o + i]
      // == o + w - i. For the 2-byte field at 61: host[61] is 63 and host[62] is 62.
      EXPECT_EQ(host[offset + i], offset + width - i) << "type " << type << " offset " << offset;
      moved[offset + i] = true;
    }
  }
  for (size_t i = 0; i < size; ++i) {
    if (!moved[i]) {
      EXPECT_EQ(host[i], i + 1) << "type " << type << " byte " << i;
    }
  }
}

template <size_t N>
std::array<uint8_t, N> Counting() {
  std::array<uint8_t, N> bytes{};
  // Byte i holds i + 1, so no byte is zero and a misplaced byte shows as a wrong value.
  for (size_t i = 0; i < N; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
  return bytes;
}

// In param blocks the fields at 66 and 71 are four bytes wide; in live blocks the one at 0 is.
// Every other listed field is two bytes.
const std::set<size_t> kParamWide = {66, 71};
const std::set<size_t> kLiveWide = {0};

TEST(WireFormat, ParamBlockReceiptReversesTheFieldsOfEachType) {
  // Fields that every type reverses on receipt. with() adds each type's own fields to these.
  const std::set<size_t> all = {51, 57, 59, 75, 66, 71};
  auto with = [&](std::set<size_t> more) {
    more.insert(all.begin(), all.end());
    return more;
  };
  // Type 0 is listed here, for receipt only, and reverses just the shared fields plus 61 and 63.
  const ReversedFields cases[] = {
      {1, with({61, 63, 81, 83, 85})},
      {2, with({61, 63, 49, 81})},
      {3, with({61, 63, 81, 83, 85})},
      {4, with({61, 63, 81, 83, 85})},
      {5, with({61, 63, 81, 83, 85})},
      {6, with({61, 63, 81, 83, 85})},
      {7, with({49})},
      {8, with({61, 63, 49, 79})},
      {9, with({})},
      {10, with({61, 63, 81, 83})},
      {11, with({61, 63, 49, 79})},
      {0, with({61, 63})},
  };
  auto wire = Counting<ParamBlock::kSize>();
  for (const auto& c : cases) {
    ParamBlock block;
    ParamBlockFromWire(wire.data(), c.type, block);
    ExpectReversed(block.bytes.data(), ParamBlock::kSize, c.fields, kParamWide, c.type);
    // The logger's side, reversing the same fields, sends what the host receives.
    std::array<uint8_t, ParamBlock::kSize> back = block.bytes;
    // Reversing the host bytes with the receipt table must reproduce the counting wire bytes.
    ReverseWireFields(kParamReceiptFields, c.type, back.data());
    EXPECT_EQ(back, wire) << "type " << c.type;
  }
}

TEST(WireFormat, ParamBlockSendingLeavesStartTimeCountAndSomeTailsInHostOrder) {
  // Unlike receipt, the shared sending fields leave out 71 and 75, and types 1 and 3 to 5 drop
  // their fields at 81, 83 and 85, so those go out in host order.
  const std::set<size_t> all = {51, 57, 59, 66};
  auto with = [&](std::set<size_t> more) {
    more.insert(all.begin(), all.end());
    return more;
  };
  const ReversedFields cases[] = {
      {1, with({61, 63})},
      {2, with({61, 63, 49, 81})},
      {3, with({61, 63})},
      {4, with({61, 63})},
      {5, with({61, 63})},
      {6, with({61, 63, 81, 83, 85})},
      {7, with({49})},
      {8, with({61, 63, 49, 79})},
      {9, with({})},
      {10, with({61, 63, 81, 83})},
      {11, with({61, 63, 49, 79})},
  };
  // The same counting block is converted anew for each type.
  ParamBlock block;
  block.bytes = Counting<ParamBlock::kSize>();
  for (const auto& c : cases) {
    std::array<uint8_t, ParamBlock::kSize> wire{};
    ParamBlockToWire(block, c.type, wire.data());
    ExpectReversed(wire.data(), ParamBlock::kSize, c.fields, kParamWide, c.type);
    // Reversing the wire bytes with the sending table must restore the host block.
    ReverseWireFields(kParamSendingFields, c.type, wire.data());
    EXPECT_EQ(wire, block.bytes) << "type " << c.type;
  }
}

TEST(WireFormat, LiveBlockReversesTheFieldsOfEachType) {
  // The live fields that every type reverses: the 4-byte one at 0 and the 2-byte ones at 4, 6, 10
  // and 12.
  const std::set<size_t> all = {0, 4, 6, 10, 12};
  auto with = [&](std::set<size_t> more) {
    more.insert(all.begin(), all.end());
    return more;
  };
  const ReversedFields cases[] = {
      {1, with({8, 14, 16, 23, 25, 27, 29})},
      {2, with({8, 14, 16, 29})},
      {3, with({8, 14, 16, 23, 25, 27, 29})},
      {4, with({8, 14, 16, 23, 25, 27, 29})},
      {5, with({8, 14, 16, 23, 25, 27, 29})},
      {6, with({8, 14, 16, 23, 25, 27, 29})},
      {7, with({})},
      {8, with({8, 14, 16, 23, 25, 27})},
      {9, with({})},
      {10, with({8, 14, 16})},
      {11, with({8, 14, 16, 23, 25, 27})},
  };
  auto wire = Counting<LiveBlock::kSize>();
  for (const auto& c : cases) {
    LiveBlock block;
    LiveBlockFromWire(wire.data(), c.type, block);
    ExpectReversed(block.bytes.data(), LiveBlock::kSize, c.fields, kLiveWide, c.type);
    std::array<uint8_t, LiveBlock::kSize> back = block.bytes;
    ReverseWireFields(kLiveFields, c.type, back.data());
    EXPECT_EQ(back, wire) << "type " << c.type;
  }
}

// "QuorA1B" must give 4, not 1, so it has to be tried before "QuorA1". Matching ignores case, must
// start at the first character ("xQuorA1" gives 0), and falls back to 0 for anything unmatched.
TEST(WireFormat, ProductStringsIdentifyModelsInOrder) {
  const struct {
    const char* product;
    DeviceType type;
  } cases[] = {
      {"QuorA1B", 4}, {"quora1b-logger", 4}, {"QuorA7", 10}, {"QuorN2", 7},
      {"QuorA6", 9},  {"QuorA1 Data", 1},    {"QuorA2", 2},  {"QuorA3", 3},
      {"QuorA4", 5},  {"QuorP7", 6},         {"QUORG5", 8},  {"QuorF3", 11},
      {"QuorZ9", 0},  {"xQuorA1", 0},        {"Quor", 0},    {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TypeFromProductString(c.product), c.type) << c.product;
}

}  // namespace
}  // namespace quor
