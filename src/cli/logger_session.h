// What the device commands share: the logger options, the parsing of a command's
// words and the session that connects to the chosen logger and runs the instrument
// controller on the terminal.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/terminal_ui.h"
#include "front/library_options.h"
#include "front/logger_options.h"
#include "link/hid/clock.h"
#include "link/instrument/instrument_controller.h"
#include "link/instrument/instrument_listener.h"
#include "link/protocol/logger_link.h"

namespace quor::cli {

// Usage text of the logger options, after a device command's own.
extern const char kLoggerOptions[];

// The options one command takes besides the logger options.
enum Accepts : unsigned {
  kNone = 0,
  kYes = 1,        // --yes
  kRecording = 2,  // --recording
  kOutput = 4,     // -o FILE [--force], or --all [-d FOLDER] for every logger
  kLibrary = 8,    // the library options: the saved file is added to the library
};

struct Options {
  LoggerOptions loggers;
  TerminalOptions terminal;
  bool recording = false;
  bool force = false;  // replace an existing output file
  bool all = false;    // every logger in turn, each saved under an automatic name
  std::string folder;  // where those are saved
  LibraryOptions library;
};

struct Command {
  Usage usage;
  unsigned accepts;
};

// Checks, before a logger is touched, that a record file can be saved at `path`: a
// file name (given ".QuorRec" when it has no extension, as the save dialog does) in
// an existing folder that may be written, and no file there unless `force`. False
// with `error` set; else `path` is the name to save.
bool CheckSavePath(std::string& path, bool force, std::string& error);

// Parses the command's words into `options`, applying `extra`, the command's own
// options, as they come. Returns -1 to go on, else the exit status (help printed, or
// a usage error).
int Parse(const Command& command, Args& args, Options& options, std::vector<Option> extra = {});

// The link to the loggers the options name, with the controller on the terminal. It
// keeps the parameter blocks the controller shows, for the commands that print them.
class Session : private InstrumentListener {
 public:
  // `settings` are the controller's (the data folder of an automatic name).
  Session(const Command& command, const Options& options, InstrumentSettings settings = {});

  LoggerLink& link() { return link_; }
  TerminalUi& ui() { return ui_; }
  InstrumentController& controller() { return controller_; }
  const RecordDocument& document() const { return document_; }

  // The last block shown in a list; nullopt when the list was never filled, `empty`
  // when it was shown with empty texts.
  struct Shown {
    bool empty = true;
    ParamBlock block;
  };
  const std::optional<Shown>& shown(ParamList list) const {
    return shown_[static_cast<size_t>(list)];
  }

  // Device path of each logger listed by the link; empty for one that cannot be opened
  // (busy). Each is opened for a moment to ask.
  std::vector<std::string> devicePaths();
  // Connects to the chosen logger (--select N or PATH); -1 when connected, else the
  // exit status.
  int connect();
  // Exit status of a command that did not do what was asked. A command that failed
  // without telling the user (a failed transfer) reports the connection state and why
  // the logger could not be opened or the transfer failed, when that is known.
  int failure(int messagesBefore);

 private:
  void showParams(ParamList list, const ParamBlock* block, DeviceType type) override;

  const Usage& usage_;
  std::string selectPath_;
  SystemClock clock_;
  std::unique_ptr<CompositeBackend> backend_;
  LoggerLink link_;
  TerminalUi ui_;
  RecordDocument document_;
  InstrumentController controller_;
  std::array<std::optional<Shown>, 2> shown_;
};

// Parses the words, connects to the chosen logger and runs `body`; the exit status.
int RunConnected(const Command& command, Args& args,
                 const std::function<int(Session& session, const Options& options)>& body,
                 std::vector<Option> extra = {});

}  // namespace quor::cli
