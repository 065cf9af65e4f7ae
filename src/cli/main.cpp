// quorctl: command-line companion of the logger host application.
#include <cstdio>
#include <string>

#include "cli/cli_args.h"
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
    {"configure", "set up a logger's next recording", quor::cli::RunConfigure},
};

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: quorctl COMMAND [OPTIONS]\n\ncommands:\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
  std::fprintf(out, "\n'quorctl COMMAND --help' describes a command.\n");
}

// Logger options that may come before the command name; they are handed to it.
bool IsLeadingOption(const std::string& word) {
  return word == "--device" || word == "--simulate" || word == "--select";
}

}  // namespace

int main(int argc, char** argv) {
  const quor::cli::Args words = quor::cli::SplitInlineValues(quor::cli::Args(argv + 1, argv + argc));
  // Each leading option with its value, then the command name.
  size_t at = 0;
  while (at < words.size() && IsLeadingOption(words[at])) at += 2;
  if (at >= words.size()) {
    PrintUsage(stderr);
    return quor::cli::kExitUsage;
  }
  const std::string& name = words[at];
  if (name == "--help" || name == "-h") {
    PrintUsage(stdout);
    return quor::cli::kExitOk;
  }
  for (const Command& c : kCommands) {
    if (name == c.name) {
      quor::cli::Args args(words.begin(), words.begin() + at);
      args.insert(args.end(), words.begin() + at + 1, words.end());
      return c.run(args);
    }
  }
  std::fprintf(stderr, "quorctl: unknown command '%s'\n", name.c_str());
  PrintUsage(stderr);
  return quor::cli::kExitUsage;
}
