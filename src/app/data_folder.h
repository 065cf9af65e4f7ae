// Where record files and exports go by default.
#pragma once

#include <QString>

namespace quor {

// True when the executable's folder lies below /usr, /usr/local or /opt, where a user
// cannot write.
bool IsInstalledPrefix(const QString& appFolder);

// "DAT" inside the executable's folder, created when missing. An installed program's
// folder is not writable, so when the program runs from an installed prefix, or "DAT"
// there is not a writable folder after trying to create it, the folder is "DAT" inside
// `userDataFolder` (the user's data location), created when missing.
QString ChooseDataFolder(const QString& appFolder, const QString& userDataFolder);

}  // namespace quor
