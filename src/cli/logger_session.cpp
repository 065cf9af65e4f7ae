/*
 * Parses a logger command's arguments and drives its connection. Parse builds the accepted options
 * from the command's `accepts` bits, checks how they combine, and returns -1 to continue or an
 * exit status. CheckSavePath normalises and checks the -o path on the way. Session wires the
 * backend, link, terminal UI and controller around one shared clock and document. Its connect
 * settles --select before the controller connects. RunConnected runs Parse, then Session, then
 * connect, then the command's body, stopping at the first step that returns an exit status.
 */
#include "cli/logger_session.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/terminal_text.h"

namespace quor::cli {
namespace {

constexpr char kRecordFileExtension[] = ".QuorRec";

}  // namespace

const char kLoggerOptions[] =
    "\n"
    "Logger options (also accepted before the command name):\n"
    "  --device unix:PATH    a logger served on a Unix socket (repeatable)\n"
    "  --simulate TYPE[:N]   a simulated logger of device type TYPE holding N records\n"
    "                        (repeatable)\n"
    "  --select N|PATH       the logger to use when several are found, N as 'quorctl list'\n"
    "                        numbers them, or its device path; without it an interactive\n"
    "                        terminal asks\n"
    "Without --device and --simulate, QUOR_DEVICES (comma-separated unix:PATH) and\n"
    "QUOR_SIMULATE (comma-separated TYPE[:N]) name the loggers; real loggers are always\n"
    "listed.\n";

// On success `path` is rewritten to the checked path, with the record extension added when the
// name had no extension.
bool CheckSavePath(std::string& path, bool force, std::string& error) {
  namespace fs = std::filesystem;
  fs::path file(path);
  const std::string name = file.filename().string();
  // A path ending in a separator, such as "dir/", has an empty file name, and "." and ".." name
  // folders.
  if (name.empty() || name == "." || name == "..") {
    error = "'" + TerminalText(path) + "' names no file";
    return false;
  }
  // For example, "run1" becomes "run1.QuorRec", while "run1.csv" keeps its own extension.
  if (!file.has_extension()) file += kRecordFileExtension;  // as the save dialog adds it
  // The length is checked after the extension is added, since that is the name that will be
  // created.
  if (file.filename().string().size() > NAME_MAX) {
    error = "the file name '" + TerminalText(file.filename().string()) + "' is too long";
    return false;
  }
  // The system takes no longer path; every look at one would fail for its length alone.
  if (file.string().size() >= PATH_MAX) {
    error = "the path is too long (" + std::to_string(file.string().size()) + " bytes, at most " +
            std::to_string(PATH_MAX - 1) + ")";
    return false;
  }
  // A bare name such as "run1.QuorRec" has no parent, so the current folder is checked.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code failed;
  // The error_code form keeps a failed look from throwing; any error counts as the folder not
  // existing.
  if (!fs::is_directory(folder, failed)) {
    error = "the folder '" + TerminalText(folder.string()) + "' does not exist";
    return false;
  }
  // Creating an entry needs both write and search permission on the folder.
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "the folder '" + TerminalText(folder.string()) +
            "' is not writable: " + std::strerror(errno);
    return false;
  }
  const fs::file_status status = fs::status(file, failed);
  // An existing file is refused unless --force is given, and a folder in the way is always
  // refused.
  if (fs::exists(status) && (!force || fs::is_directory(status))) {
    error = "'" + TerminalText(file.string()) + "' exists" +
            (fs::is_directory(status) ? " and is a folder" : "; replace it with --force");
    return false;
  }
  path = file.string();
  return true;
}

// Returns -1 when the command should go on, otherwise the exit status to return. -o and --output
// write the same field, and the output options are known only to commands whose accepts bits
// include kOutput.
int Parse(const Command& command, Args& args, Options& options, std::vector<Option> extra) {
  if (command.usage.help(args)) return kExitOk;
  std::vector<Option> known = std::move(extra);
  if (command.accepts & kYes) known.push_back(FlagOption("--yes", options.terminal.yes));
  if (command.accepts & kRecording) known.push_back(FlagOption("--recording", options.recording));
  if (command.accepts & kOutput) {
    known.push_back(TextOption("-o", options.terminal.savePath));
    known.push_back(TextOption("--output", options.terminal.savePath));
    known.push_back(FlagOption("--force", options.force));
    known.push_back(FlagOption("--all", options.all));
    known.push_back(TextOption("-d", options.folder));
  }
  std::string error;
  // Logger options are taken first, then library options when the command accepts them, then the
  // command's own options. After that no operand may remain.
  if (!TakeLoggerOptions(args, options.loggers, error) ||
      ((command.accepts & kLibrary) && !TakeLibraryOptions(args, options.library, error)) ||
      !TakeOptions(args, known, error) || !CheckOperands(args, 0, "", error)) {
    return command.usage.error(error);
  }
  options.terminal.select = options.loggers.select;
  options.terminal.quiet = IsQuiet();
  // --all saves every logger under automatic names into a folder, so a single output path, --force
  // or a logger selection cannot go with it. The folder defaults to the current one.
  if (options.all) {
    if (!options.terminal.savePath.empty() || options.force || options.loggers.select >= 0 ||
        !options.loggers.selectPath.empty()) {
      return command.usage.error("--all takes no -o, --force or --select");
    }
    if (options.folder.empty()) options.folder = ".";
    std::error_code failed;
    if (!std::filesystem::is_directory(options.folder, failed))
      return command.usage.error("the folder '" + options.folder + "' does not exist");
    options.terminal.automaticName = true;
  } else if (command.accepts & kOutput) {
    if (!options.folder.empty()) return command.usage.error("-d FOLDER goes with --all");
    if (options.terminal.savePath.empty()) return command.usage.error("-o FILE is required");
    if (!CheckSavePath(options.terminal.savePath, options.force, error))
      return command.usage.error(error);
  }
  // Prompts are offered only when stdin is a terminal, and the progress bar is shown only when
  // stderr is one.
  options.terminal.interactive = isatty(STDIN_FILENO) != 0;
  options.terminal.progressBar = isatty(STDERR_FILENO) != 0;
  return -1;
}

