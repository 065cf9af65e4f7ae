// The instrument controller's dialogs on a terminal: messages on stderr, questions and
// the logger choice answered by options (--yes, --select) or, on an interactive
// terminal, by the user, the save path given on the command line, a progress bar on
// stderr when it is a terminal.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "link/instrument/instrument_dialogs.h"

namespace quor::cli {

struct TerminalOptions {
  bool yes = false;            // answer every question with OK
  int select = -1;             // position of the logger to use among several; -1 to ask
  std::string savePath;        // where a download is saved
  bool automaticName = false;  // or: under the proposed name, made free (FreeFileName)
  bool interactive = false;    // questions may be asked on the terminal
  bool progressBar = false;    // draw the download progress on stderr
  bool quiet = false;          // leave out the information messages (--quiet)
};

class TerminalUi final : public InstrumentDialogs {
 public:
  TerminalUi(const TerminalOptions& options, FILE* in, FILE* err);

  void warning(const std::string& text) override;
  void information(const std::string& text) override;
  bool question(const std::string& text) override;
  int chooseDevice(const std::vector<LoggerEntry>& loggers) override;
  bool chooseSavePath(const std::string& initialPath, std::string& path) override;
  bool editParams(ParamBlock& block, DeviceType type) override;
  void progressStart(int total, const std::string& text) override;
  void progressStep(int position, const std::string& text) override;
  void progressFinish() override;

  // The editor of the set-parameters command (quorctl configure); without one the
  // command is cancelled.
  using ParamEditor = std::function<bool(ParamBlock& block, DeviceType type)>;
  void setParamEditor(ParamEditor editor) { param_editor_ = std::move(editor); }

  const TerminalOptions& options() const { return options_; }
  // The logger to take among several, found by its path (--select PATH).
  void setSelect(int position);
  // Why a question or choice could not be answered without the user (no --yes or
  // --select, and no interactive terminal), for the command's usage error; empty
  // while every one was answered.
  const std::string& needsOption() const { return needsOption_; }
  // Warnings and questions shown so far.
  int messages() const { return messages_; }

 private:
  bool readLine(std::string& line);

  TerminalOptions options_;
  ParamEditor param_editor_;
  FILE* in_;
  FILE* err_;
  std::string needsOption_;
  int messages_ = 0;
  int progressTotal_ = 0;
};

// `path`, or when a file is there, the first free one of "NAME_2.EXT", "NAME_3.EXT", ...
std::string FreeFileName(const std::string& path);

// What quorctl lists of a logger: its position, device type, model string (empty when
// no model matches) and product string.
std::vector<std::string> LoggerFields(size_t position, const LoggerEntry& logger);
// Writes the loggers found, one a line, their LoggerFields and, where given, their
// device paths, separated by tabs.
void PrintLoggers(FILE* out, const std::vector<LoggerEntry>& loggers,
                  const std::vector<std::string>& paths = {});

}  // namespace quor::cli
