// Little-endian fields of byte buffers: the parameter and live blocks, the record
// file header and the raw records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quor {

inline uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void WriteLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void WriteLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A block of N bytes read and written field by field at fixed offsets.
template <size_t N>
struct ByteBlock {
  static constexpr size_t kSize = N;
  std::array<uint8_t, N> bytes{};

  uint8_t u8(size_t offset) const { return bytes[offset]; }
  uint16_t u16(size_t offset) const { return ReadLe16(&bytes[offset]); }
  int16_t s16(size_t offset) const { return static_cast<int16_t>(u16(offset)); }
  uint32_t u32(size_t offset) const { return ReadLe32(&bytes[offset]); }
  void setU8(size_t offset, uint8_t v) { bytes[offset] = v; }
  void setU16(size_t offset, uint16_t v) { WriteLe16(&bytes[offset], v); }
  void setU32(size_t offset, uint32_t v) { WriteLe32(&bytes[offset], v); }
};

}  // namespace quor
