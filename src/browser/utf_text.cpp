#include "browser/utf_text.h"

namespace quor {

void AppendUtf16Le(std::string_view text, size_t maxUnits, std::string& out) {
  const std::u16string units = Utf8ToUtf16(text);
  for (size_t i = 0; i < units.size(); ++i) {
    // Utf8ToUtf16 writes surrogates only as whole pairs.
    const size_t needed = units[i] >= 0xD800 && units[i] <= 0xDBFF ? 2 : 1;
    if (i + needed > maxUnits) return;
    for (size_t k = i; k < i + needed; ++k) {
      out.push_back(static_cast<char>(units[k] & 0xFF));
      out.push_back(static_cast<char>(units[k] >> 8));
    }
    i += needed - 1;
  }
}

std::string ValidUtf8(std::string_view text) { return Utf16ToUtf8(Utf8ToUtf16(text)); }

}  // namespace quor
