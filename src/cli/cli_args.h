// Help and usage errors of the quorctl commands; the options themselves are parsed by
// the front ends' argument parser.
#pragma once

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
  // Prints "quorctl <command>: <message>" and the usage text on stderr; returns kExitUsage.
  int error(const std::string& message) const;
};

}  // namespace quor::cli
