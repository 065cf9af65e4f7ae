#include "app/lock_keys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace quor {

namespace {

// The state of the keyboard indicator named `name` ("Caps Lock"); off when the keyboard
// has no such indicator.
bool IndicatorOn(Display* display, const char* name) {
  Bool on = False;
  const Atom atom = XInternAtom(display, name, False);
  return XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}

}  // namespace

std::optional<LockKeys> ReadLockKeys() {
  const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  return LockKeys{IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
                  IndicatorOn(display, "Scroll Lock")};
}

}  // namespace quor
