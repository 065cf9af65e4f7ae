#include "library/sha256.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quor {
namespace {

std::string HexOf(const std::string& text) {
  return Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The test vectors of FIPS 180-4's examples and lengths around the block's padding.
TEST(Sha256Test, KnownDigests) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(HexOf(text), digest) << text.size();
}

// Each length around one and two blocks gives a different digest of 64 hex digits, as
// the padding must put the length in the right block.
TEST(Sha256Test, LengthsAroundTheBlockEdges) {
  std::set<std::string> seen;
  for (size_t n : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u}) {
    const std::string digest = HexOf(std::string(n, 'q'));
    EXPECT_EQ(digest.size(), 64u);
    EXPECT_TRUE(seen.insert(digest).second) << n;
  }
}

}  // namespace
}  // namespace quor
