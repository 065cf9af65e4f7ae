// A full record download through the instrument controller from a simulated logger
// holding its largest recording, one type per record size (type 4: 2 bytes, 1: 3,
// 5: 5, 6: 9). The manual clock takes the pacing waits out, so this measures the
// transfers and copying alone. The save is declined, so no file is written. Also one
// cycle of the periodic live reading (timer 1) with a reading due.
#include <benchmark/benchmark.h>

#include "link/hid/clock.h"
#include "link/instrument/instrument_controller.h"
#include "link/instrument/instrument_dialogs.h"
#include "link/protocol/logger_link.h"
#include "sim/sim_backend.h"

namespace quor {
namespace {

class SilentDialogs final : public InstrumentDialogs {
 public:
  void warning(const std::string&) override {}
  void information(const std::string&) override {}
  bool question(const std::string&) override { return true; }
  int chooseDevice(const std::vector<LoggerEntry>&) override { return 0; }
  bool chooseSavePath(const std::string&, std::string&) override { return false; }
  bool editParams(ParamBlock&, DeviceType) override { return false; }
  void progressStart(int, const std::string&) override {}
  void progressStep(int, const std::string&) override {}
  void progressFinish() override {}
};

// A controller connected to one simulated logger on a manual clock.
struct Connected {
  explicit Connected(const SimLoggerOptions& options) {
    backend.add(options);
    ok = controller.connect();
  }
  ManualClock clock;
  SimBackend backend{clock};
  LoggerLink link{backend, clock, ComputeTimeZoneMinutes(clock.nowSeconds())};
  SilentDialogs dialogs;
  RecordDocument document;
  InstrumentController controller{link, clock, dialogs, document, InstrumentSettings{}};
  bool ok = false;
};

void BM_FullDownload(benchmark::State& state) {
  const DeviceType type = static_cast<DeviceType>(state.range(0));
  SimLoggerOptions options;
  options.type = type;
  options.records = GetRecordCapacity(type);
  options.recording = false;
  Connected logger(options);
  InstrumentController& controller = logger.controller;
  if (!logger.ok) {
    state.SkipWithError("no simulated logger");
    return;
  }
  for (auto _ : state) {
    if (controller.download() != DownloadResult::Cancelled) {
      state.SkipWithError("download failed");
      return;
    }
  }
  const int records = options.records;  // a cancelled save follows a complete download
  state.SetItemsProcessed(state.iterations() * records);
  state.SetBytesProcessed(state.iterations() * records * GetRecordSize(type));
  state.counters["records"] = records;
  state.counters["record_bytes"] = GetRecordSize(type);
}
BENCHMARK(BM_FullDownload)
    ->ArgName("type")
    ->Arg(4)
    ->Arg(1)
    ->Arg(5)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond);

void BM_LiveReadCycle(benchmark::State& state) {
  SimLoggerOptions options;
  options.type = static_cast<DeviceType>(state.range(0));
  Connected logger(options);
  if (!logger.ok) {
    state.SkipWithError("no simulated logger");
    return;
  }
  for (auto _ : state) {
    logger.clock.advanceMs(1000);  // the chosen interval of 1 s has passed
    logger.controller.onLiveTimer();
  }
  if (!logger.controller.commOk()) state.SkipWithError("the live reading failed");
}
BENCHMARK(BM_LiveReadCycle)->ArgName("type")->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quor

BENCHMARK_MAIN();
