// Number texts do not follow the process locale: a program whose toolkit adopts a
// German or French locale still shows and exports "20.2", never "20,2".
#include <gtest/gtest.h>

#include <string>

#include "browser/locale_guard.h"
#include "model/live_block.h"
#include "model/param_block.h"
#include "model/text_helpers.h"
#include "model_test_support.h"

namespace quor {
namespace {

struct Texts {
  ParamTexts flowParams;
  ParamTexts formaldehydeParams;
  LiveTexts flowLive;
  LiveTexts formaldehydeLive;
};

Texts MakeTexts() {
  ParamBlock flow;
  SetFlowCoefficients(flow, 1.5f, -0.25f, 0.001f);
  ParamBlock formaldehyde;
  formaldehyde.setU16(param::kGasLimit, 10);
  LiveBlock live;
  for (size_t i = 0; i < LiveBlock::kSize; ++i) live.bytes[i] = static_cast<uint8_t>(0x11 * i + 3);
  return {FormatParamTexts(flow, 6), FormatParamTexts(formaldehyde, 11), FormatLiveTexts(live, 6),
          FormatLiveTexts(live, 11)};
}

void ExpectSameLive(const LiveTexts& a, const LiveTexts& b) {
  for (const auto& [x, y] :
       {std::pair(a.temperature, b.temperature), std::pair(a.humidity, b.humidity),
        std::pair(a.gas, b.gas), std::pair(a.sound, b.sound)}) {
    EXPECT_EQ(x.value, y.value);
    EXPECT_EQ(x.low, y.low);
    EXPECT_EQ(x.high, y.high);
  }
  EXPECT_EQ(a.pressure, b.pressure);
  EXPECT_EQ(a.diffPressure, b.diffPressure);
  EXPECT_EQ(a.flow, b.flow);
}

TEST(NumberTexts, KeepADecimalPointInACommaLocale) {
  const test::TzGuard zone("UTC");
  const Texts inC = MakeTexts();
  const test::CommaLocaleGuard locale;
  if (!locale.problem().empty()) GTEST_SKIP() << locale.problem();

  EXPECT_EQ(FormatDecimals(1, 20.2), "20.2");
  EXPECT_EQ(FormatDecimals(3, -0.5), "-0.500");
  EXPECT_EQ(FormatDecimals(0, 2.5), "2");
  EXPECT_EQ(FormatGeneral(1.5e-5), "1.5e-05");
  EXPECT_EQ(FormatGeneral(0.25), "0.25");
  EXPECT_EQ(FormatGeneral(1234567.0), "1.23457e+06");

  const Texts inComma = MakeTexts();
  EXPECT_EQ(inComma.flowParams.text, inC.flowParams.text);
  EXPECT_EQ(inComma.flowParams.text[24], "1.5");
  EXPECT_EQ(inComma.formaldehydeParams.text, inC.formaldehydeParams.text);
  EXPECT_EQ(inComma.formaldehydeParams.text[13], "0.10 mg/m3");
  ExpectSameLive(inComma.flowLive, inC.flowLive);
  ExpectSameLive(inComma.formaldehydeLive, inC.formaldehydeLive);
  EXPECT_NE(inComma.flowLive.temperature.value.find('.'), std::string::npos);
}

}  // namespace
}  // namespace quor
