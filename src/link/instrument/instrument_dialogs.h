// How the instrument controller asks people: message boxes, choices, the parameter
// editor and the progress window of the download. The desktop program implements it
// with dialogs, quorctl with the terminal and the tests with scripted answers.
#pragma once

#include <string>
#include <vector>

#include "link/protocol/logger_link.h"
#include "model/device_types.h"
#include "model/param_block.h"

namespace quor {

class InstrumentDialogs {
 public:
  virtual ~InstrumentDialogs() = default;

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
};

}  // namespace quor
