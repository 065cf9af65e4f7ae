// Live panel speed: one redraw of the logger's display from a live reading, for the
// panel of one, two, three and six rows, and with the texts made from the block.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "model/live_block.h"
#include "qt_bench_main.h"
#include "ui/instrument/live_panel.h"
#include "ui/instrument/test_ctrl.h"

namespace {

quor::LiveBlock Reading() {
  using namespace quor;
  LiveBlock b;
  b.setU32(live::kClock, 1'800'000'000);
  b.setU16(live::kCount, 1234);
  b.setU16(live::kTemperature, 710);
  b.setU16(live::kLowLimit, 300);
  b.setU16(live::kHighLimit, 700);
  b.setU16(live::kHumidity, 456);
  b.setU16(live::kLowHumLimit, 200);
  b.setU16(live::kHighHumLimit, 800);
  b.setU8(live::kUnitByte, 0x70);
  b.setU16(live::kGas, 10132);
  b.setU16(live::kDiffPressure, 1235);
  b.setU16(live::kWord27, 655);
  b.setU16(live::kWord29, static_cast<uint16_t>(-25));
  return b;
}

quor::CTestCtrl& Ctrl() {
  static quor::CTestCtrl ctrl;
  return ctrl;
}

void BM_Redraw(benchmark::State& state) {
  const auto type = static_cast<quor::DeviceType>(state.range(0));
  const quor::LiveTexts texts = quor::FormatLiveTexts(Reading(), type);
  quor::LivePanel panel;
  panel.Draw(texts, type, {true, true}, Ctrl().fonts());  // glyph caches warm
  for (auto _ : state) {
    panel.Draw(texts, type, {true, true}, Ctrl().fonts());
    benchmark::DoNotOptimize(panel.surface().constBits());
  }
}
BENCHMARK(BM_Redraw)->Arg(4)->Arg(1)->Arg(8)->Arg(6)->Unit(benchmark::kMicrosecond);

// A refresh as the view runs it: the texts from the block, then the drawing.
void BM_RefreshFromBlock(benchmark::State& state) {
  const quor::LiveBlock block = Reading();
  quor::LivePanel panel;
  panel.Draw(quor::FormatLiveTexts(block, 6), 6, {true, true}, Ctrl().fonts());
  for (auto _ : state) {
    panel.Draw(quor::FormatLiveTexts(block, 6), 6, {true, true}, Ctrl().fonts());
    benchmark::DoNotOptimize(panel.surface().constBits());
  }
}
BENCHMARK(BM_RefreshFromBlock)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks<QGuiApplication>(argc, argv); }
