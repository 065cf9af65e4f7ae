// The library window's speed over a SQLite library of 10 000 entries: opening it until it
// has painted (the library's list, the entry model, the first rows' texts), and sorting
// all its entries by a column.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTableView>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "library/library_location.h"
#include "library/record_library.h"
#include "model/param_block.h"
#include "model/record_set.h"
#include "qt_bench_main.h"
#include "sim/record_generator.h"
#include "ui/library/library_window.h"

namespace quor {
namespace {

constexpr int kEntries = 10000;

// A library of 10 000 entries of a few records each, of 100 loggers, in a temporary
// folder removed at exit.
class BenchLibrary {
 public:
  // Adds 10 000 three-record type 4 recordings, one hour apart from 1 600 000 000 and seeded by
  // their index. Instrument numbers cycle QL0..QL99, so each logger has 100 entries. If
  // OpenLibrary fails, nothing is added and error_ keeps the reason.
  BenchLibrary() {
    char pattern[] = "/tmp/quor_library_window_bench_XXXXXX";
    folder_ = mkdtemp(pattern);
    library_ = OpenLibrary(folder_ + "/library.sqlite", error_);
    for (int i = 0; library_ && i < kEntries; ++i) {
      GeneratorOptions options;
      options.type = 4;
      options.records = 3;
      options.startTime = 1'600'000'000 + static_cast<uint32_t>(i) * 3600;
      options.seed = static_cast<uint32_t>(i);
      RecordSet set = GenerateRecordSet(options);
      ParamBlock params = set.params();
      params.setInstrumentNumber("QL" + std::to_string(i % 100));
      set.setParams(params);
      set.setMagic(GetFileMagic(4));
      // Keeps the header and only three records of 2 bytes each, so each entry is small.
      const std::vector<uint8_t> bytes(set.bytes.begin(),
                                       set.bytes.begin() + RecordSet::kHeaderSize + 3 * 2);
      Recording recording;
      std::string reason;
      DescribeRecording(bytes, {}, recording, reason);
      library_->add(recording);
    }
  }
  // The library is closed before its folder is removed, so its file is not in use during removal.
  ~BenchLibrary() {
    library_.reset();
    std::filesystem::remove_all(folder_);
  }
  RecordLibrary* library() { return library_.get(); }
  const std::string& error() const { return error_; }

 private:
  std::string folder_;
  std::string error_;
  std::unique_ptr<RecordLibrary> library_;
};

// A function-local static: built on the first benchmark that asks for it, shared by both
// benchmarks and destroyed at exit.
BenchLibrary& Shared() {
  static BenchLibrary library;
  return library;
}

// The callbacks do nothing. The fixed size makes each grab paint the same area.
std::unique_ptr<LibraryWindow> OpenWindow(RecordLibrary& library) {
  auto window = std::make_unique<LibraryWindow>(
      library, [](int64_t) {}, [](const std::string&) {});
  window->resize(980, 520);
  return window;
}

void BM_OpenWindowAndPaint(benchmark::State& state) {
  RecordLibrary* library = Shared().library();
  if (!library) return state.SkipWithError(Shared().error().c_str());
  size_t shown = 0;
  for (auto _ : state) {
    std::unique_ptr<LibraryWindow> window = OpenWindow(*library);
    benchmark::DoNotOptimize(window->grab());
    // Counts the entries the window ended up showing, for the entries counter.
    shown = window->shownIds().size();
  }
  state.counters["entries"] = static_cast<double>(shown);
}
BENCHMARK(BM_OpenWindowAndPaint)->Unit(benchmark::kMillisecond);

void BM_SortByInstrumentNumberAndPaint(benchmark::State& state) {
  RecordLibrary* library = Shared().library();
  if (!library) return state.SkipWithError(Shared().error().c_str());
  // The window is opened once, outside the loop, so only sorting and repainting are timed.
  std::unique_ptr<LibraryWindow> window = OpenWindow(*library);
  auto* table = window->findChild<QTableView*>(QStringLiteral("entryList"));
  Qt::SortOrder order = Qt::AscendingOrder;
  for (auto _ : state) {
    // Each iteration asks for the opposite order of the last one, so every pass reorders all 10
    // 000 rows.
    order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    table->sortByColumn(1, order);  // the instrument number: a text
    benchmark::DoNotOptimize(window->grab());
  }
}
BENCHMARK(BM_SortByInstrumentNumberAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quor

int main(int argc, char** argv) { return bench::RunQtBenchmarks<QApplication>(argc, argv); }
