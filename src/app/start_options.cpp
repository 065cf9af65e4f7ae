/*
 * Parses quor's command line and provides its usage text. ParseStartOptions drops the program
 * name, then lets each option group take its arguments in turn. The first group that fails stops
 * the chain, and its message becomes the usage error. What is left after that must be at most one
 * operand, the record file.
 */
#include "app/start_options.h"

#include <algorithm>
#include <string>

namespace quor {

QString StartUsage() {
  return QStringLiteral(
      "usage: quor [--simulate TYPE[:RECORDS][:ext]]... [--device unix:PATH]... [--select N|PATH] "
      "[--lang zh|en] [--library FILE|URI | --no-library] [FILE]\n"
      "\n"
      "  --simulate TYPE[:RECORDS][:ext]\n"
      "                             a simulated logger of device type TYPE (1 to 11 or a model\n"
      "                             string) holding RECORDS records, for type 2 with 'ext' its\n"
      "                             external probe in use; repeatable\n"
      "  --device unix:PATH         a logger served on a Unix socket; repeatable\n"
      "  --select N|PATH            the logger to use when several are found, N or its device\n"
      "                             path as 'quorctl list' shows them\n"
      "  --lang zh|en               the language of the texts, above QUOR_LANG, the View\n"
      "                             menu's choice and the locale (Chinese under a Chinese or\n"
      "                             the C locale, English under any other)\n"
      "  --library FILE|URI         the record library: a SQLite file or a PostgreSQL URI\n"
      "                             (default: QUOR_LIBRARY, else the settings, else\n"
      "                             ~/.local/share/Pellam/Quor_CHN/library.sqlite)\n"
      "  --no-library               add nothing to the record library\n"
      "  FILE                       a record file (*.QuorRec) to open after start\n"
      "\n"
      "Without --simulate and --device, QUOR_SIMULATE and QUOR_DEVICES name them.\n");
}

StartRequest ParseStartOptions(const Args& arguments, StartOptions& options, QString& error) {
  Args args = SplitInlineValues(
      Args(arguments.begin() + std::min<size_t>(arguments.size(), 1), arguments.end()));
  bool help = false;
  bool shortHelp = false;
  bool version = false;
  std::string message;
  const bool ok =
      TakeOptions(args,
                  {FlagOption("--help", help), FlagOption("-h", shortHelp),
                   FlagOption("--version", version)},
                  message) &&
      TakeLanguageOption(args, options.language, message) &&
      TakeLoggerOptions(args, options.loggers, message) &&
      TakeLibraryOptions(args, options.library, message) &&
      CheckOperands(args, std::min<size_t>(args.size(), 1), "one record file at most", message);
  if (!ok) {
    error = QString::fromStdString(message);
    return StartRequest::UsageError;
  }
  // Help wins over --version when both are given, and a usage error wins over both.
  if (help || shortHelp) return StartRequest::Help;
  if (version) return StartRequest::Version;
  if (!args.empty()) options.recordFile = args.front();
  return StartRequest::Run;
}

}  // namespace quor
