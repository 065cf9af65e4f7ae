/*
 * Holds the process-wide quiet and stop flags behind the command helpers. help honours --help or
 * -h only before the end-of-options marker, and StopOnSignals points SIGINT and SIGTERM at one
 * handler that only sets the atomic stop flag, which the running command polls.
 */
#include "cli/cli_args.h"

#include <csignal>
#include <cstdio>

#include "cli/terminal_text.h"

namespace quor::cli {
namespace {

bool g_quiet = false;
std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

}  // namespace

bool Usage::help(const Args& args) const {
  for (const std::string& arg : args) {
    // Anything after the marker is an operand, so a literal --help there prints no usage.
    if (arg == kEndOfOptions) break;
    if (arg == "--help" || arg == "-h") {
      std::printf("%s%s", text, more);
      return true;
    }
  }
  return false;
}

int Usage::error(const std::string& message) const {
  // The message may quote the user's words, control characters and all.
  std::fprintf(stderr, "quorctl %s: %s (see 'quorctl %s --help')\n", command,
               TerminalText(message).c_str(), command);
  return kExitUsage;
}

const std::atomic<bool>& StopOnSignals() {
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  return g_stop;
}

void SetQuiet(bool quiet) { g_quiet = quiet; }

bool IsQuiet() { return g_quiet; }

void Success(const std::string& text) {
  if (!g_quiet) std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace quor::cli
