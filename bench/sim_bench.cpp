// Device-side cost of single reports of the simulated logger that a download does not
// exercise: the live readings (report 5), polled all the time, and the current
// parameters (report 6). Full downloads are timed in download_bench.cpp.
#include <benchmark/benchmark.h>

#include "link/hid/clock.h"
#include "sim/sim_logger.h"

namespace quor {
namespace {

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
BENCHMARK(BM_SimReport)->ArgName("report")->Arg(5)->Arg(6);

}  // namespace
}  // namespace quor

BENCHMARK_MAIN();
