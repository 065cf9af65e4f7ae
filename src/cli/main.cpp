// quorctl: command-line companion of the logger host application.
#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "front/library_options.h"
#include "front/logger_options.h"
#include "front/text_catalogue.h"
#include "model/platform.h"

namespace {

// An entry of the command table: the name matched against the command word, the one-line summary
// printed by PrintUsage and the function that is handed the remaining words.
struct Command {
  const char* name;
  const char* summary;
  int (*run)(quor::Args&);
};

// The order here is the order of the "commands:" list in the usage text, and FindCommand returns
// the first entry whose name matches.
const Command kCommands[] = {
    {"show", "show the parameters and records of a record file", quor::cli::RunShow},
    {"export", "export a record file to a workbook or a text file", quor::cli::RunExport},
    {"plot", "draw the trend chart of a record file to a picture", quor::cli::RunPlot},
    {"report", "write the printed pages of a record file to a PDF", quor::cli::RunReport},
    {"generate", "write a record file of made-up records", quor::cli::RunGenerate},
    {"simulate", "serve a simulated logger on a Unix socket", quor::cli::RunSimulate},
    {"stats", "statistics of the records of a record file", quor::cli::RunStats},
    {"list", "list the loggers found", quor::cli::RunList},
    {"status", "show a logger's live reading", quor::cli::RunStatus},
    {"watch", "show a logger's live readings as they come", quor::cli::RunWatch},
    {"params", "show a logger's parameters", quor::cli::RunParams},
    {"set-clock", "set a logger's clock from the computer's", quor::cli::RunSetClock},
    {"stop", "stop a logger's recording", quor::cli::RunStop},
    {"download", "download a logger's records to a record file", quor::cli::RunDownload},
    {"configure", "set up a logger's next recording", quor::cli::RunConfigure},
    {"types", "list the device types with their channels", quor::cli::RunTypes},
    {"library", "the record library of downloaded and added record files", quor::cli::RunLibrary},
};

void PrintUsage(FILE* out) {
  std::fprintf(out,
               "usage: quorctl [--quiet] [--lang zh|en] [--library FILE|URI] COMMAND [OPTIONS]\n"
               "              [--] [OPERANDS]\n"
               "       quorctl help COMMAND | --help | --version\n\ncommands:\n");
  // "%-10s" pads each name to ten columns so that the summaries line up; a longer name pushes its
  // own summary to the right.
  for (const Command& c : kCommands) std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
  std::fprintf(out,
               "\n"
               "  --quiet, -q  leave out success messages (they go to standard error, the data\n"
               "               to standard output)\n"
               "  --lang zh|en the language of the texts (default: QUOR_LANG, else Chinese\n"
               "               under a Chinese or the C locale and English under any other)\n"
               "  --library FILE|URI  the record library of the commands that use it (see\n"
               "               'quorctl library --help'); --no-library: none\n"
               "  --           ends the options: the words after it are operands\n"
               "\n"
               "'quorctl help COMMAND' or 'quorctl COMMAND --help' describes a command.\n");
}

// Exact, case-sensitive match against each name in table order; nullptr when none matches, which
// main reports as an unknown command.
const Command* FindCommand(const std::string& name) {
  for (const Command& c : kCommands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

// Takes --quiet (-q) out of the words before "--".
quor::Args TakeQuiet(quor::Args words) {
  // Only the words before the first "--" are searched, so an operand spelled "-q" after "--" is
  // kept; end is words.end() when there is no "--".
  const auto end = std::find(words.begin(), words.end(), std::string(quor::kEndOfOptions));
  // remove_if packs the words to keep at the front of [begin, end), so kept != end exactly when at
  // least one --quiet or -q was there. Example: {"-q","list","--","-q"} leaves {"list","--","-q"}
  // and turns quiet on.
  const auto kept = std::remove_if(
      words.begin(), end, [](const std::string& w) { return w == "--quiet" || w == "-q"; });
  quor::cli::SetQuiet(kept != end);
  words.erase(kept, end);
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  quor::IgnoreFileSizeSignal();
  // The words after the program name go through SplitInlineValues first, then --quiet is taken
  // out, then the language option below, all before the command word is looked for.
  quor::Args words = TakeQuiet(quor::SplitInlineValues(quor::Args(argv + 1, argv + argc)));
  std::string error;
  if (!quor::TakeLanguage(words, error)) {
    std::fprintf(stderr, "quorctl: %s\n", error.c_str());
    return quor::cli::kExitUsage;
  }
  // Logger and library options may come before the command name, each with its value;
  // they are handed to the command.
  size_t at = 0;
  while (at < words.size()) {
    // A logger option always takes two words, itself and its value, while LibraryOptionWords
    // reports how many words a library option takes. A 0 ends the scan at the first word that is
    // neither, which should be the command name.
    const int taken = quor::IsLoggerOption(words[at]) ? 2 : quor::LibraryOptionWords(words[at]);
    if (taken == 0) break;
    at += static_cast<size_t>(taken);
  }
  // Also reached when only options were given, or when a trailing logger option has no value word,
  // since at then steps past the end.
  if (at >= words.size()) {
    std::fprintf(stderr, "quorctl: give a command (see 'quorctl --help')\n");
    return quor::cli::kExitUsage;
  }
  const std::string& name = words[at];
  // --help and --version count only in the command position, after any leading logger or library
  // options.
  if (name == "--help" || name == "-h") {
    PrintUsage(stdout);
    return quor::cli::kExitOk;
  }
  if (name == "--version") {
    std::printf("quorctl %s\n", QUOR_VERSION);
    return quor::cli::kExitOk;
  }
  if (name == "help") {
    if (at + 1 >= words.size()) {
      PrintUsage(stdout);
      return quor::cli::kExitOk;
    }
    const Command* command = FindCommand(words[at + 1]);
    if (command == nullptr) {
      std::fprintf(stderr, "quorctl help: unknown command '%s' (see 'quorctl --help')\n",
                   quor::cli::TerminalText(words[at + 1]).c_str());
      return quor::cli::kExitUsage;
    }
    // "help COMMAND" runs the command with the single word "--help", so the command prints its own
    // usage and any leading options are dropped.
    quor::Args asked = {"--help"};
    return command->run(asked);
  }
  if (const Command* command = FindCommand(name)) {
    // The leading options go first, then the command's own words, with the command name left out.
    // Example: {"--select","1","list","-x"} with at 2 becomes {"--select","1","-x"}.
    quor::Args args(words.begin(), words.begin() + at);
    args.insert(args.end(), words.begin() + at + 1, words.end());
    return command->run(args);
  }
  std::fprintf(stderr, "quorctl: unknown command '%s' (see 'quorctl --help')\n",
               quor::cli::TerminalText(name).c_str());
  return quor::cli::kExitUsage;
}
