// CPrintListTrend: prints the data view's records as paged report, two copies of the
// table side by side, or its trend chart as one page, onto any paged device (a
// printer, the print preview or a PDF), optionally after summary pages. Each page has
// a header band with the title and the summary line, the body and a footer with the
// print time, the record file and the page number, laid out on the fixed-width page
// model.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "browser/table_texts.h"
#include "chart/chart_state.h"
#include "print/page_model.h"
#include "print/summary_pages.h"

class QPainter;
class QPagedPaintDevice;

namespace quor {

// The pages' title: "检测数据记录表" for the report, "检测曲线图" for the chart.
QString ReportTitle(PrintChoice choice);

// "打印时间:%s  数据文件:%s.%s": the local time `now` as "%Y-%m-%d %H:%M", the record
// file's name without folder and extension, and "QuorRec".
QString FooterText(int64_t now, const std::string& recordPath);

// A column header as the report prints it: its one or two lines in `font`, `height`
// units high.
struct PrintedHeader {
  QStringList lines;
  QFont font;
  int height = 0;
};

// How the report prints `text` in a header cell `width` × `height` units, with the table
// font `cw` × `ch`: on one line at the table font where it fits, and always while the
// texts are the Chinese source (cut at the cell's edges, as the report prints them);
// else as one line or as two (broken before its unit's parenthesis or at its last
// blank), whichever allows the larger font that fits the cell.
PrintedHeader FitHeader(const QString& text, int width, int height, int cw, int ch);

class CPrintListTrend {
 public:
  // Reads the data view's table texts and chart, which outlive it.
  CPrintListTrend(const TableTexts& texts, const ChartState& chart);

  // The choice kept between prints.
  PrintChoice choice() const { return choice_; }
  void setChoice(PrintChoice choice) { choice_ = choice; }
  // Summary pages: none, in front of the choice's pages, or alone.
  SummaryChoice summary() const { return summary_; }
  void setSummary(SummaryChoice summary) { summary_ = summary; }
  // The chart page shows the chart's visible span as the data view shows it, instead
  // of the whole query range.
  void setChartAsShown(bool asShown) { chartAsShown_ = asShown; }

  // Start of a job on `device`: the title line (the summary, while the record set has
  // parameters; else the previous one), the footer, the fonts, the column print widths,
  // the page model, the summary pages and the chart the chart page shows. Returns the
  // page count.
  int beginPrinting(const QPagedPaintDevice& device, int64_t now, const std::string& recordPath,
                    bool chartAvailable);
  // Draws page `page` (from 1) with a painter open on the job's device: header, body,
  // footer. The painter's state is as it was afterwards.
  void printPage(QPainter& painter, int page) const;

  // Begins a painter on `device` and prints pages first..last of a job begun on it,
  // a new device page before each but the first. False when the device cannot be
  // painted on (an unwritable output file).
  bool printPages(QPagedPaintDevice& device, int first, int last) const;

  // The title of the job's first page, and the instrument number of the recording.
  QString documentTitle() const;
  QString instrumentNumber() const;

  const PageModel& model() const { return model_; }
  int pageCount() const { return pageCount_; }
  const SummaryPages& summaryPages() const { return summaryPages_; }
  const QString& titleLine() const { return titleLine_; }
  const QString& footerText() const { return footerText_; }

 private:
  QString bodyTitle() const;  // of the choice's pages
  void setPageWindow(QPainter& painter, int originY) const;
  void drawHeader(QPainter& painter, const QString& title) const;
  void drawBlock(QPainter& painter, int x0, int y0, int firstRow, int rowLimit) const;
  void drawHeaderRow(QPainter& painter, int x0, int y0) const;
  void drawFooter(QPainter& painter, int page) const;

  const TableTexts& texts_;
  const ChartState& chart_;
  PrintChoice choice_ = PrintChoice::Report;
  SummaryChoice summary_ = SummaryChoice::None;
  bool chartAsShown_ = false;
  QString titleLine_;
  QString footerText_;
  bool chartAvailable_ = false;
  int rowCount_ = 0;
  std::vector<PrintedHeader> headers_;
  std::vector<int> printWidths_;
  std::array<SeriesLimits, 8> limits_;  // of the table's channels
  QFont tableFont_, boldTableFont_, titleFont_, footerFont_;
  QSize device_;
  PageModel model_;
  int summaryPageCount_ = 0;
  int pageCount_ = 0;
  SummaryPages summaryPages_;
  ChartState pageChart_;  // the chart page's chart
};

}  // namespace quor
