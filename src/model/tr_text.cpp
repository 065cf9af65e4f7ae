/*
 * Holds the single installed translator; Tr returns the source text itself while none is set.
 */
#include "model/tr_text.h"

namespace quor {
namespace {

Translator installed = nullptr;

}  // namespace

const char* Tr(const char* context, const char* text) {
  return installed != nullptr ? installed(context, text) : text;
}

bool Translated() { return installed != nullptr; }

void SetTranslator(Translator translator) { installed = translator; }

}  // namespace quor
