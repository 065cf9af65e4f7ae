// Settings of the Qt application object that the whole program shares: names, Qt's own
// Chinese texts for standard buttons and dialogs, and the fonts.
#pragma once

namespace quor {

// Call once after the QApplication exists.
void SetUpApplication();

}  // namespace quor
