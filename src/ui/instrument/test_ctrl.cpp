/*
 * Builds the panel fonts on first request and then reuses them.
 */
#include "ui/instrument/test_ctrl.h"

namespace quor {

const PanelFonts& CTestCtrl::fonts() {
  if (!fonts_) fonts_.emplace();
  return *fonts_;
}

}  // namespace quor
