// The fuzz input of the simulated logger's request target, and of make_corpus.cpp that
// writes it from sessions with the simulated logger:
//
//   the logger: device type (byte), stored records (uint16 little-endian), interval in
//   seconds (uint16 little-endian), flags (kSimRecording, kSimBlank), input and output
//   report length (int16 little-endian each);
//   then per request a control byte (kSimNoData, kSimSwapPackets, kSimPressButton; its
//   top five bits n move the clock by n³ seconds first) and the request line up to '\n'.
#pragma once

#include <cstdint>

namespace quor::fuzz {

inline constexpr int kSimHeaderSize = 10;

inline constexpr uint8_t kSimRecording = 1;
inline constexpr uint8_t kSimBlank = 2;

inline constexpr uint8_t kSimNoData = 1;
inline constexpr uint8_t kSimSwapPackets = 2;
inline constexpr uint8_t kSimPressButton = 4;
inline constexpr int kSimClockShift = 3;

}  // namespace quor::fuzz
