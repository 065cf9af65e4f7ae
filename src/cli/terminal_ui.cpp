/*
 * Answers the instrument controller's dialogs on a terminal. Messages go to the error stream.
 * Questions and the logger choice are settled by --yes or --select, by a line read from the input
 * stream on an interactive terminal, or otherwise recorded in needsOption_ for the command to
 * report. messages_ counts the warnings and questions shown, and progressTotal_, set by
 * progressStart, scales the bar drawn by later progressStep calls.
 */
#include "cli/terminal_ui.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "cli/terminal_text.h"
#include "model/tr_text.h"

namespace quor::cli {
namespace {

constexpr int kBarWidth = 30;

}  // namespace

TerminalUi::TerminalUi(const TerminalOptions& options, FILE* in, FILE* err)
    : options_(options), in_(in), err_(err) {}

void TerminalUi::warning(const std::string& text) {
  // An unanswered choice reads as cancelled ("没发现有效设备!"); the command reports
  // the missing option instead.
  if (!needsOption_.empty()) return;
  ++messages_;
  std::fprintf(err_, "%s\n", TerminalLines(text).c_str());
}

void TerminalUi::information(const std::string& text) {
  if (!options_.quiet) std::fprintf(err_, "%s\n", TerminalLines(text).c_str());
}

bool TerminalUi::question(const std::string& text) {
  // With --yes the question is neither printed nor counted.
  if (options_.yes) return true;
  ++messages_;
  if (!options_.interactive) {
    needsOption_ = "not a terminal; confirm with --yes";
    std::fprintf(err_, "%s\n", TerminalLines(text).c_str());
    return false;
  }
  std::fprintf(err_, "%s [y/N] ", TerminalLines(text).c_str());
  std::fflush(err_);
  std::string answer;
  // Only "y", "Y" or "yes" exactly mean yes; an empty line, end of input or any other answer means
  // no.
  return readLine(answer) && (answer == "y" || answer == "Y" || answer == "yes");
}

void TerminalUi::setSelect(int position) { options_.select = position; }

int TerminalUi::chooseDevice(const std::vector<LoggerEntry>& loggers) {
  const int count = static_cast<int>(loggers.size());
  // A --select position past the last logger gives -1, as a cancelled choice would.
  if (options_.select >= 0) return options_.select < count ? options_.select : -1;
  if (!options_.interactive) {
    needsOption_ = std::to_string(count) + " loggers found; choose one with --select N";
    PrintLoggers(err_, loggers);
    return -1;
  }
  PrintLoggers(err_, loggers);
  std::fprintf(err_, Tr("quorctl", "选择设备 [%d]: "), count - 1);
  std::fflush(err_);
  std::string answer;
  if (!readLine(answer)) return -1;
  // An empty answer takes the last logger, the one the prompt offers as its default.
  if (answer.empty()) return count - 1;
  char* end = nullptr;
  long chosen = std::strtol(answer.c_str(), &end, 10);
  // The whole line must be a number: "1x" stops strtol at 'x' and is rejected, as is a position
  // outside 0..count-1.
  if (*end != '\0' || chosen < 0 || chosen >= count) return -1;
  return static_cast<int>(chosen);
}

bool TerminalUi::chooseSavePath(const std::string& initialPath, std::string& path) {
  // An automatic name is used before savePath; with neither, false cancels the save.
  if (options_.automaticName) {
    path = FreeFileName(initialPath);
    return true;
  }
  if (options_.savePath.empty()) return false;
  path = options_.savePath;
  return true;
}

bool TerminalUi::editParams(ParamBlock& block, DeviceType type) {
  // Without an editor set the edit returns false, which cancels the command.
  return param_editor_ && param_editor_(block, type);
}

void TerminalUi::progressStart(int total, const std::string& text) {
  progressTotal_ = total;
  if (options_.progressBar) std::fprintf(err_, "%s\n", TerminalLines(text).c_str());
}

void TerminalUi::progressStep(int position, const std::string& text) {
  if (!options_.progressBar) return;
  // Example: total 200 and position 50 give 50 * 30 / 200 = 7 '#' and 23 spaces; a total of 0
  // draws the full bar.
  const int filled = progressTotal_ > 0 ? position * kBarWidth / progressTotal_ : kBarWidth;
  // "\r" returns to the start of the line, so each step overwrites the bar drawn before it.
  std::fprintf(err_, "\r[%s%s] %s", std::string(filled, '#').c_str(),
               std::string(kBarWidth - filled, ' ').c_str(), text.c_str());
  std::fflush(err_);
}

void TerminalUi::progressFinish() {
  if (options_.progressBar) std::fprintf(err_, "\n");
}

bool TerminalUi::readLine(std::string& line) {
  line.clear();
  int c;
  while ((c = std::fgetc(in_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  // A last line without a newline still counts; the result is false only when end of input came
  // before any character.
  return c != EOF || !line.empty();
}

std::string FreeFileName(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path given(path);
  std::error_code failed;
  fs::path free = given;
  // symlink_status makes a dangling link count as taken. Numbering starts at 2, so "a.QuorRec"
  // then becomes "a_2.QuorRec", "a_3.QuorRec" and so on. A status error makes exists false, which
  // ends the loop at that name.
  for (int n = 2; fs::exists(fs::symlink_status(free, failed)); ++n) {
    free = given.parent_path() /
           (given.stem().string() + "_" + std::to_string(n) + given.extension().string());
  }
  return free.string();
}

std::vector<std::string> LoggerFields(size_t position, const LoggerEntry& logger) {
  const DeviceType type = TypeFromProductString(logger.name);
  return {std::to_string(position), std::to_string(type), GetModelName(type), logger.name};
}

void PrintLoggers(FILE* out, const std::vector<LoggerEntry>& loggers,
                  const std::vector<std::string>& paths) {
  for (size_t i = 0; i < loggers.size(); ++i) {
    std::vector<std::string> fields = LoggerFields(i, loggers[i]);
    // When paths is shorter than loggers, the later lines have no path column.
    if (i < paths.size()) fields.push_back(paths[i]);
    std::string line;
    for (const std::string& field : fields)
      line += (line.empty() ? "" : "\t") + TerminalText(field);
    std::fprintf(out, "%s\n", line.c_str());
  }
}

}  // namespace quor::cli
