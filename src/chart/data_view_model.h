// DataViewModel: what the data view shows, without its widgets: the table texts of the
// shown record set, the record file's path and the trend chart's state fed from the
// texts. The data view's widgets show it and forward the user's choices to it; printing
// reads it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "browser/table_texts.h"
#include "chart/chart_state.h"

namespace quor {

class DataViewModel {
 public:
  // An empty view: no record set, the chart set up for its first display.
  DataViewModel();

  TableTexts& texts() { return texts_; }
  const TableTexts& texts() const { return texts_; }
  ChartState& chart() { return chart_; }
  const ChartState& chart() const { return chart_; }
  bool hasRecordSet() const { return hasRecordSet_; }
  const std::string& recordPath() const { return recordPath_; }

  // Every record of `table`, read from the record file `recordPath`; the chart is loaded
  // by loadChart. A null table is ignored.
  void showTable(std::shared_ptr<const SampleTable> table, const std::string& recordPath);
  // The form's query at `now` (seconds since 1970); the chart is loaded by loadChart.
  QueryResult query(const struct Query& query, int64_t now);
  // The chart from the last fill, with 10 Y divisions beside the lists, 5 without them.
  void loadChart(bool listsShown);
  // Overlaid or stacked curves and the Y scales' divisions of the panes' layout.
  void arrangeChart(bool stacked, int yDivisions);
  // The X and Y zoom choices and the cursor act only while records are shown. After the
  // fixed steps, X choice 7 "适合全部" shows the whole range on one screen and Y choice
  // 7 "适合数据" fits the axes to the shown values. A choice forgets the views of the
  // rectangle zoom.
  static constexpr int kFitAllZoom = 7;
  static constexpr int kFitValuesZoom = 7;
  void zoomX(int choice);
  void zoomY(int choice);
  void moveCursor(int row);
  // The "白底" setting: the chart's white plot with its colours, or the black one.
  void setLightChart(bool light);
  bool lightChart() const { return chart_.scheme() == ChartScheme::Light; }
  // checks[k] shows or hides the curve of texts().displayChannels()[k].
  void showChannels(const std::array<bool, 8>& checks);

 private:
  TableTexts texts_;
  ChartState chart_;
  std::string recordPath_;
  bool hasRecordSet_ = false;
};

}  // namespace quor
