// Draws a chart state into any QPainter: the screen form (an image of the client area,
// as the widget shows it and quorctl plot writes it) and the print form (RenderTo, a
// rectangle of a page). Drawing reads the state and changes nothing in it.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <optional>

#include "chart/chart_layout.h"
#include "chart/chart_state.h"

namespace quor {

// The screen form in an image of the state's client size (made anew when its size
// differs): margins, frame (with the focus frame when `focused`), backgrounds, the
// shading of the stretches beyond limits, axes, limit lines, curves and the read-out row of the
// read-out index, clamped into the visible points. An empty client area leaves the image as it is.
void DrawChartImage(QImage& image, const ChartState& state, bool focused);

// The read-out row of one point alone, as mouse tracking draws it over the image;
// returns where it lies.
ReadoutRow DrawReadout(QPainter& painter, const ChartState& state, const ChartGeometry& geometry,
                       int point);

// The two rings around the plot rectangle: in the focus colour when focused, else in the
// frame and margin colours of the state's scheme.
void DrawFocusFrame(QPainter& painter, const ChartState& state, const ChartGeometry& geometry,
                    bool focused);

// RenderTo: the print form into `rect` with the given text font (the chart's own when
// absent): white margins and backgrounds, two frame rings, solid grid lines of width 2,
// curves of width 3 clipped per segment, no read-out row; the colours of the state's
// scheme otherwise, the shading in the white plot's tint.
void RenderTo(QPainter& painter, const ChartState& state, const QRect& rect,
              const std::optional<ChartFont>& font = std::nullopt);

}  // namespace quor
