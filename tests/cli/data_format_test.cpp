#include "cli/data_format.h"

#include <gtest/gtest.h>

#include <string>

namespace quor::cli {
namespace {

TEST(JsonString, EscapesEveryControlCharacterAndKeepsOtherText) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"QA0001", R"("QA0001")"},
      {"仓库1 温度(℃)", "\"仓库1 温度(℃)\""},
      {R"(say "a\b")", R"("say \"a\\b\"")"},
      {"one\ntwo", R"("one\ntwo")"},
      {"a\x1b[2Jb\r\t", R"("a\u001b[2Jb\u000d\u0009")"},
      {std::string("nul\0end", 7), R"("nul\u0000end")"},
      {"del\x7f", R"("del\u007f")"},
      {"\xC2\x9B[2J\xC2\x80\xC2\x9F\xC2\xA0",
       "\"\\u009b[2J\\u0080\\u009f\xC2\xA0\""},  // C1; NBSP stays
      {"\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""},      // a real U+FFFD
      {"raw\x9B[2J", R"("raw\ufffd[2J")"},       // not UTF-8
      {"\xE4\xB8", R"("\ufffd\ufffd")"},         // cut off
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace quor::cli
