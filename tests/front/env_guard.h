// Test helper: one environment variable set (or unset) for the lifetime of an object.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace quor {

// Sets one environment variable for the lifetime of the object, or unsets it for nullptr;
// its earlier value comes back afterwards.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (const char* previous = std::getenv(name)) previous_ = previous;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvGuard() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

}  // namespace quor
