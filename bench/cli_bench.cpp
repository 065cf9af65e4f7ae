// quorctl as whole processes: start, load and work, as a script that calls it pays.
// The counter cpu_ms is the child's user + system CPU time per run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/device_types.h"
#include "model/record_set.h"
#include "sim/record_generator.h"

extern char** environ;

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

// Runs quorctl with `args`, its output to /dev/null; the child's CPU seconds, or -1.
double RunQuorctl(const std::vector<std::string>& args) {
  std::vector<std::string> words = {QUORCTL_PATH};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, QUORCTL_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// quorctl show of a type 4 file (2-byte records, capacity 32512) with range(0) records.
void BM_ShowProcess(benchmark::State& state) {
  const std::string file = RecordFile(4, static_cast<int>(state.range(0)));
  if (file.empty()) {
    state.SkipWithError("cannot write the record file");
    return;
  }
  double cpu = 0;
  for (auto _ : state) {
    const double used = RunQuorctl({"show", file});
    if (used < 0) {
      state.SkipWithError("quorctl show failed");
      break;
    }
    cpu += used;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
  unlink(file.c_str());
}
BENCHMARK(BM_ShowProcess)->Arg(1000)->Arg(32512)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
