/*
 * Keeps a table's texts and the chart state fed from them. The chart gets the feed only in
 * loadChart, so showTable and query leave it untouched until that is called. hasRecordSet_ becomes
 * true on the first non-null table and is never cleared. arrangeChart and showChannels skip their
 * feed-dependent steps before that. Each zoom choice first clears the rectangle zoom's stack, then
 * applies a fixed step or a fit.
 */
#include "chart/data_view_model.h"

#include <utility>

#include "chart/data_view_chart.h"

namespace quor {

DataViewModel::DataViewModel() { SetUpDataViewChart(chart_); }

void DataViewModel::showTable(std::shared_ptr<const SampleTable> table,
                              const std::string& recordPath) {
  // A null table leaves the path, the flag and the texts as they were.
  if (table == nullptr) return;
  hasRecordSet_ = true;
  recordPath_ = recordPath;
  texts_.showTable(std::move(table));
}

QueryResult DataViewModel::query(const struct Query& query, int64_t now) {
  return texts_.query(query, now);
}

void DataViewModel::loadChart(bool listsShown) {
  LoadChartFeed(chart_, texts_.chart(), listsShown ? 10 : 5);
}

void DataViewModel::arrangeChart(bool stacked, int yDivisions) {
  // This bracket also covers ApplyYScales, which has none of its own; the stacking change applies
  // even without a record set.
  chart_.SetRedraw(false);
  chart_.SetStacked(stacked);
  if (hasRecordSet_) ApplyYScales(chart_, texts_.chart(), yDivisions);
  chart_.SetRedraw(true);
}

void DataViewModel::zoomX(int choice) {
  if (texts_.shownCount() == 0) return;
  // Clears before either branch, so even a choice that returns early drops the saved rectangle
  // views.
  chart_.clearZooms();
  if (choice == kFitAllZoom)
    ShowWholeRange(chart_);
  else
    ApplyXZoom(chart_, texts_.chart(), choice);
}

void DataViewModel::zoomY(int choice) {
  if (texts_.shownCount() == 0) return;
  chart_.clearZooms();
  if (choice == kFitValuesZoom)
    FitYToShownValues(chart_);
  else
    ApplyYZoom(chart_, texts_.chart(), choice);
}

void DataViewModel::moveCursor(int row) {
  // A negative row leaves the cursor where it is.
  if (texts_.shownCount() > 0 && row >= 0) chart_.SetCursorIndex(row);
}

void DataViewModel::setLightChart(bool light) {
  ApplyChartScheme(chart_, light ? ChartScheme::Light : ChartScheme::Dark);
}

void DataViewModel::showChannels(const std::array<bool, 8>& checks) {
  if (hasRecordSet_) ApplyChannelVisibility(chart_, texts_.displayChannels(), checks);
}

}  // namespace quor
