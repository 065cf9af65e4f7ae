// Runs a program as a child process and captures what it writes and its exit status.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quor::test {

struct CommandResult {
  int exitCode = -1;  // the exit status, or 128 + the signal that ended the program
  std::string out;
  std::string err;
};

using EnvChanges = std::vector<std::pair<std::string, std::string>>;

// Where the program's standard output goes: a pipe, or a pseudo-terminal in raw mode
// (no line-end translation), as when the output is shown to someone.
enum class Output { Pipe, Terminal };

// Runs `program` with `args`, standard input from /dev/null, in this process's
// environment with the variables of `env` set (replacing any of the same name).
CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const EnvChanges& env = {}, Output output = Output::Pipe);

// RunCommand on the quorctl program built with the tests, in Chinese (QUOR_LANG=zh) unless
// `env` sets QUOR_LANG, adding to the tests' own record library (QUOR_LIBRARY) unless the
// environment or `env` names one.
CommandResult RunQuorctl(const std::vector<std::string>& args, const EnvChanges& env = {},
                         Output output = Output::Pipe);

}  // namespace quor::test
