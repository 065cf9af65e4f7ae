// The host side of the reports, written out byte by byte for the simulated logger's
// tests: what a host sends and how it reads the replies.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "link/protocol/protocol_constants.h"
#include "link/protocol/wire_format.h"
#include "sim/sim_logger.h"

namespace quor::test {

using Report = std::array<uint8_t, kSimDefaultReportLength>;

// Overwrites any TZ, and tzset makes the C library's local-time calls use Asia/Shanghai at once.
inline void UseShanghaiTime() {
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
}

// The whole report is cleared and byte 0 holds the report id, so nothing of an earlier fetch
// remains; the result is the logger's own success flag.
inline bool Fetch(SimLogger& logger, uint8_t id, Report& out) {
  out.fill(0);
  out[0] = id;
  return logger.getInputReport(out.data(), out.size());
}

// Resizing pads with zeros or cuts to the report length, so callers pass only the id and the bytes
// that matter.
inline bool Send(SimLogger& logger, std::vector<uint8_t> bytes) {
  bytes.resize(kSimDefaultReportLength, 0);
  return logger.setOutputReport(bytes.data(), bytes.size());
}

// Report 1 carries the time as four big-endian bytes and then the zone as two; the signed zone
// goes out as its 16-bit pattern, e.g. -480 becomes 0xFE 0x20.
inline std::vector<uint8_t> ClockReport(uint32_t t, int16_t zone) {
  auto z = static_cast<uint16_t>(zone);
  return {1,
          static_cast<uint8_t>(t >> 24),
          static_cast<uint8_t>(t >> 16),
          static_cast<uint8_t>(t >> 8),
          static_cast<uint8_t>(t),
          static_cast<uint8_t>(z >> 8),
          static_cast<uint8_t>(z)};
}

inline bool ReadLive(SimLogger& logger, LiveBlock& live) {
  Report r;
  if (!Fetch(logger, 5, r)) return false;
  LiveBlockFromWire(r.data() + 1, logger.type(), live);
  return true;
}

// Reads both packets of report 6 or 7 in the order the logger gives them.
inline bool ReadParams(SimLogger& logger, uint8_t id, ParamBlock& block) {
  // Two 59-byte packets make the 118-byte image; byte 1 of each reply says which half it is, and
  // its data starts at byte 2.
  std::array<uint8_t, 118> image{};
  bool seen[2] = {false, false};
  // Up to four fetches allow for a repeated packet, but a failed fetch or a packet index above 1
  // ends the read, and both halves must have arrived.
  for (int fetch = 0; fetch < 4 && !(seen[0] && seen[1]); ++fetch) {
    Report r;
    if (!Fetch(logger, id, r) || r[1] > 1) return false;
    std::copy_n(r.begin() + 2, 59, image.begin() + 59 * r[1]);
    seen[r[1]] = true;
  }
  if (!seen[0] || !seen[1]) return false;
  ParamBlockFromWire(image.data(), logger.type(), block);
  return true;
}

// The packet number picks which 59-byte half of the image is sent in report 2.
inline std::vector<uint8_t> ParamPacket(const std::array<uint8_t, 118>& image, uint8_t packet) {
  std::vector<uint8_t> bytes = {2, packet};
  bytes.insert(bytes.end(), image.begin() + 59 * packet, image.begin() + 59 * packet + 59);
  return bytes;
}

inline std::array<uint8_t, 118> WireImage(const ParamBlock& block, DeviceType type) {
  std::array<uint8_t, 118> image{};
  ParamBlockToWire(block, type, image.data());
  return image;
}

inline bool WriteParams(SimLogger& logger, const ParamBlock& block) {
  auto image = WireImage(block, logger.type());
  // Packet 0 goes first, and packet 1 is not sent if it fails.
  return Send(logger, ParamPacket(image, 0)) && Send(logger, ParamPacket(image, 1));
}

// Records of blocks 0.. until `count` records are read, as a host downloads them.
inline std::vector<uint8_t> ReadRecords(SimLogger& logger, int count) {
  // Each reply holds as many whole records as fit in 60 bytes, e.g. 60 / 13 = 4 for 13-byte
  // records.
  const int size = GetRecordSize(logger.type());
  const int per = 60 / size;
  std::vector<uint8_t> records;
  for (int block = 0; block * per < count; ++block) {
    Report r;
    // Report 4 names the block in two big-endian bytes and report 8 returns its records after the
    // id byte; the last block keeps only n records, e.g. count 10 with per 4 keeps 4, 4 and 2.
    EXPECT_TRUE(Send(logger, {4, static_cast<uint8_t>(block >> 8), static_cast<uint8_t>(block)}));
    EXPECT_TRUE(Fetch(logger, 8, r));
    const int n = std::min(per, count - block * per);
    records.insert(records.end(), r.begin() + 1, r.begin() + 1 + n * size);
  }
  return records;
}

}  // namespace quor::test
