// The English of the program's texts for the front ends that load no Qt (quorctl): the
// finished translations of translations/quor_en.ts, compiled in as a table when built.
#pragma once

#include "front/language.h"

namespace quor {

// The English of `text` under `context`; `text` itself where the catalogue has none.
const char* EnglishText(const char* context, const char* text);

// Installs the translator of `language` for Tr (none for Chinese, the source language).
void UseLanguage(Language language);

// For the programs without a setting of their own (quorctl and its helper): takes
// --lang out of `words` (TakeLanguageOption), uses the language it or the system names,
// and hands it on to the programs started from here through QUOR_LANG. False with
// `error` set on a value other than zh or en.
bool TakeLanguage(Args& words, std::string& error);

}  // namespace quor
