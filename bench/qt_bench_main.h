// The main of the benchmarks that need a Qt application object, on the offscreen
// platform unless QT_QPA_PLATFORM names another.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

namespace bench {

// `App` is QGuiApplication for drawing alone, QApplication for widgets; `setUp` runs
// once the application object exists.
template <typename App>
int RunQtBenchmarks(int argc, char** argv, void (*setUp)() = nullptr) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  App app(argc, argv);
  if (setUp != nullptr) setUp();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
