// SHA-256 (FIPS 180-4) of a byte string, for the library's proof that a record file is
// unchanged since it was added.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace quor {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest Sha256(std::span<const uint8_t> data);
// The digest as 64 lower-case hexadecimal digits, as sha256sum prints it.
std::string Sha256Hex(std::span<const uint8_t> data);

}  // namespace quor
