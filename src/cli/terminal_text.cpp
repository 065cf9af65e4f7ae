/*
 * Makes text printable on a terminal by walking it one code point at a time with NextCodePoint and
 * writing each control character or invalid byte as a visible escape. TerminalLines applies this
 * line by line, so the newlines themselves stay.
 */
#include "cli/terminal_text.h"

#include <cstdio>

#include "model/text_helpers.h"

namespace quor::cli {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendEscape(const char* format, unsigned value, std::string& out) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, value);
  out += escape;
}

}  // namespace

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const char32_t c = NextCodePoint(text, pos);
    const std::string_view bytes = text.substr(start, pos - start);
    // A U+FFFD decoded from its own three bytes is real text and is kept; any other U+FFFD marks
    // bytes that are not UTF-8, and the first byte of what NextCodePoint consumed is escaped.
    if (c == kReplacement && bytes != "\xEF\xBF\xBD") {
      AppendEscape("\\x%02x", static_cast<unsigned char>(text[start]), out);  // not UTF-8
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscape("\\x%02x", static_cast<unsigned>(c), out);
    } else if (c >= 0x80 && c <= 0x9F) {
      AppendEscape("\\u%04x", static_cast<unsigned>(c), out);
    } else {
      out += bytes;
    }
  }
  return out;
}

std::string TerminalLines(std::string_view text) {
  std::string out;
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    // When no newline is left, end - start wraps around to a huge length and substr takes the rest
    // of the text; an empty text gives one empty line.
    out += TerminalText(text.substr(start, end - start));
    if (end == std::string_view::npos) return out;
    out += '\n';
    start = end + 1;
  }
}

}  // namespace quor::cli
