// The rectangle zoom of the trend chart: a rectangle dragged over the plot becomes the
// view (its points across the plot, its values up the strip), and the views before it
// come back one by one. Window-free: the widget only forwards the drag and the keys.
#pragma once

#include "chart/chart_layout.h"
#include "chart/chart_state.h"

namespace quor {

// A drag smaller than this many pixels either way is a click, not a zoom.
inline constexpr int kMinZoomDrag = 5;

// Zooms into the rectangle between two corners of a drag: the points under its width
// fill the plot, and the values under its height fill the strip of each visible series
// (overlaid), or of the series whose strip the drag started in (stacked; the others keep
// their ranges), widened to whole Y steps of 1, 2 or 5 times a power of ten, about as
// many as the series had; the X step as the X zoom choices set it. The view before is
// pushed. False, nothing changed, for a drag smaller than
// kMinZoomDrag inside the plot or without points.
bool ZoomToBox(ChartState& state, const ChartGeometry& geometry, int x1, int y1, int x2, int y2);

}  // namespace quor
