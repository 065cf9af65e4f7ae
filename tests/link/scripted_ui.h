// The instrument controller's dialogs answered from a script, and a listener: it records
// what it was asked and what it was told.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/instrument/instrument_dialogs.h"
#include "link/instrument/instrument_listener.h"

namespace quor::test {

struct Message {
  enum Kind { Warning, Information, Question } kind;
  std::string text;
  bool operator==(const Message&) const = default;
};

class ScriptedUi : public InstrumentDialogs, public InstrumentListener {
 public:
  // Script.
  std::deque<bool> answers;             // question answers, in order; OK when exhausted
  int choice = -1;                      // chooseDevice answer
  std::optional<std::string> savePath;  // chooseSavePath answer; nullopt cancels
  std::deque<std::optional<std::string>> saveAnswers;  // answered first, in order
  std::function<bool(ParamBlock&)> editor;             // editParams; cancels when unset
  std::function<void(int)> onStep;                     // called with each progress step's index

  // Record.
  std::vector<Message> messages;
  std::vector<std::vector<LoggerEntry>> choices;
  std::vector<std::string> initialPaths;
  int progressTotal = -1;
  std::string progressText;
  std::vector<int> positions;
  std::vector<std::string> steps;
  int finishes = 0;
  std::vector<InstrumentStatus> statuses;
  int liveChanges = 0;
  struct Shown {
    ParamList list;
    bool empty;
    ParamBlock block;
  };
  std::vector<Shown> shown;
  int instrumentViewShown = 0;

  void warning(const std::string& text) override { messages.push_back({Message::Warning, text}); }
  void information(const std::string& text) override {
    messages.push_back({Message::Information, text});
  }
  bool question(const std::string& text) override {
    messages.push_back({Message::Question, text});
    if (answers.empty()) return true;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  int chooseDevice(const std::vector<LoggerEntry>& loggers) override {
    choices.push_back(loggers);
    return choice;
  }
  bool chooseSavePath(const std::string& initialPath, std::string& path) override {
    initialPaths.push_back(initialPath);
    std::optional<std::string> answer = savePath;
    if (!saveAnswers.empty()) {
      answer = saveAnswers.front();
      saveAnswers.pop_front();
    }
    if (!answer) return false;
    path = *answer;
    return true;
  }
  bool editParams(ParamBlock& block, DeviceType /*type*/) override {
    return editor && editor(block);
  }
  void progressStart(int total, const std::string& text) override {
    progressTotal = total;
    progressText = text;
  }
  void progressStep(int position, const std::string& text) override {
    positions.push_back(position);
    steps.push_back(text);
    if (onStep) onStep(static_cast<int>(steps.size()) - 1);
  }
  void progressFinish() override { ++finishes; }
  void statusChanged(const InstrumentStatus& status) override { statuses.push_back(status); }
  void liveChanged(const LiveBlock& /*block*/, DeviceType /*type*/) override { ++liveChanges; }
  void showParams(ParamList list, const ParamBlock* block, DeviceType /*type*/) override {
    shown.push_back({list, block == nullptr, block ? *block : ParamBlock{}});
  }
  void showInstrumentView() override { ++instrumentViewShown; }

  // The texts of the messages of one kind, in order.
  std::vector<std::string> texts(Message::Kind kind) const {
    std::vector<std::string> out;
    for (const Message& m : messages) {
      if (m.kind == kind) out.push_back(m.text);
    }
    return out;
  }
  // Forgets what was asked; the script stays.
  void clear() {
    messages.clear();
    choices.clear();
    initialPaths.clear();
    progressTotal = -1;
    progressText.clear();
    positions.clear();
    steps.clear();
    finishes = 0;
    statuses.clear();
    liveChanges = 0;
    shown.clear();
    instrumentViewShown = 0;
  }
};

}  // namespace quor::test
