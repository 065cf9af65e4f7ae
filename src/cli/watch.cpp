/*
 * Runs the watch loop. Readings are due on a fixed grid that starts at the first elapsedMs, and
 * each one is waited for in slices of at most kStopCheckMs so that the stop flag is seen within
 * 100 ms. Each reading is then read through the controller, made into a LiveReading and written to
 * the output in the chosen format.
 */
#include "cli/watch.h"

#include <algorithm>
#include <string>

#include "cli/live_reading.h"

namespace quor::cli {
namespace {

constexpr int64_t kStopCheckMs = 100;

bool Write(FILE* out, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
}

}  // namespace

int Watch(InstrumentController& controller, Clock& clock, const WatchOptions& options,
          const std::atomic<bool>& stop, FILE* out, FILE* err) {
  const int64_t periodMs = int64_t{options.everySeconds} * 1000;
  int64_t due = clock.elapsedMs();
  for (int taken = 0; options.count == 0 || taken < options.count; ++taken) {
    for (int64_t now = clock.elapsedMs(); now < due && !stop; now = clock.elapsedMs()) {
      clock.waitMs(static_cast<int>(std::min(kStopCheckMs, due - now)));
    }
    if (stop) break;
    // due advances by the period instead of starting again from now, so slow reads do not drift
    // the schedule: with one second, readings fall at 0, 1000, 2000 ms, and a late one is followed
    // at once.
    due += periodMs;
    // The second refresh runs only when the first has failed.
    if (!controller.refresh() && !controller.refresh()) {
      std::fprintf(err, "%s\n", Tr("quorctl", kConnectionLost));
      return kExitFailed;
    }
    const LiveReading reading =
        MakeLiveReading(controller.liveBlock(), controller.deviceType(), clock.nowSeconds());
    std::string text;
    switch (options.format) {
      case OutputFormat::Text:
        text = LiveLineText(reading);
        break;
      case OutputFormat::Csv:
        // The CSV header goes only before the first line.
        text = (taken == 0 ? LiveCsvHeader(reading) : "") + LiveCsvLine(reading);
        break;
      case OutputFormat::Json:
        text = LiveJson(reading);
        break;
    }
    // A reader that went away (a closed pipe) ends the watch too.
    if (!Write(out, text)) return kExitFailed;
  }
  return kExitOk;
}

}  // namespace quor::cli
