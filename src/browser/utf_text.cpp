#include "browser/utf_text.h"

#include <algorithm>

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

std::string ValidUtf8(std::string_view text) {
  // ASCII, as most cells of an export are, is valid as it is.
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
    return std::string(text);
  return Utf16ToUtf8(Utf8ToUtf16(text));
}

namespace {

// Columns of a code point: East Asian wide and full-width forms take two.
int CodePointWidth(char32_t c) {
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                    (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
                    (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                    (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                    (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

}  // namespace

int DisplayWidth(std::string_view text) {
  int width = 0;
  for (size_t pos = 0; pos < text.size();) {
    if ((text[pos] & 0x80) == 0) {  // ASCII, one column
      ++width;
      ++pos;
    } else {
      width += CodePointWidth(NextCodePoint(text, pos));
    }
  }
  return width;
}

}  // namespace quor
