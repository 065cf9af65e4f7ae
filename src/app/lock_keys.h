// The states of the keyboard's caps lock, num lock and scroll lock, for the status bar.
#pragma once

#include <optional>

namespace quor {

struct LockKeys {
  bool caps = false;
  bool num = false;
  bool scroll = false;

  bool operator==(const LockKeys&) const = default;
};

// The lock keys of the X display the program runs on; nothing on a platform that does not
// tell them (offscreen, Wayland).
std::optional<LockKeys> ReadLockKeys();

}  // namespace quor
