// quorctl report: the pages the desktop program prints of a record file, the report of
// its records or its chart page, written to a PDF file through the same page model and
// painter, without a window.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "cli/cli_args.h"
#include "cli/draw/draw_commands.h"
#include "cli/draw/draw_output.h"
#include "cli/draw/plot_chart.h"
#include "cli/range_args.h"
#include "cli/record_view.h"
#include "model/tr_text.h"
#include "print/print_list_trend.h"
#include "print/report_pdf.h"

namespace quor::cli {
namespace {

// The report command's usage text, followed by the shared range usage; DrawReport answers help
// with it and turns every argument error into a usage error through it.
const Usage kUsage = {
    "report",
    "usage: quorctl report FILE OUT.pdf [--chart] [--summary | --summary-only]\n"
    "                      [--orientation portrait|landscape] [--page-size A4|Letter]\n"
    "                      [RANGE]\n"
    "\n"
    "Writes the pages the desktop program prints of the records in RANGE of the\n"
    "record file FILE into the PDF file OUT.pdf: the report (two copies of the\n"
    "record table side by side on each page) or, with --chart, the chart page of\n"
    "the whole range with its legend.\n"
    "\n"
    "  --chart            the chart page instead of the report\n"
    "  --summary          summary pages in front: the logger, the recording, the\n"
    "                     statistics and excursions of every record, the verdict,\n"
    "                     the chart of the whole recording, the file's SHA-256 and\n"
    "                     lines to sign\n"
    "  --summary-only     the summary pages alone\n"
    "  --orientation O    portrait or landscape (default: portrait for the report,\n"
    "                     landscape for the chart, as the desktop program prints)\n"
    "  --page-size S      A4 (default) or Letter\n"
    "\n",
    kRangeUsage};

// The report options as they were given. ParseReportArgs fills setup from the orientation and
// page-size texts, and file and out are the two operands left after all options are taken.
struct ReportOptions {
  bool chart = false;
  bool summary = false;
  bool summaryOnly = false;
  // Empty when --orientation was not given, which leaves setup.orientation at PdfPageSetup's own
  // default.
  std::string orientation;
  std::string pageSize;
  PdfPageSetup setup;
  std::string file;
  std::string out;
};

// Takes the report options and the two paths out of `args`; false with `error` set.
bool ParseReportArgs(Args& args, ReportOptions& options, std::string& error) {
  // Each entry binds an option word to a field of `options`, so TakeOptions writes the fields
  // directly while it removes the words from `args`.
  const std::vector<Option> known = {
      FlagOption("--chart", options.chart),
      FlagOption("--summary", options.summary),
      FlagOption("--summary-only", options.summaryOnly),
      TextOption("--orientation", options.orientation),
      TextOption("--page-size", options.pageSize),
  };
  // Options are removed first so that exactly two operands remain. The output path is checked
  // together with the record file path before either is stored.
  if (!TakeOptions(args, known, error) ||
      !CheckOperands(args, 2, "give a record file and an output file", error) ||
      !CheckOutputPath(args[0], args[1], error)) {
    return false;
  }
  // The two summary choices map to different SummaryChoice values in DrawReport, so giving both is
  // refused rather than letting one win.
  if (options.summary && options.summaryOnly) {
    error = "give --summary or --summary-only, not both";
    return false;
  }
  // Only these exact lowercase words are accepted; "Portrait" falls through to the error below.
  if (options.orientation == "portrait") {
    options.setup.orientation = QPageLayout::Portrait;
  } else if (options.orientation == "landscape") {
    options.setup.orientation = QPageLayout::Landscape;
  } else if (!options.orientation.empty()) {
    error = "invalid --orientation value '" + options.orientation + "' (portrait or landscape)";
    return false;
  }
  // Letter is accepted in two spellings. "A4", "a4" or no value leave setup.size as it was; any
  // other text, such as "LETTER", is refused.
  if (options.pageSize == "Letter" || options.pageSize == "letter") {
    options.setup.size = QPageSize::Letter;
  } else if (!options.pageSize.empty() && options.pageSize != "A4" && options.pageSize != "a4") {
    error = "invalid --page-size value '" + options.pageSize + "' (A4 or Letter)";
    return false;
  }
  options.file = args[0];
  options.out = args[1];
  return true;
}

}  // namespace

// Range arguments are taken before ParseReportArgs runs, so their words are gone before it counts
// the two operands. The record file is opened whole, LoadPlotChart applies RANGE to it, and the
// printer then writes the pages into memory before they replace OUT.pdf.
int DrawReport(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  Query query;
  std::string error;
  ReportOptions options;
  if (!TakeRangeArgs(args, query, error) || !ParseReportArgs(args, options, error)) {
    return kUsage.error(error);
  }
  RecordView record;
  // The file is opened with an empty Query because LoadPlotChart needs the whole table loaded and
  // applies `query` itself.
  if (!OpenRecordView(options.file, Query{}, record)) return kExitFailed;

  // The data view after opening the file and querying RANGE: its list and its chart.
  const int64_t now = std::time(nullptr);
  // LoadPlotChart requires the client size to be set before it is called.
  ChartState chart;
  chart.setClientSize(1200, 600);
  PlotChoice view;
  // The view choice asks for the data view's first display. With no channels given, only the first
  // shown channel is checked.
  view.view = true;
  LoadPlotChart(chart, record.view, query, now, view);
  // An empty range stops only the plain report. The chart page and the summary-only pages are
  // still written when no records are shown.
  if (!options.chart && !options.summaryOnly && record.view.shownCount() == 0) {
    std::fprintf(stderr, "%s\n", Tr("quorctl", "所选时间范围内没有数据记录,没有报表可写!"));
    return kExitFailed;
  }

  // The printer reads the view and the chart after LoadPlotChart, so it sees the queried records
  // and the loaded chart.
  CPrintListTrend printer(record.view, chart);
  printer.setChoice(options.chart ? PrintChoice::Chart : PrintChoice::Report);
  printer.setSummary(options.summaryOnly ? SummaryChoice::Only
                     : options.summary   ? SummaryChoice::Front
                                         : SummaryChoice::None);
  // The same `now` that queried RANGE is passed to the PDF writer. Only a positive result from
  // WritePdf counts as success, which lets WriteDrawing replace the file.
  return WriteDrawing(options.out, [&](QIODevice& device) {
    return WritePdf(printer, device, options.setup, now, options.file) > 0;
  });
}

}  // namespace quor::cli
