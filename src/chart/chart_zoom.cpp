#include "chart/chart_zoom.h"

#include <algorithm>
#include <cmath>

namespace quor {
namespace {

// The value of a series at row y of its strip.
double ValueAt(const TrendSeries& s, const Box& strip, int y) {
  return s.min + ((strip.bottom - 1) - y) / YScale(s, strip);
}

// The smallest of 1, 2, 5 times a power of ten not below `step`: axis labels of its
// multiples stay short.
double NiceStep(double step) {
  const double power = std::pow(10.0, std::floor(std::log10(step)));
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= step * (1 - 1e-9)) return factor * power;
  }
  return 10 * power;
}

// The range of `s` that shows rows top..bottom - 1 of its strip over the whole strip,
// widened to whole steps of a nice step of about as many divisions as it had.
void ZoomSeries(const TrendSeries& s, const Box& strip, int top, int bottom, float& min, float& max,
                float& step) {
  const double low = ValueAt(s, strip, bottom - 1);
  const double high = ValueAt(s, strip, top);
  if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) return;
  const double divisions =
      std::clamp(std::round((static_cast<double>(s.max) - s.min) / s.step), 1.0, 50.0);
  const double nice = NiceStep((high - low) / divisions);
  min = static_cast<float>(std::floor(low / nice) * nice);
  max = static_cast<float>(std::ceil(high / nice) * nice);
  step = static_cast<float>(nice);
}

}  // namespace

bool ZoomToBox(ChartState& state, const ChartGeometry& geometry, int x1, int y1, int x2, int y2) {
  if (state.pointCount() == 0 || state.visibleCount() == 0) return false;
  const Box& plot = geometry.plot;
  // The series whose strip the drag starts in; the drag is kept inside that strip.
  int stackedSeries = -1;
  Box area{plot.left, plot.top, plot.right, plot.top + geometry.plotHeight};
  if (state.stacked()) {
    for (int i = 0; i < state.seriesCount() && stackedSeries < 0; ++i) {
      if (state.series(i).visible && geometry.strips[i].contains(x1, y1)) stackedSeries = i;
    }
    if (stackedSeries < 0) return false;
    area = geometry.strips[stackedSeries];
  }
  const Box box{std::max(std::min(x1, x2), area.left), std::max(std::min(y1, y2), area.top),
                std::min(std::max(x1, x2), area.right), std::min(std::max(y1, y2), area.bottom)};
  if (box.width() < kMinZoomDrag || box.height() < kMinZoomDrag) return false;
  const double xScale = XScale(state, geometry);
  if (!(xScale > 0)) return false;

  ChartView view = state.view();
  const double from = state.position() + (box.left - plot.left) / xScale;
  const double to = state.position() + (box.right - 1 - plot.left) / xScale;
  view.position = static_cast<int>(std::floor(from));
  view.span = std::max(1, static_cast<int>(std::lround(to - from)));
  view.xStep = static_cast<float>(std::max(1, Trunc(view.span / 6.0 + 0.5)));
  for (int i = 0; i < state.seriesCount(); ++i) {
    const TrendSeries& s = state.series(i);
    if (!s.visible || (stackedSeries >= 0 && i != stackedSeries)) continue;
    ZoomSeries(s, geometry.strips[i], box.top, box.bottom, view.min[i], view.max[i], view.step[i]);
  }
  state.pushZoom();
  state.showView(view);
  return true;
}

}  // namespace quor
