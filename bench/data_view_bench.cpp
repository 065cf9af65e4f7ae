// Data view speed: showing the largest record set (list model, parameter list, chart
// load) until the view has painted, and scrolling the data list by a page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileDialog>
#include <QScrollBar>
#include <QTableView>

#include "qt_bench_main.h"
#include "sim/record_generator.h"
#include "ui/data_view/data_view.h"

namespace {

// No dialogs or messages happen here.
class QuietUi : public quor::DataViewUi {
 public:
  std::optional<QString> runSaveDialog(QFileDialog&) override { return std::nullopt; }
  void ShowInfo(QWidget*, const QString&) override {}
  void ShowWarning(QWidget*, const QString&, const QString&) override {}
};

// The largest record set: type 4 at its capacity of 32512 records.
std::shared_ptr<const quor::SampleTable> LargestTable() {
  static const auto table = [] {
    quor::GeneratorOptions options;
    options.type = 4;
    options.records = quor::GetRecordCapacity(options.type);
    auto decoded = std::make_shared<quor::SampleTable>();
    quor::DecodeRecords(options.type, quor::GenerateRecordSet(options), *decoded);
    return std::shared_ptr<const quor::SampleTable>(decoded);
  }();
  return table;
}

void BM_ShowLargestTableAndPaint(benchmark::State& state) {
  QuietUi ui;
  quor::CDataView view(ui, {});
  view.resize(1000, 600);
  for (auto _ : state) {
    view.ShowRecordTable(LargestTable(), "/tmp/largest.QuorRec");
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK(BM_ShowLargestTableAndPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollListPage(benchmark::State& state) {
  QuietUi ui;
  quor::CDataView view(ui, {});
  view.resize(1000, 600);
  view.ShowRecordTable(LargestTable(), "/tmp/largest.QuorRec");
  QTableView* list = view.dataList();
  QScrollBar* bar = list->verticalScrollBar();
  bar->setValue(0);
  for (auto _ : state) {
    if (bar->value() >= bar->maximum()) bar->setValue(0);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    benchmark::DoNotOptimize(list->viewport()->grab());
  }
}
BENCHMARK(BM_ScrollListPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks<QApplication>(argc, argv); }
