/*
 * Tests the text and clock helpers: conversion between seconds since 1970 and an eight-byte BCD
 * clock record, time formatting with and without the local zone, decimal and printf-style
 * formatting, list-column comparison, and UTF-8/UTF-16 conversion.
 */
#include "model/text_helpers.h"

#include <gtest/gtest.h>

#include "model_test_support.h"

namespace quor {
namespace {

constexpr uint32_t k2000 = 946684800;        // 2000-01-01 00:00:00
constexpr uint32_t k2000Feb29 = 951782400;   // 2000-02-29 00:00:00
constexpr uint32_t k2010May12 = 1273658400;  // 2010-05-12 10:00:00

TEST(ClockRecord, EpochAndCenturyBytes) {
  ClockRecord r{};
  r[4] = 0x5A;
  // SecondsToClock writes every byte but index 4, so the 0x5A put there survives both calls; the
  // last byte is 0 for 1970 and 1 for 2000.
  SecondsToClock(0, r);
  EXPECT_EQ(r, (ClockRecord{0x00, 0x00, 0x00, 0x01, 0x5A, 0x01, 0x70, 0x00}));
  SecondsToClock(k2000, r);
  EXPECT_EQ(r, (ClockRecord{0x00, 0x00, 0x00, 0x01, 0x5A, 0x01, 0x00, 0x01}));
}

TEST(ClockRecord, FieldsAreBcd) {
  ClockRecord r{};
  // Each field holds two decimal digits, so 58 seconds appears as 0x58 and the year 2010 as 0x10
  // with the last byte 1.
  SecondsToClock(k2010May12 + 59 * 60 + 58, r);  // 10:59:58
  EXPECT_EQ(r, (ClockRecord{0x58, 0x59, 0x10, 0x12, 0x00, 0x05, 0x10, 0x01}));
  EXPECT_EQ(ClockToSeconds(ClockRecord{0x00, 0x00, 0x10, 0x12, 0x00, 0x05, 0x10, 0x01}),
            k2010May12);
}

TEST(ClockRecord, RoundTripsAcrossYearAndMonthEnds) {
  // The cases sit on both sides of day, month and year ends, including the leap day of 2000, the
  // last day of the leap year 2008 and of the common year 2009, up to the last second of 2099.
  const uint32_t cases[] = {0,          86399,      k2000Feb29, k2000Feb29 - 1, k2000 - 1,
                            951868800,   // 2000-03-01
                            1230681600,  // 2008-12-31 (leap year, day 365)
                            1230768000,  // 2009-01-01
                            1262217600,  // 2009-12-31 (day 364 of a common year)
                            k2010May12, 4102444799u /* 2099-12-31 23:59:59 */};
  for (uint32_t seconds : cases) {
    ClockRecord r{};
    SecondsToClock(seconds, r);
    EXPECT_EQ(ClockToSeconds(r), seconds) << seconds;
  }
}

TEST(ClockRecord, CorruptMonthDoesNotOverrun) {
  // Month 0x99 (99) counts every month of the year; the call must simply not fail.
  const uint32_t withAllMonths = ClockToSeconds(ClockRecord{0, 0, 0, 0x01, 0, 0x99, 0x10, 0x01});
  // Both records name midnight on the first of January 2011, so month 99 in 2010 adds one full
  // year and no more.
  EXPECT_EQ(withAllMonths, ClockToSeconds(ClockRecord{0, 0, 0, 0x01, 0, 0x01, 0x11, 0x01}));
}

TEST(FormatSeconds, WritesTheClockTimeWithoutZone) {
  test::TzGuard zone("Asia/Shanghai");
  // Under a zone eight hours ahead the output still matches the UTC dates of the constants, so
  // FormatSeconds does not apply the local zone.
  EXPECT_EQ(FormatSeconds(k2010May12), "2010-05-12 10:00:00");
  EXPECT_EQ(FormatSeconds(k2000Feb29 + 3723), "2000-02-29 01:02:03");
  EXPECT_EQ(FormatSeconds(0), "1970-01-01 00:00:00");
}

TEST(FormatLocalTime, HonoursTimeZone) {
  {
    test::TzGuard zone("UTC");
    EXPECT_EQ(FormatLocalTime(k2010May12, "%Y-%m-%d %H:%M:%S"), "2010-05-12 10:00:00");
  }
  {
    test::TzGuard zone("Asia/Shanghai");
    EXPECT_EQ(FormatLocalTime(k2010May12, "%Y-%m-%d %H:%M:%S"), "2010-05-12 18:00:00");
    EXPECT_EQ(FormatLocalTime(k2010May12, "%y-%m-%d %H:%M:%S"), "10-05-12 18:00:00");
  }
  {
    test::TzGuard zone("America/New_York");
    // New York keeps daylight time in May, four hours behind UTC.
    EXPECT_EQ(FormatLocalTime(k2010May12, "%Y-%m-%d %H:%M:%S"), "2010-05-12 06:00:00");
  }
}

TEST(FormatDecimals, LimitsDigitsToZeroThroughNine) {
  const struct {
    int decimals;
    double value;
    const char* text;
  } cases[] = {{2, 3.14159, "3.14"},
               {0, 2.5, "2"},
               {-1, 7.6, "8"},
               {12, 1.0 / 3, "0.333333333"},
               {9, -1.5, "-1.500000000"},
               {1, 1013.25, "1013.2"}};
  // A negative count of decimals acts as zero and twelve is cut to nine; exact binary halves such
  // as 2.5 and 1013.25 come out with the even digit.
  for (const auto& c : cases) EXPECT_EQ(FormatDecimals(c.decimals, c.value), c.text);
}

TEST(Format, LongTexts) {
  const std::string long_text(5000, 'x');
  // 5000 characters check that the result is not cut to a fixed buffer.
  EXPECT_EQ(Format("%s!", long_text.c_str()), long_text + "!");
  EXPECT_EQ(Format("%s", ""), "");
}

TEST(CompareListTexts, FirstColumnComparesNumbers) {
  const struct {
    const char* a;
    const char* b;
    int result;
  } cases[] = {
      {"9", "10", -1},  {"10", "9", 1},   {"5", "5", 1},  {" -3", "2", -1},
      {"abc", "1", -1}, {"12x", "12", 1}, {"+4", "3", 1}, {"99999999999999999999", "1", 1}};
  // Column 0 compares leading numbers: equal numbers give 1, not 0, a text without digits sorts
  // below 1, and a value too large for an integer still sorts above 1.
  for (const auto& c : cases)
    EXPECT_EQ(CompareListTexts(0, c.a, c.b), c.result) << c.a << " " << c.b;
}

TEST(CompareListTexts, OtherColumnsIgnoreCase) {
  EXPECT_EQ(CompareListTexts(1, "abc", "ABC"), 0);
  EXPECT_LT(CompareListTexts(2, "Apple", "banana"), 0);
  EXPECT_GT(CompareListTexts(3, "b", "A"), 0);
  EXPECT_LT(CompareListTexts(1, "10", "9"), 0);  // text order, not numbers
}

TEST(Utf, RoundTripsAndReplacesMalformedInput) {
  const std::string text = "仓库1 \xF0\x9F\x98\x80";  // CJK, ASCII and a surrogate pair
  // The emoji lies beyond the basic plane, so it becomes two UTF-16 units.
  const std::u16string units = Utf8ToUtf16(text);
  EXPECT_EQ(units, u"仓库1 \U0001F600");
  EXPECT_EQ(Utf16ToUtf8(units), text);
  EXPECT_EQ(Utf8ToUtf16("a\xFF"
                        "b"),
            u"a\uFFFD"
            "b");
  EXPECT_EQ(Utf8ToUtf16("\xE4\xBB"), u"\uFFFD\uFFFD");                   // cut short: one per byte
  EXPECT_EQ(Utf8ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD");                   // overlong
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");  // lone surrogate
}

}  // namespace
}  // namespace quor
