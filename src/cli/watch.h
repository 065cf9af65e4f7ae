// quorctl watch: the periodic live read of the instrument view, one line per reading.
#pragma once

#include <atomic>
#include <cstdio>

#include "cli/commands.h"
#include "cli/data_format.h"
#include "link/hid/clock.h"
#include "link/instrument/instrument_controller.h"
#include "model/tr_text.h"

namespace quor::cli {

struct WatchOptions {
  int everySeconds = 1;
  int count = 0;  // readings to take; 0 until stopped
  OutputFormat format = OutputFormat::Text;
};

// The message when the logger stops answering.
inline constexpr const char* kConnectionLost = TrNoop("quorctl", "与测试仪的连接已断开!");

// Reads the connected logger's live block every `everySeconds` on `clock` and writes
// each reading to `out` (CSV: the header line first; JSON: one object a line). Ends
// after `count` readings or once `stop` is set (looked at every 100 ms): kExitOk. A
// read that fails twice in a row (the second reopens the device) ends with
// kConnectionLost on `err`: kExitFailed.
int Watch(InstrumentController& controller, Clock& clock, const WatchOptions& options,
          const std::atomic<bool>& stop, FILE* out, FILE* err);

}  // namespace quor::cli
