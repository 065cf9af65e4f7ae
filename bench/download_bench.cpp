// A full record download through the instrument controller from a simulated logger
// holding its largest recording, one type per record size (type 4: 2 bytes, 1: 3,
// 5: 5, 6: 9). The manual clock takes the pacing waits out, so this measures the
// transfers and copying alone. The save is declined, so no file is written.
#include <benchmark/benchmark.h>

#include "link/hid/clock.h"
#include "link/instrument/instrument_controller.h"
#include "link/instrument/instrument_ui.h"
#include "link/protocol/logger_link.h"
#include "sim/sim_backend.h"

namespace quor {
namespace {

class SilentUi final : public InstrumentUi {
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
  void statusChanged(const InstrumentStatus&) override {}
  void liveChanged(const LiveBlock&, DeviceType) override {}
  void showParams(ParamList, const ParamBlock*, DeviceType) override {}
  void showInstrumentView() override {}
};

void BM_FullDownload(benchmark::State& state) {
  const DeviceType type = static_cast<DeviceType>(state.range(0));
  ManualClock clock;
  SimBackend backend(clock);
  SimLoggerOptions options;
  options.type = type;
  options.records = GetRecordCapacity(type);
  options.recording = false;
  backend.add(options);
  LoggerLink link(backend, clock, ComputeTimeZoneMinutes(clock.nowSeconds()));
  SilentUi ui;
  RecordDocument document;
  InstrumentController controller(link, clock, ui, document, InstrumentSettings{});
  if (!controller.connect()) {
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
BENCHMARK(BM_FullDownload)->ArgName("type")->Arg(4)->Arg(1)->Arg(5)->Arg(6)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quor

BENCHMARK_MAIN();
