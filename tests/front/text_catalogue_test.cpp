#include "front/text_catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "model/tr_text.h"

namespace quor {
namespace {

TEST(TextCatalogue, EnglishOfMarkedTextsAndTheSourceOfOthers) {
  EXPECT_STREQ(EnglishText("ParamBlock", "仪器编号"), "Instrument number");
  EXPECT_STREQ(EnglishText("TableTexts", "当前日期[%s],向前%d天"), "Date [%s], %d days back");
  // The same text under another context, or unknown, stays as it is.
  const char* unknown = "仪器编号";
  EXPECT_EQ(EnglishText("NoSuchContext", unknown), unknown);
  const char* other = "没有这样的文字";
  EXPECT_EQ(EnglishText("ParamBlock", other), other);

  UseLanguage(Language::English);
  EXPECT_STREQ(Tr("ParamBlock", "仪器编号"), "Instrument number");
  UseLanguage(Language::Chinese);
  EXPECT_STREQ(Tr("ParamBlock", "仪器编号"), "仪器编号");
}

// Runs the build's table writer on a catalogue of one message; its exit status and
// the table it wrote.
std::pair<int, std::string> TableOf(const std::string& source, const std::string& translation) {
  const std::string ts = testing::TempDir() + "one.ts";
  const std::string table = testing::TempDir() + "one.inc";
  std::ofstream(ts) << "<TS><context>\n    <name>C</name>\n    <message>\n        <source>"
                    << source << "</source>\n        <translation>" << translation
                    << "</translation>\n    </message>\n</context></TS>\n";
  std::remove(table.c_str());
  const int status =
      std::system((std::string(QUOR_TS_TABLE) + " " + ts + " " + table + " 2>/dev/null").c_str());
  std::ifstream in(table);
  return {status, std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(TextCatalogue, TableKeepsTextsAndRefusesOtherConversions) {
  const auto [ok, table] = TableOf("文件:%s\n&quot;%d&quot; &amp; %%", "File: %s\n\"%d\" &amp; %%");
  EXPECT_EQ(ok, 0);
  EXPECT_NE(table.find(R"({"C", "文件:%s\n\"%d\" & %%", "File: %s\n\"%d\" & %%"},)"),
            std::string::npos)
      << table;
  EXPECT_EQ(TableOf("第 %1 页共 %2 页", "%2 pages, page %1").first, 0);  // Qt markers by number
  EXPECT_NE(TableOf("%s:连接<%d>", "%d: connected <%s>").first, 0);      // printf by order
  EXPECT_NE(TableOf("共%d条", "%s records").first, 0);
  EXPECT_NE(TableOf("第 %1 页", "page").first, 0);
}

}  // namespace
}  // namespace quor
