// Trend chart speed: a full redraw of eight long series at 1920 × 1080, and the
// crosshair update of one mouse move.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <cmath>

#include "qt_bench_main.h"
#include "ui/chart/trend_wave.h"

namespace {

constexpr int kPoints = 32512;

// Eight series of kPoints noisy points; `span` points visible at once.
void Fill(quor::CTrendWave& widget, int span, bool stacked) {
  // The fixed 1920 × 1080 size sets the area every redraw covers. Redraw stays off while the
  // series are loaded, and turning it back on at the end lays out and draws once.
  widget.resize(1920, 1080);
  quor::ChartState& chart = widget.state();
  chart.SetRedraw(false);
  chart.SetSeriesLayout(8, kPoints);
  for (int s = 0; s < 8; ++s) {
    chart.SelectSeries(s);
    chart.SetSeriesPen(2, 0);
    chart.SetSeriesRange(s, -50, 150);
    for (int j = 0; j < kPoints; ++j) {
      // The base is 20 + 10·s, the sine swing is 15 and the term (j·7919 + s) % 13 adds 0..12 of
      // noise; for s = 7 the largest value is 90 + 15 + 12 = 117, inside the -50..150 range.
      const float value = 20 + 10 * s + 15 * std::sin(j * 0.01f + s) + ((j * 7919 + s) % 13);
      chart.SetPointValue(j, value);
    }
  }
  // Point times are one minute apart, starting at 1 600 000 000 seconds.
  for (int j = 0; j < kPoints; ++j) chart.SetPointTime(j, 1'600'000'000 + 60 * j);
  chart.SetXRange(0, kPoints - 1);
  chart.SetSpan(span);
  // Six x steps per visible span, using integer division: a span of 5000 gives 833.
  chart.SetXStep(static_cast<float>(span / 6));
  chart.SetAxisSeries(0, 0);
  chart.SetAxisSeries(1, 1);
  chart.SetStacked(stacked);
  chart.SetCursorIndex(span / 2);
  chart.SetRedraw(true);
}

// Arguments: visible span, stacked.
void BM_FullRedraw(benchmark::State& state) {
  quor::ChartState chartState;
  quor::CTrendWave chart(chartState);
  Fill(chart, static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    chart.state().SetRedraw(true);  // relayout and redraw the whole off-screen image
    benchmark::DoNotOptimize(chart.image().constBits());
  }
}
BENCHMARK(BM_FullRedraw)
    ->Args({kPoints, 0})
    ->Args({kPoints, 1})
    ->Args({5000, 0})
    ->Args({500, 0})
    ->Unit(benchmark::kMillisecond);

void BM_CrosshairMove(benchmark::State& state) {
  quor::ChartState chartState;
  quor::CTrendWave chart(chartState);
  Fill(chart, kPoints, state.range(0) != 0);
  int x = 300;
  for (auto _ : state) {
    // Alternating between 300 and 900 moves the crosshair on every event, so no iteration is a
    // no-op move to the same spot.
    x = x == 300 ? 900 : 300;
    const QPointF at(x, 500);
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &move);
  }
  // After the loop, an x of -1 is read as no crosshair at all.
  if (chart.crosshair().x() == -1) state.SkipWithError("no crosshair drawn");
}
BENCHMARK(BM_CrosshairMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks<QApplication>(argc, argv); }
