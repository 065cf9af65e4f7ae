#include "front/language.h"

#include <gtest/gtest.h>

#include "env_guard.h"

namespace quor {
namespace {

constexpr Language kZh = Language::Chinese;
constexpr Language kEn = Language::English;

TEST(Language, OfTheLocaleAndTheLanguageList) {
  const struct {
    const char* locale;
    const char* list;
    Language expected;
  } cases[] = {
      {"", "", kZh},
      {"C", "", kZh},
      {"POSIX", "", kZh},
      {"C.UTF-8", "", kZh},
      {"C", "en_US", kZh},  // LANGUAGE counts only under a real locale, as in GNU gettext
      {"zh_CN.UTF-8", "", kZh},
      {"zh_TW.UTF-8", "", kZh},
      {"en_US.UTF-8", "", kEn},
      {"de_DE.UTF-8", "", kEn},
      {"en_GB.UTF-8", "zh_CN:en", kZh},
      {"zh_CN.UTF-8", "en_US:zh_CN", kEn},
      {"zh_CN.UTF-8", "fr:zh", kEn},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocaleLanguage(c.locale, c.list), c.expected) << c.locale << " / " << c.list;
}

TEST(Language, SystemLanguageReadsTheFirstSetLocaleVariable) {
  EnvGuard language("LANGUAGE", nullptr);
  EnvGuard all("LC_ALL", "");
  EnvGuard messages("LC_MESSAGES", "en_US.UTF-8");
  EnvGuard lang("LANG", "zh_CN.UTF-8");
  EXPECT_EQ(SystemLanguage(), kEn);
  {
    EnvGuard override("LC_ALL", "C");
    EXPECT_EQ(SystemLanguage(), kZh);
  }
  EnvGuard noMessages("LC_MESSAGES", nullptr);
  EXPECT_EQ(SystemLanguage(), kZh);
}

TEST(Language, OptionThenVariableThenSettingThenSystem) {
  EnvGuard all("LC_ALL", "de_DE.UTF-8");
  EnvGuard variable("QUOR_LANG", nullptr);
  std::string error;
  std::optional<Language> chosen;

  Args words = SplitInlineValues({"show", "--lang=zh", "a.dat", "--lang", "en", "--", "--lang"});
  ASSERT_TRUE(TakeLanguageOption(words, chosen, error)) << error;
  EXPECT_EQ(words, (Args{"show", "a.dat", "--", "--lang"}));
  EXPECT_EQ(chosen, kEn);  // the last one counts

  chosen.reset();
  words = {"show"};
  ASSERT_TRUE(TakeLanguageOption(words, chosen, error));
  EXPECT_FALSE(chosen.has_value());
  EXPECT_EQ(ResolveLanguage(chosen, kZh), kZh);
  EXPECT_EQ(ResolveLanguage(chosen, std::nullopt), kEn);

  EnvGuard set("QUOR_LANG", "zh");
  ASSERT_TRUE(TakeLanguageOption(words, chosen, error));
  EXPECT_EQ(ResolveLanguage(chosen, kEn), kZh);
  words = {"--lang", "en"};
  ASSERT_TRUE(TakeLanguageOption(words, chosen, error));
  EXPECT_EQ(chosen, kEn);
}

TEST(Language, RefusesOtherValues) {
  EnvGuard variable("QUOR_LANG", nullptr);
  std::optional<Language> chosen;
  std::string error;
  Args words = {"--lang", "fr"};
  EXPECT_FALSE(TakeLanguageOption(words, chosen, error));
  EXPECT_EQ(error, "invalid --lang value 'fr'");
  words = {"--lang"};
  EXPECT_FALSE(TakeLanguageOption(words, chosen, error));
  EXPECT_EQ(error, "--lang needs a value");

  EnvGuard bad("QUOR_LANG", "english");
  words = {};
  EXPECT_FALSE(TakeLanguageOption(words, chosen, error));
  EXPECT_EQ(error, "invalid QUOR_LANG 'english'");
}

}  // namespace
}  // namespace quor
