// Window-free text and clock helpers shared by the panels, lists and exports.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quor {

// Eight-byte BCD clock record: seconds, minutes, hours, day, (unused), month,
// year within the century, centuries after 1900.
using ClockRecord = std::array<uint8_t, 8>;

void SecondsToClock(uint32_t seconds, ClockRecord& record);  // byte 4 left as it was
uint32_t ClockToSeconds(const ClockRecord& record);
// "%04d-%02d-%02d %02d:%02d:%02d" of the seconds read as the clock's own time (no zone).
std::string FormatSeconds(uint32_t seconds);

// Local date and time of seconds since 1970 with a strftime format, in the zone of TZ
// (read at the first call; a later change of TZ takes effect after tzset()).
std::string FormatLocalTime(int64_t seconds, const char* format);

// printf-style formatting into a std::string. Floating-point conversions follow the
// process locale: numbers go through FormatDecimals and FormatGeneral instead.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The value with N decimals ("%.Nf" in the C locale), N limited to 0..9; the same
// text in every locale.
std::string FormatDecimals(int decimals, double value);
// The value as "%g" writes it in the C locale, in every locale.
std::string FormatGeneral(double value);

// Appends the UTF-8 bytes of code point `c` (at most U+10FFFF).
void AppendUtf8(char32_t c, std::string& out);

// Decodes the UTF-8 code point at `pos` and advances `pos` past it. A malformed or
// truncated sequence yields U+FFFD and advances by one byte.
char32_t NextCodePoint(std::string_view text, size_t& pos);

// UTF-8 <-> UTF-16 conversion; malformed input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// List sort comparison. Column 0 compares the texts as integers (leading blanks,
// sign and digits; 0 when none) and returns -1 when a sorts before b, else 1 (ties
// included); other columns compare case-insensitively and return -1, 0 or 1.
int CompareListTexts(int column, const std::string& a, const std::string& b);

}  // namespace quor
