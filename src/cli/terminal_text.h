// Text from outside (a logger's product string, the texts of a parameter block, a file
// name) made safe to print on a terminal, where control characters would move the
// cursor, retitle the window or rewrite what is shown.
#pragma once

#include <string>
#include <string_view>

namespace quor::cli {

// `text` with every control character shown as a visible escape: C0 and DEL as "\x1b",
// C1 (U+0080..U+009F) as "\u009b", and each byte that is not part of valid UTF-8 as
// "\xNN". Everything else, Chinese included, is kept as it is.
std::string TerminalText(std::string_view text);

// TerminalText of each line of a message of several lines; the "\n" between them stay.
std::string TerminalLines(std::string_view text);

}  // namespace quor::cli
