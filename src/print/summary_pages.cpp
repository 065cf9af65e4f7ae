/*
 * Builds the summary as a flat list of items (text lines, table rows, the chart and its legend),
 * then cuts that list into pages and draws one page on request. Layout must run first. It fills
 * items_ from the record table, sets width_ and the chart, and ends by calling paginate, which
 * copies each item into pages_ with its top on its page. drawPage and drawItem read only pages_,
 * chart_ and width_, while texts reads items_ and the chart's legend. Rows keep their cell edges
 * in logical units, so the width given to Layout fixes every column.
 */
#include "print/summary_pages.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <array>

#include "browser/record_stats.h"
#include "browser/stats_texts.h"
#include "chart/chart_painter.h"
#include "chart/data_view_chart.h"
#include "chart/plain_text.h"
#include "model/device_types.h"
#include "model/param_block.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"
#include "print/chart_legend.h"

namespace quor {
namespace {

// Texts of the summary.
constexpr const char* kLoggerModel = TrNoop("SummaryPages", "记录仪型号");
constexpr const char* kDeviceType = TrNoop("SummaryPages", "设备类型");
constexpr const char* kFirstRecord = TrNoop("SummaryPages", "首条记录");
constexpr const char* kLastRecord = TrNoop("SummaryPages", "末条记录");
constexpr const char* kRecordCount = TrNoop("SummaryPages", "记录数");
constexpr const char* kStatistics = TrNoop("SummaryPages", "统计");
constexpr const char* kExcursions = TrNoop("SummaryPages", "超限记录");
constexpr const char* kNoExcursions = TrNoop("SummaryPages", "无");
constexpr const char* kMoreExcursions = TrNoop("SummaryPages", "另有 %d 次超限未列出");
constexpr const char* kVerdict = TrNoop("SummaryPages", "结论");
constexpr const char* kChart = TrNoop("SummaryPages", "曲线图");
constexpr const char* kFileHash = TrNoop("SummaryPages", "记录文件SHA-256");
constexpr const char* kPrintTime = TrNoop("SummaryPages", "打印时间");
constexpr const char* kReviewer = TrNoop("SummaryPages", "审核人");
constexpr const char* kDate = TrNoop("SummaryPages", "日期");
constexpr const char* kSignLine = "________________________";
constexpr const char* kTimeFormat = "%Y-%m-%d %H:%M:%S";

// The parameter rows the summary repeats: instrument number, measurement name, interval,
// start mode, set count, recording start and the alarm limits.
constexpr std::array kParamRows = {1, 2, 6, 8, 5, 17, 9, 10, 11, 12, 13};

// Text and table fonts of the summary: character width and height in logical units.
constexpr ChartFont kTextFont{12, 24};
constexpr ChartFont kTableFont{10, 20};
constexpr int kTextRow = 36;   // a line of text
constexpr int kTableRow = 30;  // a table row
constexpr QRgb kHeaderColour = qRgb(212, 212, 212);

QString Q(const std::string& text) { return QString::fromStdString(text); }
// Literals and translated texts are taken as UTF-8.
QString Q(const char* text) { return QString::fromUtf8(text); }
// A text of the summary in the chosen language.
QString T(const char* text) { return Q(Tr("SummaryPages", text)); }

// SHA-256 of the file in lower-case hex; empty when it cannot be read.
QString FileHash(const std::string& path) {
  // decodeName turns the byte path into a QString the way Qt decodes local file names. A file that
  // cannot be opened or read gives an empty string, and Layout then leaves out the hash line.
  QFile file(QFile::decodeName(path.c_str()));
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return {};
  return QString::fromLatin1(hash.result().toHex());
}

// The weight is set after MakeChartFont, so the bold flag decides the weight whatever that font
// had.
QFont FontOf(const ChartFont& size, bool bold) {
  QFont font = MakeChartFont(size);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

}  // namespace

// A single-line item kTextRow high. An empty text makes a blank spacer line, which drawItem skips.
void SummaryPages::addLine(const QString& text, bool bold) {
  Item item;
  item.cells = {text};
  item.bold = bold;
  item.height = kTextRow;
  items_.push_back(std::move(item));
}

// Wraps to width_, so width_ must be set first. The height grows by kTextRow per wrapped line:
// three lines take 108 units. The lines form one item, so they stay together on one page.
void SummaryPages::addLines(const QString& text, bool bold) {
  Item item;
  for (const QString& line : WrapPlainText(FontOf(kTextFont, bold), text, width_))
    item.cells.push_back(line);
  item.bold = bold;
  item.height = kTextRow * static_cast<int>(item.cells.size());
  items_.push_back(std::move(item));
}

// Cells are drawn between consecutive edges, so edges needs one entry more than cells. Table rows
// are kTableRow high; plain label rows are kTextRow high.
void SummaryPages::addRow(std::vector<QString> cells, std::vector<int> edges, bool grid,
                          bool shaded) {
  Item item;
  item.kind = Kind::Row;
  item.cells = std::move(cells);
  item.edges = std::move(edges);
  item.grid = grid;
  item.shaded = shaded;
  item.height = grid ? kTableRow : kTextRow;
  items_.push_back(std::move(item));
}

// A table with lines: the first row shaded, the first column `firstWidth` wide and the
// others sharing the rest.
void SummaryPages::addTable(const std::vector<std::vector<std::string>>& rows, int firstWidth) {
  // Nothing is added for no rows or an empty first row. The first row sets the column count, and
  // later rows must have no more cells than it, since drawItem reads edges[c + 1].
  if (rows.empty() || rows.front().empty()) return;
  const int columns = static_cast<int>(rows.front().size());
  std::vector<int> edges = {0};
  for (int c = 1; c <= columns; ++c)
    edges.push_back(firstWidth + (width_ - firstWidth) * (c - 1) / std::max(columns - 1, 1));
  // With one column the loop leaves the right edge at firstWidth, so it is widened to the full
  // width.
  if (columns == 1) edges.back() = width_;
  for (size_t r = 0; r < rows.size(); ++r) {
    std::vector<QString> cells;
    for (const std::string& cell : rows[r]) cells.push_back(Q(cell));
    addRow(std::move(cells), edges, true, r == 0);
  }
}

void SummaryPages::Layout(const TableTexts& texts, const std::string& recordPath, int64_t now,
                          int width, int height, ChartScheme scheme) {
  width_ = width;
  // Clearing both lists first lets Layout be called again; with no table the summary has no pages.
  items_.clear();
  pages_.clear();
  if (texts.table() == nullptr) return;
  // whole_ shows the same table, so the statistics, record times and chart come from every record
  // of it.
  whole_.showTable(texts.table());
  const DeviceType type = whole_.deviceType();
  const std::vector<ChannelStats> stats = ComputeRecordStats(whole_);

  // The logger and the recording, two label-value pairs a row.
  std::vector<std::pair<QString, QString>> facts = {{T(kLoggerModel), Q(GetDisplayName(type))},
                                                    {T(kDeviceType), QString::number(type)}};
  // Parameters with an empty text are skipped, so the facts list may have an odd length.
  for (const int row : kParamRows) {
    const std::string& value = texts.paramTexts().text[static_cast<size_t>(row)];
    if (!value.empty()) facts.emplace_back(Q(ParamLabel(row)), Q(value));
  }
  const std::optional<TimeRange> times = whole_.recordTimes();
  facts.emplace_back(T(kFirstRecord), times ? Q(FormatLocalTime(times->from, kTimeFormat)) : "");
  facts.emplace_back(T(kLastRecord), times ? Q(FormatLocalTime(times->to, kTimeFormat)) : "");
  facts.emplace_back(T(kRecordCount), QString::number(whole_.recordCount()));
  // Four cells a row (label, value, label, value); width 1000 gives edges 0, 150, 500, 650, 1000.
  const std::vector<int> factEdges = {0, width * 15 / 100, width / 2, width * 65 / 100, width};
  for (size_t i = 0; i < facts.size(); i += 2) {
    std::vector<QString> cells = {facts[i].first + ":", facts[i].second};
    // An odd last fact fills only the left pair of cells.
    if (i + 1 < facts.size())
      cells.insert(cells.end(), {facts[i + 1].first + ":", facts[i + 1].second});
    addRow(std::move(cells), factEdges, false, false);
  }

  // The statistics with a column per channel, a row per statistic.
  addLine({});
  addLine(T(kStatistics), true);
  const TextTable table = StatsTable(stats);
  // Transposes the statistics table into one row per header entry. Each row has the header text as
  // its first cell and each channel's entry beside it, so channels become columns. The top-left
  // cell stays blank, and addTable shades the first row.
  std::vector<std::vector<std::string>> rows(table.header.size());
  for (size_t r = 0; r < table.header.size(); ++r) {
    rows[r].push_back(r == 0 ? "" : table.header[r]);
    for (const auto& channel : table.rows) rows[r].push_back(channel[r]);
  }
  addTable(rows, width * 14 / 100);

  addLine({});
  addLine(T(kExcursions), true);
  const TextTable list = ExcursionTable(stats, kSummaryExcursions);
  if (list.rows.empty()) {
    addLine(T(kNoExcursions));
  } else {
    std::vector<std::vector<std::string>> listRows = {list.header};
    listRows.insert(listRows.end(), list.rows.begin(), list.rows.end());
    addTable(listRows, width * 14 / 100);
    // The list holds at most kSummaryExcursions rows and the rest are only counted: 26 excursions
    // give 20 rows and a line for 6 more.
    const int more = ExcursionCount(stats) - static_cast<int>(list.rows.size());
    if (more > 0) addLine(Q(Format(Tr("SummaryPages", kMoreExcursions), more)));
  }

  addLine({});
  addLine(T(kVerdict), true);
  // The verdict may be longer than a line, so it is wrapped rather than added as one line.
  addLines(Q(VerdictText(JudgeRecordStats(stats))), true);

  // The whole recording's chart, every channel with its limit lines.
  addLine({});
  addLine(T(kChart), true);
  chart_.SetScheme(scheme);
  SetUpDataViewChart(chart_);
  LoadChartFeed(chart_, whole_.chart(), 10);
  // Every entry of the flag array is true, so ApplyChannelVisibility gets no channel switched off
  // here.
  std::array<bool, 8> every;
  every.fill(true);
  ApplyChannelVisibility(chart_, whole_.displayChannels(), every);
  // The chart takes four tenths of the body height, e.g. 800 units of a 2000-unit body. Its client
  // size matches the rectangle drawItem renders it into.
  const int chartHeight = height * 4 / 10;
  chart_.setClientSize(width, chartHeight);
  ShowWholeRange(chart_);
  Item chartItem;
  chartItem.kind = Kind::Chart;
  chartItem.height = chartHeight;
  items_.push_back(chartItem);
  Item legend;
  legend.kind = Kind::Legend;
  // Half a text row is added as a gap above the legend; drawItem moves the legend down by that
  // same half row.
  legend.height = ChartLegendHeight(chart_, width, kTextFont.height) + kTextRow / 2;
  items_.push_back(legend);

  addLine({});
  const QString hash = FileHash(recordPath);
  // An unreadable record file leaves the hash line out.
  if (!hash.isEmpty()) addLine(T(kFileHash) + ": " + hash);
  addLine(T(kPrintTime) + ": " + Q(FormatLocalTime(now, kTimeFormat)));
  addLine({});
  // Label and sign line twice, on edges at 0, 10 %, 50 %, 60 % and the full width.
  addRow({T(kReviewer) + ":", Q(kSignLine), T(kDate) + ":", Q(kSignLine)},
         {0, width / 10, width / 2, width * 6 / 10, width}, false, false);
  // Pagination runs last, once every item and its height are known.
  paginate(height);
}

void SummaryPages::paginate(int height) {
  // Starting at a full page makes the first item open page 1; with no items there are no pages.
  int y = height;  // a full page: the first item starts one
  for (Item item : items_) {
    // An item that does not fit goes to a new page, unless the current page is still empty. An
    // item taller than the page then sits alone on its page instead of opening empty ones. With
    // height 1000 and y at 980, a 30-unit row starts a new page at 0.
    if (y + item.height > height && !(pages_.size() && y == 0)) {
      pages_.emplace_back();
      y = 0;
    }
    // Only the copy in pages_ gets its top; the items in items_ keep y at 0.
    item.y = y;
    y += item.height;
    pages_.back().push_back(std::move(item));
  }
}

void SummaryPages::drawItem(QPainter& painter, const Item& item) const {
  switch (item.kind) {
    case Kind::Line:
      // Blank spacer lines draw nothing; wrapped lines are drawn one per kTextRow band.
      if (item.cells.front().isEmpty()) return;
      painter.setFont(FontOf(kTextFont, item.bold));
      for (int k = 0; k < static_cast<int>(item.cells.size()); ++k) {
        DrawPlainText(painter, QRect(0, item.y + k * kTextRow, width_, kTextRow), Qt::AlignVCenter,
                      item.cells[static_cast<size_t>(k)]);
      }
      return;
    case Kind::Row: {
      painter.setFont(FontOf(item.grid ? kTableFont : kTextFont, false));
      for (size_t c = 0; c < item.cells.size(); ++c) {
        const QRect cell(item.edges[c], item.y, item.edges[c + 1] - item.edges[c], item.height);
        if (item.shaded) painter.fillRect(cell, QColor(kHeaderColour));
        // Table cells keep half a table character of padding (5 units) on each side; plain rows
        // have none.
        const int pad = item.grid ? kTableFont.width / 2 : 0;
        DrawPlainText(painter, cell.adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      item.cells[c]);
      }
      // Grid lines run across the top and bottom of the whole row, with a vertical line at every
      // edge, so adjacent rows draw their shared border twice. The pen is saved and restored so
      // the black pen set by drawPage stays for the next item.
      if (item.grid) {
        painter.save();
        painter.setPen(QPen(Qt::gray, 2));
        const int bottom = item.y + item.height;
        painter.drawLine(item.edges.front(), item.y, item.edges.back(), item.y);
        painter.drawLine(item.edges.front(), bottom, item.edges.back(), bottom);
        for (int x : item.edges) painter.drawLine(x, item.y, x, bottom);
        painter.restore();
      }
      return;
    }
    case Kind::Chart:
      RenderTo(painter, chart_, QRect(0, item.y, width_, item.height), kTextFont);
      return;
    case Kind::Legend:
      painter.setFont(FontOf(kTextFont, false));
      DrawChartLegend(painter, chart_, QRect(0, item.y + kTextRow / 2, width_, item.height),
                      kTextFont.height);
      return;
  }
}

void SummaryPages::drawPage(QPainter& painter, int page) const {
  // Pages count from 1; any other number draws nothing.
  if (page < 1 || page > pageCount()) return;
  painter.save();
  painter.setPen(Qt::black);
  for (const Item& item : pages_[static_cast<size_t>(page - 1)]) drawItem(painter, item);
  painter.restore();
}

// Line and row cells come in item order with blanks skipped. The chart contributes no text here,
// and the legend's texts are appended last, after the hash, time and sign lines.
std::vector<QString> SummaryPages::texts() const {
  std::vector<QString> out;
  for (const Item& item : items_) {
    if (item.kind == Kind::Line || item.kind == Kind::Row) {
      for (const QString& cell : item.cells) {
        if (!cell.isEmpty()) out.push_back(cell);
      }
    }
  }
  for (const QString& text : ChartLegendTexts(chart_)) out.push_back(text);
  return out;
}

}  // namespace quor
