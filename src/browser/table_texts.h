// Window-free core of the data view: what its lists, summary and chart show for a
// SampleTable and a time range. The Qt data view, printing and export read this.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/device_types.h"
#include "model/param_block.h"
#include "model/sample_table.h"

namespace quor {

// Bounds in seconds since 1970, both inclusive; -1 is an open bound.
struct TimeRange {
  int32_t from = -1;
  int32_t to = -1;
};

// The query form of the data view.
enum class QueryKind { All, Days, Months, Dates };
struct Query {
  QueryKind kind = QueryKind::All;
  int days = 1;          // 1..300 in the form
  int months = 1;        // 1..30 in the form
  int64_t fromDate = 0;  // any moment of the first local day (Dates)
  int64_t toDate = 0;    // any moment of the last local day (Dates)
};
struct QueryResult {
  TimeRange range;
  std::string condition;  // "所有", "当前日期[%s],向前%d天", ...
  int64_t from = 0;       // what the date pickers show afterwards
  int64_t to = 0;
};
QueryResult RunQuery(const Query& query, int64_t now);

// ChannelGroup: the type's live row count (6 for type 6, 3 for 5/8/11, 2 for 1/2/3, else
// 1), 0 for no type.
int ChannelGroup(DeviceType type);

// One column of the data list.
struct ListColumn {
  int logical;         // 0 "记录", 1 "时间", c + 2 display channel c
  std::string header;  // e.g. "温度(℃)"; the short "温度" while the table has no records
  int width;           // pixels
};

struct LimitLine {
  float level = 0;
  uint32_t rgb = 0;  // 0x00RRGGBB
  int penStyle = 0;  // 1 dash, 2 dot, 4 dash-dot-dot
  bool on = false;
};
struct SeriesLimits {
  bool set = false;  // SetLimitLines is called for this series
  std::array<LimitLine, 2> lines;
};

// What FillRecords hands to the chart. A fill that shows no records empties the
// points and zeroes low and high; axis ranges, axis series, limits and the X axis
// keep what the last fill with records set.
struct ChartFeed {
  int pointCount = 0;                        // shown records
  std::vector<int32_t> times;                // per point
  std::array<std::vector<float>, 8> values;  // per series, per point (display units);
                                             // NaN where a value has none (dew point
                                             // at humidity 0): draw no point there
  std::array<std::string, 8> names;          // series texts ("温度", ...)
  std::array<std::string, 8> units;          // ("℃", ...)
  std::array<float, 8> low{};                // running lows per display channel, of the
  std::array<float, 8> high{};               // finite values; highs of 3, 5, 7 from 0
  std::array<float, 8> axisLow{};            // Y ranges after the rounding rules; 4, 6
  std::array<float, 8> axisHigh{};           // (and 5 but for types 7, 9) out to whole
                                             // steps of the power of ten below the span
  int leftAxisSeries = 0;
  int rightAxisSeries = 1;
  int gasValueDecimals = 0;  // series 7 value decimals
  std::array<SeriesLimits, 8> limits;
  int xMax = 0;   // X range 0..xMax
  int span = 0;   // base span 5·k
  int xStep = 0;  // k
};

// Y step for a range and a number of divisions (10 or 5), as ApplyYScales computes it.
float SeriesStep(float low, float high, int divisions);
// X zoom choice 0..6 on a base span → span and X step.
std::pair<int, int> ZoomSpan(int baseSpan, int choice);
// Y zoom choice 0..6 → the divided high of a range.
float ZoomHigh(float high, int choice);

// A value as the data list writes it with `decimals` (-1: the shortest general form).
std::string FormatListValue(int decimals, double value);

class TableTexts {
 public:
  // ShowRecordTable: shows all records of `table`, which it keeps for later fills.
  void showTable(std::shared_ptr<const SampleTable> table);
  // FillRecords with a range; the shown records become those inside it.
  void Fill(TimeRange range);
  // RunQuery on the form values at `now`: fills and sets the condition text.
  QueryResult query(const struct Query& query, int64_t now);

  DeviceType deviceType() const;
  // The table showTable was given; none before.
  const std::shared_ptr<const SampleTable>& table() const { return table_; }
  int recordCount() const;  // records in the table
  // Times of the table's first and last records; none without records.
  std::optional<TimeRange> recordTimes() const;
  int shownCount() const;  // records selected by the last fill
  const std::vector<int>& displayChannels() const;

  const std::vector<ListColumn>& columns() const;
  // Cell text of shown row `row` (0-based) in column position `col` of columns();
  // empty outside the shown rows and columns. A value that is not a finite number
  // (the dew point of a humidity of 0) reads "--".
  std::string cellText(int row, int col) const;
  std::vector<std::string> rowTexts(int row) const;
  // How the list writes the values of display channel `channel`: its decimals, or -1
  // for the shortest general form (also for a channel the list does not show).
  int valueDecimals(int channel) const;

  // Parameter list rows of the record set: label and text, in the order the parameter
  // list shows them (the type's order after showTable).
  const std::vector<std::pair<std::string, std::string>>& paramRows() const;
  // The parameter list was sorted: shown row i is row order[i] of the type's order.
  // An order that is not a permutation of the rows leaves the type's order.
  void setParamOrder(const std::vector<int>& order);
  const ParamTexts& paramTexts() const;

  const std::string& identityText() const;  // "编号:%s 测量名:%s "
  const std::string& conditionText() const;
  std::string summary() const;  // "%s 总记录数:%d  查询条件:%s 记录数:%d"

  const ChartFeed& chart() const;
  // The alarm limits of the table's parameter block as the chart draws them, per
  // display channel, whatever the fill shows; none set without a table.
  std::array<SeriesLimits, 8> limitLines() const;

 private:
  // How a value column writes its numbers: decimals, or -1 for "%g".
  struct ValueColumn {
    int channel;
    int decimals;
  };

  std::array<float, kDisplayChannelCount> displayValues(const SampleRow& row) const;
  void setAxisRanges();
  void SetLimitLines();

  std::shared_ptr<const SampleTable> table_;
  DeviceType type_ = 0;
  uint8_t unitByte_ = 0;
  bool fahrenheit_ = false;  // display unit of temperature and dew point
  std::vector<int> channels_;
  std::vector<ListColumn> columns_;
  std::vector<ValueColumn> valueColumns_;  // columns_[i + 2]
  ParamTexts paramTexts_;
  std::vector<std::pair<std::string, std::string>> typeParamRows_;  // in the type's order
  std::vector<std::pair<std::string, std::string>> paramRows_;      // in the shown order
  std::string identity_;
  std::string condition_;
  ChartFeed chart_;  // also holds the times and values the list rows are made from
};

}  // namespace quor
