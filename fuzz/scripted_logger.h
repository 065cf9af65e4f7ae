// The fuzz input of the targets that play a logger, read into the scripted device of
// the link tests (tests/link/scripted_hid.h):
//
//   the product strings of up to three devices, separated by '\t', then '\n';
//   the input and the output report length, int16 little-endian each;
//   one entry per transfer, in the order the link makes them: a control byte
//   (kTransferFails, kOutputReport) and, for an input report that succeeds, the
//   report's bytes, id first, as many as the input report length (1 to 256); an input
//   entry that ends the input fails.
//
// make_corpus.cpp writes this form from sessions with the simulated logger.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/scripted_hid.h"

namespace quor::fuzz {

inline constexpr uint8_t kTransferFails = 1;
inline constexpr uint8_t kOutputReport = 2;
inline constexpr size_t kMaxScriptedDevices = 3;

// Input report bytes each successful input entry carries.
inline size_t ScriptedReplyLength(int inputLength) {
  return static_cast<size_t>(std::clamp(inputLength, 1, static_cast<int>(kReportBufferSize)));
}

// Fills `script` and `devices` from the input.
inline void ReadScriptedLogger(const uint8_t* data, size_t size, test::Script& script,
                               std::vector<test::ScriptedDevice>& devices) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t end = std::min(input.find('\n'), input.size());
  for (size_t start = 0; devices.size() < kMaxScriptedDevices;) {
    const size_t tab = std::min(input.find('\t', start), end);
    devices.push_back({std::string(input.substr(start, tab - start))});
    if (tab == end) break;
    start = tab + 1;
  }
  size_t at = std::min(end + 1, size);
  auto int16At = [&](size_t pos) {
    return pos + 1 < size ? static_cast<int16_t>(data[pos] | data[pos + 1] << 8) : int16_t{64};
  };
  script.inputLength = int16At(at);
  script.outputLength = int16At(at + 2);
  at = std::min(at + 4, size);
  const size_t replyLength = ScriptedReplyLength(script.inputLength);
  while (at < size) {
    const uint8_t control = data[at++];
    if (control & kOutputReport) {
      script.sendResults.push_back((control & kTransferFails) == 0);
    } else if ((control & kTransferFails) || at == size) {
      script.failNextGet();
    } else {
      const size_t n = std::min(replyLength, size - at);
      script.reply(std::vector<uint8_t>(data + at, data + at + n));
      at += n;
    }
  }
}

}  // namespace quor::fuzz
