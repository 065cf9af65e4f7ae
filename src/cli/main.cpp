// quorctl: command-line companion of the logger host application.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/commands.h"

namespace {

struct Command {
  const char* name;
  const char* summary;
  int (*run)(quor::cli::Args&);
};

const Command kCommands[] = {
    {"show", "show the parameters and records of a record file", quor::cli::RunShow},
    {"export", "export a record file to a workbook or a text file", quor::cli::RunExport},
    {"generate", "write a record file of made-up records", quor::cli::RunGenerate},
    {"simulate", "serve a simulated logger on a Unix socket", quor::cli::RunSimulate},
};

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: quorctl COMMAND [OPTIONS]\n\ncommands:\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
  std::fprintf(out, "\n'quorctl COMMAND --help' describes a command.\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return quor::cli::kExitUsage;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    PrintUsage(stdout);
    return quor::cli::kExitOk;
  }
  for (const Command& c : kCommands) {
    if (std::strcmp(argv[1], c.name) == 0) {
      quor::cli::Args args(argv + 2, argv + argc);
      return c.run(args);
    }
  }
  std::fprintf(stderr, "quorctl: unknown command '%s'\n", argv[1]);
  PrintUsage(stderr);
  return quor::cli::kExitUsage;
}
