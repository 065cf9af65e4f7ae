// The application's instrument state object: the fonts of the live panel.
//
// The logger's two parameter blocks, the last live reading and its valid flag are
// held by the instrument controller, which reads them; the panel draws from there.
#pragma once

#include <optional>

#include "ui/instrument/panel_fonts.h"

namespace quor {

class CTestCtrl {
 public:
  // The panel fonts, made at the first call (a QGuiApplication must exist by then).
  const PanelFonts& fonts();

 private:
  std::optional<PanelFonts> fonts_;
};

}  // namespace quor
