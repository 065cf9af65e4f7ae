// The one table of font substitutions: the Windows faces the program names ("宋体",
// "Courier New", ...) and the installed fonts that stand in for them.
#pragma once

namespace quor {

// Installs the table into Qt's font substitutions; later calls do nothing.
void InstallFontSubstitutions();

}  // namespace quor
