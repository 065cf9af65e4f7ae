// UTF-8 text helpers of the exports: UTF-16 output, repair of malformed input and
// display widths.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/text_helpers.h"

namespace quor {

// Appends `text` as UTF-16 little-endian, at most `maxUnits` units; a pair of
// surrogates that would not fit whole is left out. Malformed input becomes U+FFFD.
void AppendUtf16Le(std::string_view text, size_t maxUnits, std::string& out);

// `text` with every malformed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// Columns `text` takes in a terminal or a monospaced cell: two for each East Asian
// wide or full-width character, one for every other.
int DisplayWidth(std::string_view text);

}  // namespace quor
