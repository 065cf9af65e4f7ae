#include "cli/cli_args.h"

#include <cstdio>

namespace quor::cli {

bool Usage::help(const Args& args) const {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::printf("%s%s", text, more);
      return true;
    }
  }
  return false;
}

int Usage::error(const std::string& message) const {
  std::fprintf(stderr, "quorctl %s: %s\n%s%s", command, message.c_str(), text, more);
  return kExitUsage;
}

}  // namespace quor::cli
