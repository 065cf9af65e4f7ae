// UTF-8 text helpers of the exports: UTF-16 output and repair of malformed input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quor {

// Decodes the code point at `pos` and advances `pos` past it. A malformed or
// truncated sequence yields U+FFFD and advances by one byte.
char32_t NextCodePoint(std::string_view text, size_t& pos);

// Appends `text` as UTF-16 little-endian, at most `maxUnits` units; a pair of
// surrogates that would not fit whole is left out.
void AppendUtf16Le(std::string_view text, size_t maxUnits, std::string& out);

// `text` with every malformed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace quor