// These initializers use earlier members: clock_ and backend_ in link_, and link_, ui_ and
// document_ in controller_. C++ initializes members in declaration order, so those members must be
// declared before the ones that use them. The time zone offset is computed once, at construction.
Session::Session(const Command& command, const Options& options, InstrumentSettings settings)
    : usage_(command.usage),
      selectPath_(options.loggers.selectPath),
      backend_(MakeBackend(options.loggers.choices, clock_)),
      link_(*backend_, clock_, ComputeTimeZoneMinutes(clock_.nowSeconds())),
      ui_(options.terminal, stdin, stderr),
      controller_(link_, clock_, ui_, document_, std::move(settings)) {
  // Registering as a listener lets the controller call showParams on this session.
  controller_.addListener(*this);
}

// Keeps a copy of the latest block for each parameter list, indexed by the list's value, and marks
// the entry empty when no block is given.
void Session::showParams(ParamList list, const ParamBlock* block, DeviceType /*type*/) {
  Shown shown;
  shown.empty = block == nullptr;
  if (block) shown.block = *block;
  shown_[static_cast<size_t>(list)] = shown;
}

std::vector<std::string> Session::devicePaths() { return LoggerPaths(*backend_, link_.loggers()); }

// Returns -1 when connected, otherwise an exit status. A --select path is first turned into the
// index of that logger, so the number check below covers both forms of --select.
int Session::connect() {
  if (!selectPath_.empty()) {
    link_.EnumerateLoggers();
    const std::vector<std::string> paths = devicePaths();
    const auto found = std::find(paths.begin(), paths.end(), selectPath_);
    if (found == paths.end()) {
      PrintLoggers(stderr, link_.loggers(), paths);
      return usage_.error("--select " + selectPath_ + ": no logger found at this path");
    }
    ui_.setSelect(static_cast<int>(found - paths.begin()));
  }
  const int select = ui_.options().select;
  // For example, --select 2 with two loggers found is refused with "2 loggers found". When none
  // are found the number is not checked here and the controller's connect decides.
  if (select >= 0) {
    // A single logger is taken without asking, so check the number here.
    link_.EnumerateLoggers();
    const int found = static_cast<int>(link_.loggers().size());
    if (found > 0 && select >= found) {
      PrintLoggers(stderr, link_.loggers());
      return usage_.error("--select " + std::to_string(select) + ": " + std::to_string(found) +
                          (found == 1 ? " logger" : " loggers") + " found");
    }
  }
  if (controller_.connect()) return -1;
  // When the UI reports that an option is needed, the failure becomes a usage error naming it;
  // otherwise it is a plain failure.
  return ui_.needsOption().empty() ? kExitFailed : usage_.error(ui_.needsOption());
}

// The status text and link failure reason are printed only when the UI has printed no message
// since `messagesBefore`, so a failure is not reported twice.
int Session::failure(int messagesBefore) {
  if (!ui_.needsOption().empty()) return usage_.error(ui_.needsOption());
  if (ui_.messages() == messagesBefore) {
    std::fprintf(stderr, "%s\n", controller_.statusText().c_str());
    const std::string reason = controller_.linkFailureText();
    if (!reason.empty()) std::fprintf(stderr, "%s\n", TerminalLines(reason).c_str());
  }
  return kExitFailed;
}

int RunConnected(const Command& command, Args& args,
                 const std::function<int(Session& session, const Options& options)>& body,
                 std::vector<Option> extra) {
  Options options;
  // A status of zero or more ends the command before any session is made; -1 goes on to connect.
  if (int status = Parse(command, args, options, std::move(extra)); status >= 0) return status;
  Session session(command, options);
  if (int status = session.connect(); status >= 0) return status;
  return body(session, options);
}

}  // namespace quor::cli
