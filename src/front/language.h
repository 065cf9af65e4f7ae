// The language of the front ends (quor, quorctl). Chinese is the program's own; English
// is shown under any locale but a Chinese one and C/POSIX. In order of precedence: the
// option --lang zh|en, the variable QUOR_LANG (zh|en), quor's setting, the system's
// locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "front/arguments.h"

namespace quor {

enum class Language { Chinese, English };

// "zh" or "en".
std::optional<Language> ParseLanguage(std::string_view text);
// "zh" or "en".
const char* LanguageCode(Language language);

// The language of a messages locale (the first of LC_ALL, LC_MESSAGES, LANG that is set
// and not empty) and of GNU's LANGUAGE list: Chinese for no locale, "C", "POSIX" or
// "C.<codeset>", where LANGUAGE is not looked at; otherwise the first entry of LANGUAGE,
// or else the locale, decides: Chinese for "zh..." and English for anything else.
Language LocaleLanguage(std::string_view locale, std::string_view languageList);
// LocaleLanguage of this process's environment.
Language SystemLanguage();

// Takes --lang (with its value) out of the words before "--", the last one counting;
// without it, QUOR_LANG names the language. `chosen` is left empty when neither does.
// False with `error` set on a value other than zh or en.
bool TakeLanguageOption(Args& words, std::optional<Language>& chosen, std::string& error);

// The language to show: `chosen` (from TakeLanguageOption), else `setting`, else the
// system's.
Language ResolveLanguage(std::optional<Language> chosen, std::optional<Language> setting);

}  // namespace quor
