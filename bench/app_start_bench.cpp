// Start-up of the desktop program: the application object reads its settings, makes the
// main frame and shows it until its first paint; and the same with the largest record
// set named on the command line, until the data view has painted. The process start and
// Qt's own initialisation are not included (they happen once, before the loop).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "app/app_setup.h"
#include "app/main_frame.h"
#include "app/quor_a1_app.h"
#include "model/record_set.h"
#include "qt_bench_main.h"
#include "sim/record_generator.h"

namespace {

void StartAndPaint(benchmark::State& state, const quor::StartOptions& options) {
  QTemporaryDir folder;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
  for (auto _ : state) {
    quor::CQuorA1App app;
    app.InitInstance(folder.path(), options);
    benchmark::DoNotOptimize(app.mainFrame()->grab());
  }
}

void BM_StartToFirstFrame(benchmark::State& state) { StartAndPaint(state, {}); }
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_StartWithLargestFile(benchmark::State& state) {
  QTemporaryDir folder;
  quor::GeneratorOptions generated;
  generated.type = 4;
  generated.records = quor::GetRecordCapacity(generated.type);
  quor::StartOptions options;
  options.recordFile =
      QFile::encodeName(folder.filePath(QStringLiteral("largest.QuorRec"))).toStdString();
  quor::RecordSet set = quor::GenerateRecordSet(generated);
  if (!quor::SaveRecordFile(options.recordFile, set, generated.type).ok) {
    state.SkipWithError("the record file could not be written");
    return;
  }
  StartAndPaint(state, options);
}
BENCHMARK(BM_StartWithLargestFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtBenchmarks<QApplication>(argc, argv, quor::SetUpApplication);
}
