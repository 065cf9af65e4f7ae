// Decoding speed of full record files, and of the repair pass at its worst.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "model/sample_table.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

// A record set of `type` at capacity with generated readings.
RecordSet FullSet(DeviceType type) {
  GeneratorOptions options;
  options.type = type;
  options.records = GetRecordCapacity(type);
  return GenerateRecordSet(options);
}

void BM_DecodeFullFile(benchmark::State& state) {
  const auto type = static_cast<DeviceType>(state.range(0));
  const RecordSet set = FullSet(type);
  SampleTable table;
  for (auto _ : state) {
    DecodeRecords(type, set, table);
    benchmark::DoNotOptimize(table.rows.data());
  }
  state.SetItemsProcessed(state.iterations() * table.recordCount());
  state.SetLabel(GetModelName(type) + " " + std::to_string(table.recordCount()) + " records");
}
BENCHMARK(BM_DecodeFullFile)->Arg(1)->Arg(2)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// Every record invalid (all bytes 0xFF): nothing qualifies, so each value looks for
// a candidate in both directions.
void BM_DecodeAllInvalid(benchmark::State& state) {
  const auto type = static_cast<DeviceType>(state.range(0));
  RecordSet set = FullSet(type);
  std::fill(set.bytes.begin() + RecordSet::kHeaderSize, set.bytes.end(), 0xFF);
  SampleTable table;
  for (auto _ : state) {
    DecodeRecords(type, set, table);
    benchmark::DoNotOptimize(table.rows.data());
  }
  state.SetItemsProcessed(state.iterations() * table.recordCount());
}
BENCHMARK(BM_DecodeAllInvalid)->Arg(1)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

// Invalid rows alternating with valid ones, or only the last row valid: every
// invalid value is repaired from a neighbour or from far ahead.
void BM_DecodeSparseValid(benchmark::State& state) {
  const auto type = static_cast<DeviceType>(state.range(0));
  const int every = static_cast<int>(state.range(1));
  RecordSet set = FullSet(type);
  const int size = GetRecordSize(type);
  const int count = GetRecordCapacity(type);
  for (int i = 0; i < count; ++i) {
    const bool valid = every > 0 ? i % every == 0 : i == count - 1;
    if (!valid) std::fill_n(set.records() + i * size, size, 0xFF);
  }
  SampleTable table;
  for (auto _ : state) {
    DecodeRecords(type, set, table);
    benchmark::DoNotOptimize(table.rows.data());
  }
  state.SetItemsProcessed(state.iterations() * table.recordCount());
}
BENCHMARK(BM_DecodeSparseValid)
    ->Args({1, 2})
    ->Args({4, 2})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond);

// The repair pass alone over 32512 rows of which none is valid.
void BM_RepairAllInvalid(benchmark::State& state) {
  SampleTable source;
  source.rows.assign(32512, SampleRow{});
  for (SampleRow& row : source.rows) row.values = {369.5f, 409.5f, 0, 0, 0, 0, 0};
  SampleTable table;
  for (auto _ : state) {
    state.PauseTiming();
    table = source;
    state.ResumeTiming();
    RepairOutOfRange(table, 1, table.recordCount());
    benchmark::DoNotOptimize(table.rows.data());
  }
}
BENCHMARK(BM_RepairAllInvalid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quor

BENCHMARK_MAIN();
