// Settings of the Qt application object that the whole program shares: names, the
// language of the texts with Qt's own, and the fonts.
#pragma once

#include "front/language.h"

namespace quor {

// Call once after the QApplication exists.
void SetUpApplication();

// Shows every text in `language` from here on: the windows' (quor_en.qm), those below
// them (Tr) and Qt's own buttons and dialogs (qtbase_zh_CN.qm for Chinese). Call once,
// before the first window.
void InstallLanguage(Language language);

}  // namespace quor
