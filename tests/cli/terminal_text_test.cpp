#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quor::cli {
namespace {

TEST(TerminalText, ShowsControlCharactersAsEscapesAndKeepsOtherText) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"QA0001", "QA0001"},
      {"仓库1 温度(℃)", "仓库1 温度(℃)"},
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},  // a real U+FFFD is text
      {"a\x1b[2Jb", "a\\x1b[2Jb"},
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
      {"x\ry\bz\t\n", "x\\x0dy\\x08z\\x09\\x0a"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      {"\xC2\x9B[2J\xC2\x80\xC2\x9F\xC2\xA0",
       "\\u009b[2J\\u0080\\u009f\xC2\xA0"},  // C1; NBSP stays
      {"raw\x9B[2J", "raw\\x9b[2J"},         // a lone byte that is not UTF-8
      {"\xE4\xB8", "\\xe4\\xb8"},            // a cut-off sequence
      {"\xC0\x9B", "\\xc0\\x9b"},            // an overlong form of ESC
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalText(c.in), c.out) << c.in;
  }
}

TEST(TerminalText, LinesKeepTheirBreaksOnly) {
  EXPECT_EQ(TerminalLines("文件:a\x1b[1mb\n不能打开!\n"), "文件:a\\x1b[1mb\n不能打开!\n");
  EXPECT_EQ(TerminalLines("one\r\ntwo"), "one\\x0d\ntwo");
  EXPECT_EQ(TerminalLines(""), "");
}

}  // namespace
}  // namespace quor::cli
