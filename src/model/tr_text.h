// Translation of the program's own texts below the windows. Chinese is the source
// language: a text the user sees is written in Chinese where it is defined, under a
// context (the class or file that owns it), and marked with TrNoop or Tr. lupdate knows
// them as QT_TRANSLATE_NOOP and translate and files the text in translations/quor_en.ts.
// The front end installs the translator of the language chosen at start; without one
// every text stays Chinese.
#pragma once

namespace quor {

// Marks a text kept in a table or constant: it stays as it is here, and is shown through
// Tr with the same context.
constexpr const char* TrNoop(const char* /*context*/, const char* text) { return text; }

// `text` of `context` in the chosen language: the text itself without a translator or
// where the catalogue has none. The result lives as long as the program.
const char* Tr(const char* context, const char* text);

// Whether a translator is installed: the texts shown are not the Chinese source.
bool Translated();

// The translator Tr asks from now on (nullptr for none). Installed once at start, before
// any text is shown.
using Translator = const char* (*)(const char* context, const char* text);
void SetTranslator(Translator translator);

}  // namespace quor
