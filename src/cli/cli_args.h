// Help and usage errors of the quorctl commands; the options themselves are parsed by
// the front ends' argument parser.
#pragma once

#include <atomic>
#include <string>

#include "cli/commands.h"
#include "front/arguments.h"

namespace quor::cli {

// A command's name and usage text; `more` is a shared block printed after the text
// (the range or the logger options).
struct Usage {
  const char* command;
  const char* text;
  const char* more = "";

  // When `args` hold --help or -h, prints the usage text on stdout and returns true.
  bool help(const Args& args) const;
  // Prints the one line "quorctl <command>: <message> (see 'quorctl <command> --help')"
  // on stderr; returns kExitUsage.
  int error(const std::string& message) const;
};

// --quiet, given anywhere before "--": success messages are left out.
void SetQuiet(bool quiet);
bool IsQuiet();
// Installs handlers of SIGINT (Ctrl-C) and SIGTERM that set the returned flag, for the
// commands that run until interrupted and then end cleanly.
const std::atomic<bool>& StopOnSignals();

// A success message (the system's information texts, "导出成功!") on stderr, unless quiet.
void Success(const std::string& text);

}  // namespace quor::cli
