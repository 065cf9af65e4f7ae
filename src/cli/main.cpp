// quorctl: command-line companion of the logger host application.
#include <cstdio>
#include <string>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "front/logger_options.h"

namespace {

struct Command {
  const char* name;
  const char* summary;
  int (*run)(quor::Args&);
};

const Command kCommands[] = {
    {"show", "show the parameters and records of a record file", quor::cli::RunShow},
    {"export", "export a record file to a workbook or a text file", quor::cli::RunExport},
    {"plot", "draw the trend chart of a record file to a picture", quor::cli::RunPlot},
    {"report", "write the printed pages of a record file to a PDF", quor::cli::RunReport},
    {"generate", "write a record file of made-up records", quor::cli::RunGenerate},
    {"simulate", "serve a simulated logger on a Unix socket", quor::cli::RunSimulate},
    {"list", "list the loggers found", quor::cli::RunList},
    {"status", "show a logger's live reading", quor::cli::RunStatus},
    {"params", "show a logger's parameters", quor::cli::RunParams},
    {"set-clock", "set a logger's clock from the computer's", quor::cli::RunSetClock},
    {"stop", "stop a logger's recording", quor::cli::RunStop},
    {"download", "download a logger's records to a record file", quor::cli::RunDownload},
    {"configure", "set up a logger's next recording", quor::cli::RunConfigure},
    {"types", "list the device types with their channels", quor::cli::RunTypes},
};

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: quorctl COMMAND [OPTIONS]\n\ncommands:\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
  std::fprintf(out, "\n'quorctl COMMAND --help' describes a command.\n");
}

}  // namespace

int main(int argc, char** argv) {
  const quor::Args words = quor::SplitInlineValues(quor::Args(argv + 1, argv + argc));
  // Logger options may come before the command name, each with its value; they are
  // handed to the command.
  size_t at = 0;
  while (at < words.size() && quor::IsLoggerOption(words[at])) at += 2;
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
      quor::Args args(words.begin(), words.begin() + at);
      args.insert(args.end(), words.begin() + at + 1, words.end());
      return c.run(args);
    }
  }
  std::fprintf(stderr, "quorctl: unknown command '%s'\n", name.c_str());
  PrintUsage(stderr);
  return quor::cli::kExitUsage;
}
