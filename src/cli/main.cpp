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
    {"plot", "draw the trend chart of a record file to a PNG", quor::cli::RunPlot},
    {"generate", "write a record file of made-up records", quor::cli::RunGenerate},
    {"simulate", "serve a simulated logger on a Unix socket", quor::cli::RunSimulate},
    {"list", "list the loggers found", quor::cli::RunList},
    {"status", "show a logger's live reading", quor::cli::RunStatus},
    {"params", "show a logger's parameters", quor::cli::RunParams},
    {"set-clock", "set a logger's clock from the computer's", quor::cli::RunSetClock},
    {"stop", "stop a logger's recording", quor::cli::RunStop},
    {"download", "download a logger's records to a record file", quor::cli::RunDownload},
};

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: quorctl COMMAND [OPTIONS]\n\ncommands:\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
  std::fprintf(out, "\n'quorctl COMMAND --help' describes a command.\n");
}

// Logger options that may come before the command name; they are handed to it.
bool IsLeadingOption(const char* arg, bool& takesValue) {
  for (const char* name : {"--device", "--simulate", "--select"}) {
    const size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) == 0 && (arg[n] == '\0' || arg[n] == '=')) {
      takesValue = arg[n] == '\0';
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  quor::cli::Args leading;
  bool takesValue = false;
  while (argc > 1 && IsLeadingOption(argv[1], takesValue)) {
    const int words = takesValue && argc > 2 ? 2 : 1;
    leading.insert(leading.end(), argv + 1, argv + 1 + words);
    argv += words;
    argc -= words;
  }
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
      quor::cli::Args args(leading);
      args.insert(args.end(), argv + 2, argv + argc);
      return c.run(args);
    }
  }
  std::fprintf(stderr, "quorctl: unknown command '%s'\n", argv[1]);
  PrintUsage(stderr);
  return quor::cli::kExitUsage;
}
