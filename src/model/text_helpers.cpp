/*
 * Handles text and time conversions. It converts seconds since 1970 to calendar fields with no
 * zone, for both the logger's BCD clock record and plain timestamps. It also provides printf-style
 * and locale-independent number formatting, conversion between UTF-8 and UTF-16 that puts U+FFFD
 * in place of malformed input, and the comparison used to sort list columns. ToCalendar serves
 * both SecondsToClock and FormatSeconds, and ClockToSeconds reverses SecondsToClock; only
 * FormatLocalTime goes through the local zone.
 */
#include "model/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "model/platform.h"

namespace quor {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Requires a month from 1 to 12, which indexes kLengths at month − 1.
int MonthLength(int year, int month) {
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

struct CalendarTime {
  int year, month, day, hour, minute, second;
};

// Calendar fields of seconds since 1970, with no time-zone conversion.
CalendarTime ToCalendar(uint32_t seconds) {
  uint32_t days = seconds / 86400;
  const uint32_t rest = seconds % 86400;
  int year = 1970;
  // Stops at 365 because day 365 still lies inside a leap year. Example: 31536000 s is 365 days in
  // 1970, which is not leap, so the case below makes it 1971-01-01.
  while (days > 365) {
    days -= IsLeapYear(year) ? 366 : 365;
    ++year;
  }
  if (days == 365 && !IsLeapYear(year)) {
    ++year;
    days = 0;
  }
  int month = 1;
  // Whatever remains after the year loop is a day within `year`, so this walks months until it
  // falls inside one.
  while (days >= static_cast<uint32_t>(MonthLength(year, month))) {
    days -= MonthLength(year, month);
    ++month;
  }
  return {year,
          month,
          static_cast<int>(days) + 1,
          static_cast<int>(rest / 3600),
          static_cast<int>(rest % 3600 / 60),
          static_cast<int>(rest % 60)};
}

uint8_t ToBcd(int value) {
  // Values of 100 and above saturate at 0x99; 59 gives 0x59.
  return value >= 100 ? 0x99 : static_cast<uint8_t>((value / 10) << 4 | value % 10);
}

// Digits are not checked: 0xAB gives 10 × 10 + 11 = 111.
int FromBcd(uint8_t bcd) { return (bcd >> 4) * 10 + (bcd & 0x0F); }

}  // namespace

void SecondsToClock(uint32_t seconds, ClockRecord& record) {
  const CalendarTime t = ToCalendar(seconds);
  // Byte 4 of the record is neither written nor read here.
  record[0] = ToBcd(t.second);
  record[1] = ToBcd(t.minute);
  record[2] = ToBcd(t.hour);
  record[3] = ToBcd(t.day);
  record[5] = ToBcd(t.month);
  // 2024 gives (124 % 100) = 24 in byte 6 and a 1 in byte 7; 1999 gives 99 and 0.
  record[6] = ToBcd((t.year - 1900) % 100);
  record[7] = t.year >= 2000 ? 1 : 0;
}

uint32_t ClockToSeconds(const ClockRecord& record) {
  // Byte 7 selects the century: 19 + 1 = 20, so a year byte of 24 gives 2024.
  const int year = (19 + FromBcd(record[7])) * 100 + FromBcd(record[6]);
  int64_t days = 0;
  for (int y = 1970; y < year; ++y) days += IsLeapYear(y) ? 366 : 365;
  // Months outside 1..12 (a corrupt record) count only the months that exist.
  const int month = std::min(FromBcd(record[5]), 13);
  for (int m = 1; m < month; ++m) days += MonthLength(year, m);
  days += FromBcd(record[3]) - 1;
  const int64_t seconds =
      ((days * 24 + FromBcd(record[2])) * 60 + FromBcd(record[1])) * 60 + FromBcd(record[0]);
  // The result is truncated to 32 bits.
  return static_cast<uint32_t>(seconds);
}

std::string FormatSeconds(uint32_t seconds) {
  const CalendarTime t = ToCalendar(seconds);
  return Format("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
}

std::string FormatLocalTime(int64_t seconds, const char* format) {
  std::tm local{};
  if (!ToLocalTime(seconds, local)) return {};
  char buffer[128];
  // strftime returns 0 when the text does not fit in 128 bytes, which yields an empty string.
  const size_t length = std::strftime(buffer, sizeof buffer, format, &local);
  return std::string(buffer, length);
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // Measured on a copy because the first vsnprintf consumes its va_list; a length of 0 or an error
  // leaves the text empty.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (length > 0) {
    // The extra byte holds the terminator that vsnprintf writes, and the resize after it drops
    // that byte again.
    text.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
  }
  va_end(args);
  return text;
}

namespace {

std::string ToChars(double value, std::chars_format format, int precision) {
  char buffer[400];  // the longest fixed form of a double with 9 decimals fits
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  // A failed conversion yields an empty string.
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string FormatDecimals(int decimals, double value) {
  // Example: (2, 3.14159) gives "3.14"; decimals are clamped to 0..9, and to_chars ignores the
  // locale.
  return ToChars(value, std::chars_format::fixed, std::clamp(decimals, 0, 9));
}

// Six significant digits: 1234567.0 gives "1.23457e+06".
std::string FormatGeneral(double value) { return ToChars(value, std::chars_format::general, 6); }

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// Picks the 1- to 4-byte form by range: U+00E9 gives C3 A9.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Requires pos < text.size(). A malformed sequence advances only one byte, so the bytes after the
// bad lead are decoded again.
char32_t NextCodePoint(std::string_view text, size_t& pos) {
  const auto lead = static_cast<uint8_t>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  size_t length;
  char32_t c;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  // A sequence cut off by the end of the text.
  if (text.size() - pos < length) {
    ++pos;
    return kReplacement;
  }
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below the minimum of 0x80), values past U+10FFFF
  // and surrogates.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return c;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t c = NextCodePoint(utf8, pos);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // Example: U+1F600 minus 0x10000 is 0xF600, which splits into D83D and DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    // Only a high surrogate followed by a low one forms a pair; any other surrogate becomes
    // U+FFFD.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00), out);
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(kReplacement, out);
    } else {
      AppendUtf8(unit, out);
    }
  }
  return out;
}

int CompareListTexts(int column, const std::string& a, const std::string& b) {
  // strtol saturates instead of overflowing on very long digit strings.
  if (column == 0)
    return std::strtol(a.c_str(), nullptr, 10) < std::strtol(b.c_str(), nullptr, 10) ? -1 : 1;
  // Bytewise with ASCII letters folded to lower case, as strcasecmp in the C locale.
  const auto lower = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
  };
  // Bytes outside A–Z are compared as unsigned values, unchanged.
  const auto [ai, bi] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                      [&lower](char x, char y) { return lower(x) == lower(y); });
  // A string that is a prefix of the other sorts first.
  if (ai == a.end()) return bi == b.end() ? 0 : -1;
  if (bi == b.end()) return 1;
  return lower(*ai) < lower(*bi) ? -1 : 1;
}

}  // namespace quor
