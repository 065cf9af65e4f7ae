// What the instrument controller needs from the user interface: message boxes,
// choices, the parameter editor, the progress window and the redraw notices. The
// desktop application implements it with dialogs, quorctl with the terminal and the
// tests with scripted answers.
#pragma once

#include <string>
#include <vector>

#include "link/protocol/logger_link.h"
#include "model/device_types.h"
#include "model/live_block.h"
#include "model/param_block.h"

namespace quor {

// The two parameter lists of the instrument view.
enum class ParamList { Current, Recording };

// What the frame's status display and the enabling of the commands depend on.
struct InstrumentStatus {
  bool connected = false;
  bool commOk = false;
  DeviceType deviceType = 0;
  int deviceIndex = -1;
};

class InstrumentUi {
 public:
  virtual ~InstrumentUi() = default;

  // Message boxes with the application title as caption.
  virtual void warning(const std::string& text) = 0;
  virtual void information(const std::string& text) = 0;
  virtual bool question(const std::string& text) = 0;  // true for OK

  // Picks one of several loggers (the last one preselected): its position, or -1
  // when the choice is cancelled.
  virtual int chooseDevice(const std::vector<LoggerEntry>& loggers) = 0;
  // Asks where to save a record file, starting from `initialPath`. False on cancel.
  virtual bool chooseSavePath(const std::string& initialPath, std::string& path) = 0;
  // Edits a copy of the current parameters. True when the user confirms.
  virtual bool editParams(ParamBlock& block, DeviceType type) = 0;

  // Progress window of the download: `total` records; the position runs 0..total.
  virtual void progressStart(int total, const std::string& text) = 0;
  virtual void progressStep(int position, const std::string& text) = 0;
  virtual void progressFinish() = 0;

  // The connection state changed: update the controls and the status display.
  virtual void statusChanged(const InstrumentStatus& status) = 0;
  // A new live reading arrived: redraw the live panel.
  virtual void liveChanged(const LiveBlock& block, DeviceType type) = 0;
  // Show a parameter block in a list; nullptr shows the labels with empty texts.
  virtual void showParams(ParamList list, const ParamBlock* block, DeviceType type) = 0;
  // The connect command succeeded: bring the instrument view to the front.
  virtual void showInstrumentView() = 0;
};

}  // namespace quor
