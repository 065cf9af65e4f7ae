/*
 * Looks up the English text of a (context, source) pair in a constant table by binary search.
 * UseLanguage installs this lookup as the translator when English is chosen. TakeLanguage resolves
 * the language from the arguments, installs it, and exports its code.
 */
#include "front/text_catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "model/tr_text.h"

namespace quor {
namespace {

struct CatalogueEntry {
  const char* context;
  const char* source;
  const char* english;
};

// Sorted by context, then source (bytes compared as unsigned, as strcmp does); the last
// entry only ends the table.
constexpr CatalogueEntry kCatalogue[] = {
#include "catalogue_en.inc"
    {"", "", ""}};

// This ordering must match the order of the table, or lower_bound will miss entries that exist.
bool Before(const CatalogueEntry& entry, const CatalogueEntry& key) {
  const int byContext = std::strcmp(entry.context, key.context);
  return byContext != 0 ? byContext < 0 : std::strcmp(entry.source, key.source) < 0;
}

}  // namespace

const char* EnglishText(const char* context, const char* text) {
  const CatalogueEntry key{context, text, nullptr};
  // The sentinel is left out of the search range, so it can never be returned as a match.
  const auto end = std::prev(std::end(kCatalogue));
  const auto found = std::lower_bound(std::begin(kCatalogue), end, key, Before);
  // A pair not in the table returns the source text unchanged.
  if (found == end || std::strcmp(found->context, context) != 0 ||
      std::strcmp(found->source, text) != 0)
    return text;
  return found->english;
}

void UseLanguage(Language language) {
  SetTranslator(language == Language::English ? EnglishText : nullptr);
}

bool TakeLanguage(Args& words, std::string& error) {
  std::optional<Language> chosen;
  if (!TakeLanguageOption(words, chosen, error)) return false;
  // No stored setting is given here, so the choice is --lang, then QUOR_LANG, then the system
  // locale.
  const Language language = ResolveLanguage(chosen, std::nullopt);
  UseLanguage(language);
  ::setenv("QUOR_LANG", LanguageCode(language), 1);
  return true;
}

}  // namespace quor
