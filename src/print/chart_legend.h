// The legend printed under a chart: a sample line in its colour and the name of each
// visible series, and a sample of each limit line it draws with its level.
#pragma once

#include <QPainter>
#include <QRect>
#include <QString>
#include <vector>

#include "chart/chart_state.h"

namespace quor {

// Height the legend of `state` takes in a row of `width` units with text cells `ch`
// high; 0 for no entries.
int ChartLegendHeight(const ChartState& state, int width, int ch);

// The texts of the legend's entries.
std::vector<QString> ChartLegendTexts(const ChartState& state);

// Draws the legend into `box` with the painter's font, whose cells are `ch` high.
void DrawChartLegend(QPainter& painter, const ChartState& state, const QRect& box, int ch);

}  // namespace quor
