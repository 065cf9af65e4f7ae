// The record library's speed on both stores: adding a full recording of 32512 records,
// listing and filtering 10 000 entries, and one logger's samples across 100 recordings
// (about 3.2 million records). The PostgreSQL half runs on a throwaway server, as the
// tests do.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "library/library_location.h"
#include "library/pg_server.h"
#include "library/record_library.h"
#include "model/param_block.h"
#include "model/record_set.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

constexpr int kFullRecords = 32512;  // a type 4 logger's capacity

// The bytes of a made-up recording of type 4.
std::vector<uint8_t> RecordingBytes(int records, uint32_t start, uint32_t seed,
                                    const std::string& number) {
  GeneratorOptions options;
  options.type = 4;
  options.records = records;
  options.startTime = start;
  options.intervalSeconds = 60;
  options.seed = seed;
  RecordSet set = GenerateRecordSet(options);
  ParamBlock params = set.params();
  params.setInstrumentNumber(number);
  set.setParams(params);
  set.setMagic(GetFileMagic(4));
  const size_t size = RecordSet::kHeaderSize + static_cast<size_t>(records) * 2;
  return {set.bytes.begin(), set.bytes.begin() + static_cast<std::ptrdiff_t>(size)};
}

// A library of one store in a fresh place: a SQLite file in a temporary folder or a
// database of the shared server.
class Place {
 public:
  Place(bool postgres, const std::string& name) {
    if (postgres) {
      test::PgServer& server = test::SharedPgServer();
      if (!server.ok()) {
        error_ = server.error();
        return;
      }
      location_ = server.uri(name);
    } else {
      char pattern[] = "/tmp/quor_library_bench_XXXXXX";
      folder_ = mkdtemp(pattern);
      location_ = folder_ + "/library.sqlite";
    }
    library_ = OpenLibrary(location_, error_);
  }
  ~Place() {
    library_.reset();
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  RecordLibrary* library() { return library_.get(); }
  const std::string& error() const { return error_; }
  // Bytes the SQLite file takes (0 for PostgreSQL).
  uintmax_t fileSize() const {
    std::error_code ignored;
    uintmax_t size = 0;
    for (const char* suffix : {"", "-wal"}) {
      const uintmax_t part = fs::file_size(location_ + suffix, ignored);
      if (!ignored) size += part;
    }
    return folder_.empty() ? 0 : size;
  }

 private:
  std::string folder_;
  std::string location_;
  std::string error_;
  std::unique_ptr<RecordLibrary> library_;
};

void Add(RecordLibrary& library, const std::vector<uint8_t>& bytes) {
  Recording recording;
  std::string reason;
  DescribeRecording(bytes, {}, recording, reason);
  library.add(recording);
}

// Reading, describing and adding one full recording; each round's bytes differ in their
// save time, so that each is a new entry.
void BM_AddFullRecording(benchmark::State& state) {
  const bool postgres = state.range(0) != 0;
  Place place(postgres, "bench_add");
  if (!place.library()) return state.SkipWithError(place.error().c_str());
  std::vector<uint8_t> bytes = RecordingBytes(kFullRecords, 1'600'000'000, 1, "QB0001");
  uint32_t round = 0;
  for (auto _ : state) {
    ++round;
    std::memcpy(bytes.data() + RecordSet::kSaveTimeOffset, &round, sizeof round);
    Add(*place.library(), bytes);
  }
}
BENCHMARK(BM_AddFullRecording)->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 10 000 entries of a few records each, of 100 loggers; the list of all of them and of one
// logger's, and a text search.
void BM_ListEntries(benchmark::State& state) {
  const bool postgres = state.range(0) != 0;
  static std::unique_ptr<Place> places[2];
  std::unique_ptr<Place>& place = places[postgres];
  if (!place) {
    place = std::make_unique<Place>(postgres, "bench_list");
    for (int i = 0; place->library() && i < 10000; ++i) {
      Add(*place->library(), RecordingBytes(3, 1'600'000'000 + i * 3600, static_cast<uint32_t>(i),
                                            "QL" + std::to_string(i % 100)));
    }
  }
  if (!place->library()) return state.SkipWithError(place->error().c_str());
  EntryFilter filter;
  if (state.range(1) == 1) filter.instrumentNumber = "QL42";
  if (state.range(1) == 2) filter.text = "ql4";
  std::vector<EntryInfo> entries;
  std::string error;
  for (auto _ : state) {
    place->library()->list(filter, entries, error);
    benchmark::DoNotOptimize(entries.data());
  }
  state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_ListEntries)
    ->ArgNames({"postgres", "filter"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// One logger's records across 100 full recordings in a row, about 3.2 million records.
void BM_SamplesAcrossRecordings(benchmark::State& state) {
  const bool postgres = state.range(0) != 0;
  Place place(postgres, "bench_samples");
  if (!place.library()) return state.SkipWithError(place.error().c_str());
  uintmax_t fileBytes = 0;
  for (int i = 0; i < 100; ++i) {
    const std::vector<uint8_t> bytes =
        RecordingBytes(kFullRecords, 1'600'000'000 + static_cast<uint32_t>(i) * kFullRecords * 60,
                       static_cast<uint32_t>(i), "QS0001");
    fileBytes += bytes.size();
    Add(*place.library(), bytes);
  }
  SampleQuery query;
  query.instrumentNumber = "QS0001";
  int64_t count = 0;
  std::string error;
  for (auto _ : state) {
    count = 0;
    place.library()->samples(
        query, [&count](const LoggerSample&) { ++count; }, error);
  }
  state.counters["records"] = static_cast<double>(count);
  if (!postgres) {
    state.counters["library_per_file_byte"] =
        static_cast<double>(place.fileSize()) / static_cast<double>(fileBytes);
  }
}
BENCHMARK(BM_SamplesAcrossRecordings)
    ->ArgName("postgres")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace quor

BENCHMARK_MAIN();
