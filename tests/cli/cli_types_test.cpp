// quorctl types: the device type table on standard output.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_command.h"

namespace quor {
namespace {

using test::RunQuorctl;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Splits at '\n'; the final newline adds no empty line, so the count below is exactly the
  // printed lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CliTypes, ListsEveryTypeWithItsChannelsAndUnits) {
  const auto result = RunQuorctl({"types"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> lines = Lines(result.out);
  // The 12 lines are the header plus 11 types, one per number from 1 to 11.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "TYPE  MODEL    RECORD-BYTES  CAPACITY  CHANNELS");
  const std::vector<std::string> expected = {
      "1     QuorA1   3             21336     temp(℃|℉) rh(%RH) dew(℃|℉)",
      "2     QuorA2   3             21378     temp(℃|℉) rh(%RH) dew(℃|℉)",
      "3     QuorA3   3             21336     temp(℃|℉) rh(%RH) dew(℃|℉)",
      "4     QuorA1B  2             32512     temp(℃|℉)",
      "5     QuorA4   5             12700     temp(℃|℉) rh(%RH) dew(℃|℉) pressure(mbar|hPa|psi)",
      "6     QuorP7   9             14224     temp(℃|℉) rh(%RH) density(kg/m3) "
      "pressure(kPa|psi|mmHg|hPa) "
      "dp(kPa|psi|mmHg|hPa) sound(dB) flow(m3/s|l/s)",
      "7     QuorN2   2             32512     sound(dB)",
      "8     QuorG5   5             12700     temp(℃|℉) rh(%RH) dew(℃|℉) co2(PPM)",
      "9     QuorA6   2             32512     sound(dB)",
      "10    QuorA7   2             32512     temp(℃|℉)",
      "11    QuorF3   5             12700     temp(℃|℉) rh(%RH) dew(℃|℉) hcho(mg/m3)",
  };
  // Each line must match exactly, including the padding that lines the columns up under the
  // header; a unit list such as "℃|℉" gives every unit a channel can be shown in.
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i + 1], expected[i]);
}

TEST(CliTypes, TakesNoArguments) {
  // The command takes no arguments, so any argument is a usage error: exit 2 and nothing on
  // standard output.
  const auto result = RunQuorctl({"types", "6"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("quorctl types:"), std::string::npos) << result.err;
  // --help is not counted as an argument: it prints the usage on standard output and exits with 0.
  const auto help = RunQuorctl({"types", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: quorctl types"), std::string::npos);
}

}  // namespace
}  // namespace quor
