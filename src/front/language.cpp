/*
 * Chooses the front ends' language. TakeLanguageOption reads --lang and, only without it,
 * QUOR_LANG. ResolveLanguage then falls back to the stored setting and finally to SystemLanguage.
 * SystemLanguage reads the locale variables and passes them to LocaleLanguage.
 */
#include "front/language.h"

#include <cstdlib>

namespace quor {
namespace {

constexpr char kLanguageOption[] = "--lang";
constexpr char kLanguageVariable[] = "QUOR_LANG";

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool IsPlainLocale(std::string_view locale) {
  // "C.UTF-8" counts as plain, as does an unset locale.
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.";
}

}  // namespace

std::optional<Language> ParseLanguage(std::string_view text) {
  if (text == "zh") return Language::Chinese;
  if (text == "en") return Language::English;
  return std::nullopt;
}

const char* LanguageCode(Language language) { return language == Language::Chinese ? "zh" : "en"; }

Language LocaleLanguage(std::string_view locale, std::string_view languageList) {
  if (IsPlainLocale(locale)) return Language::Chinese;
  // Only the first entry of LANGUAGE counts: "en_US:zh" gives English. With LANGUAGE empty, the
  // locale "zh_CN.UTF-8" gives Chinese.
  const std::string_view first = languageList.substr(0, languageList.find(':'));
  const std::string_view name = first.empty() ? locale : first;
  return name.substr(0, 2) == "zh" ? Language::Chinese : Language::English;
}

Language SystemLanguage() {
  std::string_view locale;
  // The first non-empty variable wins; if all three are empty the locale stays empty, which gives
  // Chinese.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = Environment(name);
    if (!locale.empty()) break;
  }
  return LocaleLanguage(locale, Environment("LANGUAGE"));
}

bool TakeLanguageOption(Args& words, std::optional<Language>& chosen, std::string& error) {
  std::optional<Language> given;
  const Option option = {kLanguageOption, true, [&given](const std::string& value) {
                           // Each --lang overwrites `given`, so the last one counts; an invalid
                           // one stops TakeOptions.
                           given = ParseLanguage(value);
                           return given.has_value();
                         }};
  if (!TakeOptions(words, {option}, error)) return false;
  if (given) {
    chosen = given;
    return true;
  }
  const std::string_view variable = Environment(kLanguageVariable);
  // An empty QUOR_LANG counts as unset.
  if (variable.empty()) return true;
  chosen = ParseLanguage(variable);
  if (!chosen)
    error = std::string("invalid ") + kLanguageVariable + " '" + std::string(variable) + "'";
  return chosen.has_value();
}

Language ResolveLanguage(std::optional<Language> chosen, std::optional<Language> setting) {
  if (chosen) return *chosen;
  if (setting) return *setting;
  return SystemLanguage();
}

}  // namespace quor
