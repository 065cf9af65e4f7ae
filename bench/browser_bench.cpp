// Data view core on full record files: filling, statistics, all row texts, text and
// workbook exports.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "browser/export_text.h"
#include "browser/export_workbook.h"
#include "browser/record_stats.h"
#include "browser/table_texts.h"
#include "model/device_types.h"
#include "model/sample_table.h"
#include "sim/record_generator.h"

namespace {

// A decoded full-capacity table of `type`, shown with all records.
struct FullTable {
  // Generates a set at the type's record capacity, decodes it into a new table and shows every
  // record, so later benchmarks start from decoded data; the table is held through a pointer to
  // const, so no benchmark can change its rows.
  explicit FullTable(quor::DeviceType type) {
    quor::GeneratorOptions options;
    options.type = type;
    options.records = quor::GetRecordCapacity(type);
    const quor::RecordSet set = quor::GenerateRecordSet(options);
    auto decoded = std::make_shared<quor::SampleTable>();
    quor::DecodeRecords(type, set, *decoded);
    table = decoded;
    view.showTable(table);
  }
  std::shared_ptr<const quor::SampleTable> table;
  quor::TableTexts view;
};

// Builds one FullTable per device type on first request and keeps it in a static array indexed by
// the type's value, so each type is generated and decoded once per process and shared by all
// benchmarks; the type must lie in 0..kLastDeviceType.
const FullTable& Table(quor::DeviceType type) {
  static std::unique_ptr<FullTable> tables[quor::kLastDeviceType + 1];
  if (!tables[type]) tables[type] = std::make_unique<FullTable>(type);
  return *tables[type];
}

// Uses TMPDIR when it is set, otherwise /tmp; for example, with TMPDIR unset, "browser_bench.txt"
// becomes "/tmp/browser_bench.txt".
std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/" + name;
}

// Times only showing an already decoded table again in a fresh TableTexts; generating and decoding
// happen outside the loop, inside Table.
void BM_ShowTable(benchmark::State& state) {
  const FullTable& full = Table(static_cast<quor::DeviceType>(state.range(0)));
  quor::TableTexts view;
  for (auto _ : state) view.showTable(full.table);
  state.counters["records"] = view.shownCount();
}
BENCHMARK(BM_ShowTable)->Arg(4)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// quorctl stats: every channel's statistics over the shown records (goal: under 10 ms
// for the 32512 records of type 4).
void BM_RecordStats(benchmark::State& state) {
  const FullTable& full = Table(static_cast<quor::DeviceType>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(quor::ComputeRecordStats(full.view));
  state.counters["records"] = full.view.shownCount();
}
BENCHMARK(BM_RecordStats)->Arg(4)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// Statistics and excursions of every channel of type 6 over 32512 records whose values
// swing across the limits every few hundred records (goal: under 5 ms).
void BM_RecordStatsAllChannels(benchmark::State& state) {
  // Built once: a copy of the type 6 table, so the shared one stays untouched, stretched to 32512
  // rows by repeating source rows (i % size). Temperature and humidity follow sin(i / 50), one
  // cycle about every 314 rows, so temperature runs from -5 to 55 and humidity from 10 to 90.
  static const quor::TableTexts view = [] {
    const FullTable& full = Table(6);
    auto table = std::make_shared<quor::SampleTable>(*full.table);
    table->rows.resize(32512);
    for (size_t i = 0; i < table->rows.size(); ++i) {
      const float swing = static_cast<float>(std::sin(static_cast<double>(i) / 50.0));
      table->rows[i] = full.table->rows[i % full.table->rows.size()];
      table->rows[i].values[quor::kPosTemperature] = 25 + 30 * swing;
      table->rows[i].values[quor::kPosHumidity] = 50 + 40 * swing;
    }
    quor::TableTexts texts;
    texts.showTable(table);
    return texts;
  }();
  size_t excursions = 0;
  for (auto _ : state) {
    const auto stats = quor::ComputeRecordStats(view);
    // Reset on each pass, so the counter reports the excursions of one computation rather than a
    // sum over iterations.
    excursions = 0;
    for (const auto& s : stats) excursions += s.excursions.size();
    benchmark::DoNotOptimize(stats);
  }
  state.counters["records"] = view.shownCount();
  state.counters["channels"] = static_cast<double>(view.displayChannels().size());
  state.counters["excursions"] = static_cast<double>(excursions);
}
BENCHMARK(BM_RecordStatsAllChannels)->Unit(benchmark::kMillisecond);

void BM_AllRowTexts(benchmark::State& state) {
  const quor::TableTexts& view = Table(static_cast<quor::DeviceType>(state.range(0))).view;
  for (auto _ : state) {
    // Summing the text lengths of every cell of every shown row uses each formatted string, so the
    // optimizer cannot drop the formatting.
    size_t bytes = 0;
    for (int row = 0; row < view.shownCount(); ++row) {
      for (const std::string& text : view.rowTexts(row)) bytes += text.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["records"] = view.shownCount();
}
BENCHMARK(BM_AllRowTexts)->Arg(4)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_ExportText(benchmark::State& state) {
  const quor::TableTexts& view = Table(4).view;
  // Only type 4 is exported; each iteration overwrites the same file, and the file is removed
  // after the loop.
  const std::string path = TempPath("browser_bench.txt");
  for (auto _ : state) {
    if (!quor::ExportText(path, view)) state.SkipWithError("text export failed");
  }
  std::remove(path.c_str());
  state.counters["records"] = view.shownCount();
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

// The workbook is written in constant-memory mode, one row at a time.
void BM_ExportWorkbook(benchmark::State& state) {
  const quor::TableTexts& view = Table(static_cast<quor::DeviceType>(state.range(0))).view;
  const std::string path = TempPath("browser_bench.xlsx");
  for (auto _ : state) {
    if (!quor::ExportWorkbook(path, view)) state.SkipWithError("workbook export failed");
  }
  std::remove(path.c_str());
  state.counters["records"] = view.shownCount();
}
BENCHMARK(BM_ExportWorkbook)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

// The Excel 97-2003 workbook: the BIFF8 stream and its compound document are built in
// memory, then written through a temporary file.
void BM_ExportXlsWorkbook(benchmark::State& state) {
  const quor::TableTexts& view = Table(static_cast<quor::DeviceType>(state.range(0))).view;
  const std::string path = TempPath("browser_bench.xls");
  for (auto _ : state) {
    if (!quor::ExportXlsWorkbook(path, view)) state.SkipWithError("xls workbook export failed");
  }
  std::remove(path.c_str());
  state.counters["records"] = view.shownCount();
}
BENCHMARK(BM_ExportXlsWorkbook)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
