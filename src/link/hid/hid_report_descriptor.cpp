/*
 * Walks the descriptor's short items one by one, keeping the current global report size, count and
 * id, with a stack for Push and Pop. For each Input and Output main item it adds size × count bits
 * to its report id's total. Long items are skipped whole. At the end each id's totals become byte
 * lengths that include one id byte, and the largest input and output lengths are returned.
 */
#include "link/hid/hid_report_descriptor.h"

#include <algorithm>
#include <map>
#include <vector>

namespace quor {
namespace {

// Values of the type field (bits 2 and 3) and the tag field (bits 4 to 7) of a short item's prefix
// byte.
enum ItemType : uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };
enum MainTag : uint8_t { kInput = 8, kOutput = 9 };
enum GlobalTag : uint8_t {
  kReportSize = 7,
  kReportId = 8,
  kReportCount = 9,
  kPush = 10,
  kPop = 11
};
constexpr uint8_t kLongItemPrefix = 0xFE;
// Report bits beyond this are not told apart; such a report is far too long anyway.
constexpr uint64_t kMaxReportBits = uint64_t{1} << 24;

struct GlobalState {
  uint32_t reportSize = 0;
  uint32_t reportCount = 0;
  uint32_t reportId = 0;
};

struct ReportBits {
  uint64_t input = 0;
  uint64_t output = 0;
};

// Bits are rounded up to bytes and one id byte is added: 12 bits gives 2 + 1 = 3. No bits means no
// report, so 0.
int LengthOf(uint64_t bits) { return bits == 0 ? 0 : static_cast<int>((bits + 7) / 8 + 1); }

}  // namespace

HidReportLengths ParseReportLengths(const uint8_t* descriptor, size_t size) {
  GlobalState state;
  std::vector<GlobalState> stack;
  std::map<uint32_t, ReportBits> reports;
  size_t pos = 0;
  while (pos < size) {
    uint8_t prefix = descriptor[pos++];
    if (prefix == kLongItemPrefix) {
      // A long item's prefix is followed by its data size, its tag and that many data bytes; pos
      // may pass size, which simply ends the loop.
      if (pos >= size) break;
      size_t dataSize = descriptor[pos];
      pos += 2 + dataSize;  // size byte, long tag, data
      continue;
    }
    // The prefix's low two bits give 0, 1, 2 or 4 data bytes, with code 3 meaning 4; an item cut
    // off by the end stops parsing.
    size_t dataSize = (prefix & 3) == 3 ? 4 : (prefix & 3);
    if (size - pos < dataSize) break;
    uint32_t value = 0;
    // Data is little-endian: bytes 0x08 0x01 read as 0x0108.
    for (size_t i = 0; i < dataSize; ++i)
      value |= static_cast<uint32_t>(descriptor[pos + i]) << (8 * i);
    pos += dataSize;
    uint8_t type = (prefix >> 2) & 3;
    uint8_t tag = prefix >> 4;
    if (type == kGlobal) {
      switch (tag) {
        case kReportSize:
          state.reportSize = value;
          break;
        case kReportCount:
          state.reportCount = value;
          break;
        case kReportId:
          state.reportId = value;
          break;
        case kPush:
          // Push saves the whole global state; a Pop with nothing pushed is ignored.
          stack.push_back(state);
          break;
        case kPop:
          if (!stack.empty()) {
            state = stack.back();
            stack.pop_back();
          }
          break;
        default:
          break;
      }
    } else if (type == kMain && (tag == kInput || tag == kOutput)) {
      // Both the product and the running total are capped at kMaxReportBits, so large or repeated
      // items cannot overflow. For example, size 8 × count 63 adds 504 bits.
      uint64_t bits =
          std::min<uint64_t>(uint64_t{state.reportSize} * state.reportCount, kMaxReportBits);
      uint64_t& total =
          tag == kInput ? reports[state.reportId].input : reports[state.reportId].output;
      total = std::min(total + bits, kMaxReportBits);
    }
  }
  HidReportLengths lengths;
  // Only the longest report in each direction is kept: input ids with 504 and 64 bits give 64 and
  // 9 bytes, so the result is 64.
  for (const auto& [id, bits] : reports) {
    lengths.input = std::max(lengths.input, LengthOf(bits.input));
    lengths.output = std::max(lengths.output, LengthOf(bits.output));
  }
  return lengths;
}

}  // namespace quor
