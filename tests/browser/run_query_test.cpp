/*
 * Checks RunQuery against local times built with mktime. Month queries step back by calendar
 * months, and a day past the month's end rolls into the next month; day queries subtract fixed
 * 86400-second days; date queries widen to whole local days; the default query leaves both range
 * bounds at -1. Each result also carries the query's condition text.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "browser/table_texts.h"
#include "tz_guard.h"

namespace quor {
namespace {

// With tm_isdst set to -1, mktime decides daylight saving itself, and the result depends on the
// process time zone.
int64_t Local(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return mktime(&tm);
}

Query Months(int months) {
  Query q;
  q.kind = QueryKind::Months;
  q.months = months;
  return q;
}

TEST(RunQuery, MonthsBackNormaliseLikeTheCalendar) {
  struct Case {
    int64_t now;
    int months;
    int64_t from;
    const char* condition;
  };
  // 31 March back one month is 31 February, which rolls to 3 March in 2021 (28 days) and to 2
  // March in 2020 (29 days). Thirteen months from 2021 gives the same 2 March 2020.
  const Case cases[] = {
      {Local(2021, 1, 15, 10, 30, 0), 1, Local(2020, 12, 15, 10, 30, 0),
       "当前日期[2021-01-15],向前1月"},
      {Local(2021, 3, 31, 8, 0, 0), 1, Local(2021, 3, 3, 8, 0, 0), "当前日期[2021-03-31],向前1月"},
      {Local(2020, 3, 31, 8, 0, 0), 1, Local(2020, 3, 2, 8, 0, 0), "当前日期[2020-03-31],向前1月"},
      {Local(2021, 3, 31, 8, 0, 0), 13, Local(2020, 3, 2, 8, 0, 0),
       "当前日期[2021-03-31],向前13月"},
      {Local(2021, 5, 20, 23, 59, 59), 30, Local(2018, 11, 20, 23, 59, 59),
       "当前日期[2021-05-20],向前30月"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    const QueryResult r = RunQuery(Months(c.months), c.now);
    EXPECT_EQ(r.from, c.from);
    EXPECT_EQ(r.to, c.now);
    // The range keeps the bounds as 32-bit values.
    EXPECT_EQ(r.range.from, int32_t(c.from));
    EXPECT_EQ(r.range.to, int32_t(c.now));
    EXPECT_EQ(r.condition, c.condition);
  }
}

TEST(RunQuery, DaysGoBackWholeDaysOfSecondsAcrossDaylightSaving) {
  test::TzGuard tz("America/New_York");
  const int64_t now = Local(2021, 3, 15, 12, 0, 0);  // a day after the clocks went forward
  Query q;
  q.kind = QueryKind::Days;
  q.days = 3;
  const QueryResult r = RunQuery(q, now);
  // 3 × 86400 s cross the hour lost on 14 March, so the start lands at 11:00 instead of noon.
  EXPECT_EQ(r.from, now - 3 * 86400);
  EXPECT_EQ(r.to, now);
  EXPECT_EQ(r.condition, "当前日期[2021-03-15],向前3天");
  // Three whole days of seconds no longer land on noon.
  EXPECT_EQ(r.from, Local(2021, 3, 12, 11, 0, 0));
}

TEST(RunQuery, DatesCoverWholeLocalDays) {
  Query q;
  q.kind = QueryKind::Dates;
  q.fromDate = Local(2010, 5, 12, 15, 20, 0);
  q.toDate = Local(2010, 5, 13, 0, 0, 1);
  const QueryResult r = RunQuery(q, Local(2024, 1, 1, 0, 0, 0));
  // The start moves to 00:00:00 of its day and the end to 23:59:59, even though toDate is only one
  // second past midnight.
  EXPECT_EQ(r.from, Local(2010, 5, 12, 0, 0, 0));
  EXPECT_EQ(r.to, Local(2010, 5, 13, 23, 59, 59));
  EXPECT_EQ(r.range.from, int32_t(r.from));
  EXPECT_EQ(r.range.to, int32_t(r.to));
  EXPECT_EQ(r.condition, "日期从[2010-05-12]-[2010-05-13]");
}

TEST(RunQuery, AllLeavesBothBoundsOpen) {
  Query q;
  q.fromDate = 100;
  q.toDate = 200;
  const QueryResult r = RunQuery(q, 1000);
  // For the default query kind, fromDate and toDate pass into from and to unchanged, while the
  // range itself stays unbounded.
  EXPECT_EQ(r.range.from, -1);
  EXPECT_EQ(r.range.to, -1);
  EXPECT_EQ(r.condition, "所有");
  EXPECT_EQ(r.from, 100);
  EXPECT_EQ(r.to, 200);
}

}  // namespace
}  // namespace quor
