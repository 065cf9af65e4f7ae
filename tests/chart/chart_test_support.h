// Shared helpers of the chart tests: a 600 × 400 chart and pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <functional>

#include "ui/chart/trend_wave.h"

namespace quor::test {

inline uint32_t Rgb(QRgb c) { return c & 0xFFFFFFu; }

// The chart is 600 × 400, so after the first drawing its margins are 42, 26, 42, 18
// and PlotRect is (43, 27)-(557, 381).
class ChartFixture : public testing::Test {
 protected:
  static constexpr int kLeft = 43, kTop = 27, kRight = 557, kBottom = 381;

  void SetUp() override { chart.resize(600, 400); }

  // `series` series of `points` points, values from `value`, times a minute apart.
  void Load(int series, int points, const std::function<float(int, int)>& value) {
    state.SetRedraw(false);
    state.SetSeriesLayout(series, points);
    for (int s = 0; s < series; ++s) {
      state.SelectSeries(s);
      for (int j = 0; j < points; ++j) state.SetPointValue(j, value(s, j));
    }
    for (int j = 0; j < points; ++j) state.SetPointTime(j, 1'600'000'000 + 60 * j);
    state.SetRedraw(true);
  }

  uint32_t Pixel(int x, int y) const { return Rgb(chart.image().pixel(x, y)); }

  // Whether any pixel of the box (exclusive right and bottom) has a colour for which
  // `pred` holds.
  bool AnyPixel(const Box& b, const std::function<bool(uint32_t)>& pred) const {
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x)
        if (pred(Pixel(x, y))) return true;
    return false;
  }

  void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton) {
    QMouseEvent event(type, QPointF(pos), QPointF(pos), button,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &event);
  }

  // Where the read-out row of a point lies, measured in the chart font.
  ReadoutRow Readout(int point) const {
    const QFontMetrics metrics(state.font());
    return LayoutReadout(state, chart.layout(), point, [&metrics](const QString& text) {
      return metrics.horizontalAdvance(text);
    });
  }

  CTrendWave chart;
  ChartState& state = chart.state();
};

}  // namespace quor::test
