// A receiver of menu and toolbar commands. The frame offers each command first to the
// view shown, then handles its own, then offers it to the targets added to it; a
// command that nobody takes is disabled.
#pragma once

#include <optional>

namespace quor {

class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // Empty when the target does not handle `id`; otherwise whether it may run now.
  virtual std::optional<bool> commandEnabled(int id) const = 0;
  virtual void runCommand(int id) = 0;
};

}  // namespace quor
