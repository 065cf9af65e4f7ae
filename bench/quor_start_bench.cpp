// quor as a whole process, from its start to its first frame painted and handed to the
// window system, beside the least Qt Widgets programs doing the same, built as quor is:
// a blank window (minimal_qt_window) and a window of one Chinese label
// (minimal_qt_label), whose frame opens a CJK font as quor's does. Each iteration starts
// all three, one after the other, so the ratios are taken under the same load. A Qt generic plugin
// loaded into both (first_frame_exit) ends each process right after its first frame. The platform
// is QT_QPA_PLATFORM's (xcb with DISPLAY set, e.g. under Xvfb), offscreen when neither is set.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process_run.h"

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
  // A settings folder of the benchmark's own: the starts after the first read what the
  // first one saved, as a user's do.
  std::string config = (std::filesystem::temp_directory_path() / "quor_start_XXXXXX").string();
  if (mkdtemp(config.data()) == nullptr) {
    state.SkipWithError("cannot make a settings folder");
    return;
  }
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("QT_PLUGIN_PATH", FIRST_FRAME_PLUGIN_DIR, 1);
  setenv("QT_QPA_GENERIC_PLUGINS", "firstframeexit", 1);
  if (getenv("QT_QPA_PLATFORM") == nullptr && getenv("DISPLAY") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

  std::vector<double> quorCpu, quorWall, peerCpu, peerWall, labelCpu, labelWall;
  for (auto _ : state) {
    const bench::ProcessTimes peer = bench::RunProcess({MINIMAL_QT_PATH});
    const bench::ProcessTimes label = bench::RunProcess({MINIMAL_QT_LABEL_PATH});
    const bench::ProcessTimes quor = bench::RunProcess({QUOR_PATH});
    if (peer.cpuMs < 0 || label.cpuMs < 0 || quor.cpuMs < 0) {
      state.SkipWithError("a program failed to start or did not end at its first frame");
      break;
    }
    peerCpu.push_back(peer.cpuMs);
    peerWall.push_back(peer.wallMs);
    labelCpu.push_back(label.cpuMs);
    labelWall.push_back(label.wallMs);
    quorCpu.push_back(quor.cpuMs);
    quorWall.push_back(quor.wallMs);
  }
  std::filesystem::remove_all(config);
  if (quorCpu.empty()) return;
  state.counters["quor_cpu_ms"] = bench::Median(quorCpu);
  state.counters["quor_wall_ms"] = bench::Median(quorWall);
  state.counters["qt_cpu_ms"] = bench::Median(peerCpu);
  state.counters["qt_wall_ms"] = bench::Median(peerWall);
  state.counters["label_cpu_ms"] = bench::Median(labelCpu);
  state.counters["label_wall_ms"] = bench::Median(labelWall);
  state.counters["cpu_ratio"] = bench::Median(quorCpu) / bench::Median(peerCpu);
  state.counters["wall_ratio"] = bench::Median(quorWall) / bench::Median(peerWall);
  state.counters["label_cpu_ratio"] = bench::Median(quorCpu) / bench::Median(labelCpu);
  state.counters["label_wall_ratio"] = bench::Median(quorWall) / bench::Median(labelWall);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

}  // namespace

BENCHMARK_MAIN();
