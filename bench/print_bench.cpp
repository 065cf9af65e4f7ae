// Printing speed: the report of a full 32512-record file written as an A4 PDF, with its
// page count, the chart page alone and the summary pages alone.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <memory>

#include "browser/table_texts.h"
#include "chart/chart_state.h"
#include "chart/data_view_chart.h"
#include "model/device_types.h"
#include "model/sample_table.h"
#include "print/print_list_trend.h"
#include "print/report_pdf.h"
#include "qt_bench_main.h"
#include "sim/record_generator.h"

namespace {

constexpr quor::DeviceType kType = 4;  // 32512 records at capacity

struct FullRecordSet {
  FullRecordSet() {
    quor::GeneratorOptions options;
    options.type = kType;
    options.records = quor::GetRecordCapacity(kType);
    const quor::RecordSet set = quor::GenerateRecordSet(options);
    auto table = std::make_shared<quor::SampleTable>();
    quor::DecodeRecords(kType, set, *table);
    texts.showTable(table);
    quor::SetUpDataViewChart(chart);
    quor::LoadChartFeed(chart, texts.chart(), 10);
  }
  quor::TableTexts texts;
  quor::ChartState chart;
};

void WritePdf(benchmark::State& state, quor::PrintChoice choice,
              quor::SummaryChoice summary = quor::SummaryChoice::None) {
  static FullRecordSet records;
  quor::CPrintListTrend printer(records.texts, records.chart);
  printer.setChoice(choice);
  printer.setSummary(summary);
  int pages = 0;
  qint64 bytes = 0;
  for (auto _ : state) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    pages = quor::WritePdf(printer, buffer, {}, 1'700'000'000, "bench.QuorRec");
    bytes = pdf.size();
  }
  if (pages <= 0) state.SkipWithError("no pages written");
  state.counters["records"] = records.texts.shownCount();
  state.counters["pages"] = pages;
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ReportPdf(benchmark::State& state) { WritePdf(state, quor::PrintChoice::Report); }
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

void BM_ChartPdf(benchmark::State& state) { WritePdf(state, quor::PrintChoice::Chart); }
BENCHMARK(BM_ChartPdf)->Unit(benchmark::kMillisecond);

// The summary of the whole recording: statistics, excursions, verdict and chart (the
// made-up file name has no SHA-256 to compute).
void BM_SummaryPdf(benchmark::State& state) {
  WritePdf(state, quor::PrintChoice::Report, quor::SummaryChoice::Only);
}
BENCHMARK(BM_SummaryPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks<QGuiApplication>(argc, argv); }
