#include "cli/cli_args.h"

#include <cstdio>

namespace quor::cli {
namespace {

bool g_quiet = false;

}  // namespace

bool Usage::help(const Args& args) const {
  for (const std::string& arg : args) {
    if (arg == kEndOfOptions) break;
    if (arg == "--help" || arg == "-h") {
      std::printf("%s%s", text, more);
      return true;
    }
  }
  return false;
}

int Usage::error(const std::string& message) const {
  std::fprintf(stderr, "quorctl %s: %s (see 'quorctl %s --help')\n", command, message.c_str(), command);
  return kExitUsage;
}

void SetQuiet(bool quiet) { g_quiet = quiet; }

bool IsQuiet() { return g_quiet; }

void Success(const std::string& text) {
  if (!g_quiet) std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace quor::cli
