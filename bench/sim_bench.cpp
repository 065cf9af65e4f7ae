// Device-side cost of the simulated logger: a full download of a logger at capacity
// through the link (no pacing waits), and single live and record-block reports.
#include <benchmark/benchmark.h>

#include "link/logger_link.h"
#include "sim/sim_backend.h"

namespace quor {
namespace {

void BM_SimFullDownload(benchmark::State& state) {
  const auto type = static_cast<DeviceType>(state.range(0));
  ManualClock clock;
  auto backend = MakeSimBackend({{type, GetRecordCapacity(type)}}, clock);
  LoggerLink link(*backend, clock, -480);
  link.IdentifyLogger(nullptr);
  const int per = GetRecordsPerPacket(type);
  const int blocks = (GetRecordCapacity(type) + per - 1) / per;
  uint8_t destination[60];
  for (auto _ : state) {
    for (int block = 0; block < blocks; ++block) {
      if (!link.ReadRecordBlock(block, destination)) state.SkipWithError("block failed");
    }
    benchmark::DoNotOptimize(destination);
  }
  state.SetItemsProcessed(state.iterations() * blocks);
  state.SetLabel(GetModelName(type) + " " + std::to_string(blocks) + " blocks");
}
BENCHMARK(BM_SimFullDownload)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_SimReport(benchmark::State& state) {
  ManualClock clock;
  SimLoggerOptions options;
  options.type = 6;
  SimLogger logger(options, clock);
  uint8_t report[kSimDefaultReportLength] = {};
  const auto id = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) {
    report[0] = id;
    logger.getInputReport(report, sizeof report);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_SimReport)->Arg(5)->Arg(6)->Arg(8);

}  // namespace
}  // namespace quor

BENCHMARK_MAIN();
