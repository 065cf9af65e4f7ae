// quorctl as whole processes: start, load and work, as a script that calls it pays.
// The counters are the child's user + system CPU time (cpu_ms) and wall time (wall_ms),
// medians per run, and its largest resident set (max_rss_kb).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/device_types.h"
#include "model/record_set.h"
#include "process_run.h"
#include "sim/record_generator.h"

namespace {

std::string TempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/" + name;
}

// A record file of `records` generated records of `type`, written once per process.
std::string RecordFile(quor::DeviceType type, int records) {
  const std::string path =
      TempPath("cli_bench_" + std::to_string(type) + "_" + std::to_string(records) + ".QuorRec");
  quor::GeneratorOptions options;
  options.type = type;
  options.records = records;
  quor::RecordSet set = quor::GenerateRecordSet(options);
  if (!quor::SaveRecordFile(path, set, type)) return {};
  return path;
}

// Runs quorctl with the words of `args` each iteration, "{file}" replaced by a record
// file of type 4 (capacity 32512) with `records` records and "{out}" by a temporary
// folder's path; the medians of the child's CPU and wall time per run and its largest
// resident set are the counters.
void RunQuorctl(benchmark::State& state, const std::vector<std::string>& args, int records,
                const std::function<void()>& beforeEach = {}) {
  const std::string file = records > 0 ? RecordFile(4, records) : std::string();
  std::string out = TempPath("cli_bench_XXXXXX");
  if ((records > 0 && file.empty()) || mkdtemp(out.data()) == nullptr) {
    state.SkipWithError("cannot write the record file");
    return;
  }
  std::vector<std::string> words = {QUORCTL_PATH};
  for (std::string word : args) {
    for (const auto& [name, value] : {std::pair{"{file}", file}, std::pair{"{out}", out}}) {
      const size_t at = word.find(name);
      if (at != std::string::npos) word.replace(at, std::strlen(name), value);
    }
    words.push_back(word);
  }
  std::vector<double> cpu, wall;
  double maxRss = 0;
  for (auto _ : state) {
    if (beforeEach) beforeEach();
    const bench::ProcessTimes used = bench::RunProcess(words);
    if (used.cpuMs < 0) {
      state.SkipWithError("quorctl failed");
      break;
    }
    cpu.push_back(used.cpuMs);
    wall.push_back(used.wallMs);
    maxRss = std::max(maxRss, used.maxRssKb);
  }
  if (!cpu.empty()) {
    state.counters["cpu_ms"] = bench::Median(cpu);
    state.counters["wall_ms"] = bench::Median(wall);
    state.counters["max_rss_kb"] = maxRss;
  }
  if (!file.empty()) unlink(file.c_str());
  std::filesystem::remove_all(out);
}

void BM_Version(benchmark::State& state) { RunQuorctl(state, {"--version"}, 0); }
BENCHMARK(BM_Version)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of a process start under the same load: /bin/true.
void BM_TrueProcess(benchmark::State& state) {
  std::vector<double> cpu;
  for (auto _ : state) cpu.push_back(bench::RunProcess({"/bin/true"}).cpuMs);
  if (!cpu.empty()) state.counters["cpu_ms"] = bench::Median(cpu);
}
BENCHMARK(BM_TrueProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: records.
void BM_Show(benchmark::State& state) {
  RunQuorctl(state, {"show", "{file}"}, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Show)->Arg(1000)->Arg(32512)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowJson(benchmark::State& state) {
  RunQuorctl(state, {"show", "--format", "json", "{file}"}, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ShowJson)->Arg(1000)->Arg(32512)->Unit(benchmark::kMillisecond)->UseRealTime();

// The workbook with the records' three columns (number, time, value) and the parameters.
void BM_ExportWorkbook(benchmark::State& state) {
  RunQuorctl(state, {"--quiet", "export", "{file}", "{out}/records.xlsx"}, 32512);
}
BENCHMARK(BM_ExportWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();

// The cache folder of the drawing helper's plain font copies: the benchmark's own.
std::string CacheHome() {
  static const std::string home = [] {
    const std::string folder = TempPath("cli_bench_cache");
    setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    return folder;
  }();
  return home;
}

// The printed pages as a PDF, by the drawing helper (296 pages), with the plain copies of
// the CJK faces kept from an earlier run (the first run makes them).
void BM_Report(benchmark::State& state) {
  CacheHome();
  const std::string warmFile = RecordFile(4, 100), warmPdf = TempPath("cli_bench_warm.pdf");
  bench::RunProcess({QUORCTL_PATH, "--quiet", "report", warmFile, warmPdf});
  unlink(warmFile.c_str());
  unlink(warmPdf.c_str());
  RunQuorctl(state, {"--quiet", "report", "{file}", "{out}/report.pdf"}, 32512);
}
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, each run the first: the copies are made and kept.
void BM_ReportFirstRun(benchmark::State& state) {
  const std::string home = CacheHome();
  RunQuorctl(state, {"--quiet", "report", "{file}", "{out}/report.pdf"}, 32512,
             [&] { std::filesystem::remove_all(home); });
}
BENCHMARK(BM_ReportFirstRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
