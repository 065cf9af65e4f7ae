// The statistics as the pane and the summary page show them.
#include "browser/stats_texts.h"

#include <gtest/gtest.h>

#include "browser/table_fixture.h"
#include "browser/tz_guard.h"
#include "model/tr_text.h"

namespace quor {
namespace {

// Builds a type 1 table from the fixture (one-minute rows from the fixture's start, temperature
// limits 20..30, humidity limits 40..50), shows it in a fresh view and computes the statistics
// from that view, so every test below reads its numbers through the same path the pane uses.
std::vector<ChannelStats> StatsOf(const std::vector<float>& temps, const std::vector<float>& hums) {
  TableTexts view;
  view.showTable(test::Share(test::MakeTempHumTable(1, temps, hums)));
  return ComputeRecordStats(view);
}

TEST(StatsTextsTest, TablesOfTheHandWorkedFixture) {
  // The fixture starts at 10:00 in Asia/Shanghai, so under UTC the six rows fall at 02:00 to
  // 02:05. Minimum 18 at 02:05, maximum 33 at 02:02, mean 148 / 6 = 24.67, and deviation
  // sqrt(193.33 / 6) = 5.68, dividing by the count and not by count − 1.
  test::TzGuard tz("UTC");
  // Above 30 °C from 10:01 to 10:03, below 20 °C from 10:04 to the end (open).
  const auto stats = StatsOf({22, 31, 33, 25, 19, 18}, {45, 45, 45, 45, 45, 45});
  const TextTable table = StatsTable(stats);
  // One row per display channel of type 1: temperature, humidity and dew point.
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.header.size(), table.rows[0].size());
  EXPECT_EQ(table.rows[0],
            (std::vector<std::string>{"温度(℃)", "6", "18.0", "2010-05-12 02:05:00", "33.0",
                                      "2010-05-12 02:02:00", "24.67", "5.68", table.rows[0][8],
                                      "20.0", "0小时01分00秒", "30.0", "0小时02分00秒", "2"}));
  EXPECT_EQ(table.rows[2][9], "");  // the dew point has no limits
  EXPECT_EQ(table.rows[2][13], "");

  // The high excursion runs from 31 at 02:01 to the last row above 30 at 02:02's successor 02:03,
  // two minutes, peak 33 at 02:02. The low one is still below 20 at the last row, so its end is
  // marked as not finished.
  const TextTable list = ExcursionTable(stats);
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.rows[0], (std::vector<std::string>{"温度(℃)", "上限", "2010-05-12 02:01:00",
                                                    "2010-05-12 02:03:00", "0小时02分00秒", "33.0",
                                                    "2010-05-12 02:02:00"}));
  EXPECT_EQ(list.rows[1][3], "2010-05-12 02:05:00(未结束)");
  // With a second argument of 1 the list keeps only one of the two excursions.
  EXPECT_EQ(ExcursionTable(stats, 1).rows.size(), 1u);
  EXPECT_EQ(ExcursionCount(stats), 2);

  // Low limit is listed before high limit, and the total adds their durations: 1 + 2 = 3 minutes.
  EXPECT_EQ(VerdictText(JudgeRecordStats(stats)),
            "超出限值:温度下限 0小时01分00秒, 温度上限 0小时02分00秒; 共计 0小时03分00秒");
  EXPECT_EQ(VerdictText(JudgeRecordStats(StatsOf({25}, {45}))), "符合限值");
}

// Values keep the decimals the data list writes them with, not the float's digits;
// mean and deviation one more.
TEST(StatsTextsTest, ValuesAreRoundedAsTheListWritesThem) {
  test::TzGuard tz("UTC");
  // Mean and deviation come from the raw floats: (8.07709 + 9.5 + 31.04) / 3 = 16.2057 gives
  // 16.21. The rounded values would give 16.20.
  const auto stats = StatsOf({8.07709f, 9.5f, 31.04f}, {45.26f, 45, 45});
  ASSERT_EQ(stats[0].decimals, 1);
  const TextTable table = StatsTable(stats);
  EXPECT_EQ(table.rows[0][2], "8.1");                  // minimum
  EXPECT_EQ(table.rows[0][4], "31.0");                 // maximum
  EXPECT_EQ(table.rows[0][6], "16.21");                // mean
  EXPECT_EQ(table.rows[0][7], "10.51");                // deviation
  EXPECT_EQ(table.rows[1][4], "45.3");                 // humidity
  EXPECT_EQ(ExcursionTable(stats).rows[0][5], "8.1");  // peak below the low limit
  const std::string text = StatsClipboardText(stats);
  EXPECT_NE(text.find("\t8.1\t"), std::string::npos) << text;
  EXPECT_EQ(text.find("8.077"), std::string::npos) << text;
}

// The text begins with the statistics header row, then the excursion rows and then the verdict,
// each on its own line. Here 31 at 02:01 lasts until 25 at 02:02, one minute.
TEST(StatsTextsTest, ClipboardTextHasTheTablesAndTheVerdict) {
  test::TzGuard tz("UTC");
  const std::string text = StatsClipboardText(StatsOf({22, 31, 25}, {45, 45, 45}));
  EXPECT_EQ(text.rfind("通道\t记录数\t最小值\t", 0), 0u) << text;
  EXPECT_NE(text.find("\n温度(℃)\t上限\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\n超出限值:温度上限 0小时01分00秒; 共计 0小时01分00秒\n"), std::string::npos)
      << text;
}

// A translation places the channel's name where its own text puts it.
TEST(StatsTextsTest, VerdictNamesEachChannelAsTheTranslationPlacesIt) {
  test::TzGuard tz("UTC");
  // Only texts in the "StatsTexts" context are translated; the "%s" keeps the channel name where
  // the translated pattern puts it.
  SetTranslator([](const char* context, const char* text) -> const char* {
    const std::string source = text;
    if (std::string(context) != "StatsTexts") return text;
    if (source == "%s上限") return "%s high limit";
    if (source == "%s下限") return "%s low limit";
    return text;
  });
  // 31 at 02:01 gives one minute above; 19 is the last row, so the open low excursion lasts 0
  // minutes.
  const std::string verdict = VerdictText(JudgeRecordStats(StatsOf({22, 31, 19}, {45, 45, 45})));
  // Clears the translator so later tests see the untranslated texts.
  SetTranslator(nullptr);
  EXPECT_NE(verdict.find("温度 low limit 0小时00分00秒, 温度 high limit 0小时01分00秒"),
            std::string::npos)
      << verdict;
}

TEST(StatsTextsTest, Durations) {
  EXPECT_EQ(DurationText(0), "0小时00分00秒");
  // 33 × 3600 + 61 = 118861 seconds; hours keep counting past 24 rather than rolling into days.
  EXPECT_EQ(DurationText(33 * 3600 + 61), "33小时01分01秒");
}

}  // namespace
}  // namespace quor
