// quorctl plot: the data view's trend chart of a record file, drawn offscreen to a PNG.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_painter.h"
#include "chart/chart_state.h"
#include "chart/data_view_chart.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/range_args.h"
#include "cli/record_view.h"
#include "cli/terminal_text.h"
#include "model/file_result.h"
#include "model/platform.h"
#include "model/text_helpers.h"

namespace quor::cli {
namespace {

const Usage kUsage = {"plot",
                     "usage: quorctl plot FILE OUT.png [--width W] [--height H] [--stacked] [RANGE]\n"
                     "\n"
                     "Draws the trend chart of the record file FILE, as the data view shows it after\n"
                     "opening the file and querying RANGE, into the PNG file OUT.png.\n"
                     "\n"
                     "  --width W    chart width in pixels (default 1200, 200 to 8192)\n"
                     "  --height H   chart height in pixels (default 600, 200 to 8192)\n"
                     "  --stacked    one strip per channel, as without the lists\n"
                     "\n",
                     kRangeUsage};

struct PlotOptions {
  int width = 1200;
  int height = 600;
  bool stacked = false;
  std::string file;
  std::string out;
};

// Takes the plot options and the two paths out of `args`; false with `error` set.
bool ParsePlotArgs(Args& args, PlotOptions& options, std::string& error) {
  const std::vector<Option> known = {
      // Smaller charts leave no plot area that the chart would paint.
      IntOption("--width", 200, 8192, options.width),
      IntOption("--height", 200, 8192, options.height),
      FlagOption("--stacked", options.stacked),
  };
  if (!TakeOptions(args, known, error) ||
      !CheckOperands(args, 2, "give a record file and an output file", error) ||
      !CheckOutputPath(args[0], args[1], error)) {
    return false;
  }
  options.file = args[0];
  options.out = args[1];
  return true;
}

// Qt's warning that XDG_RUNTIME_DIR is unset, usual where no desktop session runs,
// says nothing about the chart; every other message goes to Qt's handler.
QtMessageHandler g_qtHandler = nullptr;

void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  g_qtHandler(type, context, message);
}

// The chart as the data view shows a freshly opened table: the lists shown beside an
// overlaid chart (10 Y divisions) or hidden with a stacked one (5), and only the first
// display channel checked.
QImage DrawChart(const TableTexts& view, const PlotOptions& options) {
  ChartState chart;
  chart.setClientSize(options.width, options.height);
  SetUpDataViewChart(chart);
  chart.SetStacked(options.stacked);
  LoadChartFeed(chart, view.chart(), options.stacked ? 5 : 10);
  std::array<bool, 8> checks{};
  checks[0] = true;
  ApplyChannelVisibility(chart, view.displayChannels(), checks);
  QImage image;
  DrawChartImage(image, chart, false);
  return image;
}

}  // namespace

int RunPlot(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  Query query;
  std::string error;
  PlotOptions options;
  if (!TakeRangeArgs(args, query, error) || !ParsePlotArgs(args, options, error)) return kUsage.error(error);

  RecordView record;
  if (!OpenRecordView(options.file, query, record)) return kExitFailed;

  // The chart is never shown, so it is drawn on the offscreen platform unless the user
  // chose one: a display would add nothing, and one that cannot be reached would abort.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || *platform == '\0') setenv("QT_QPA_PLATFORM", "offscreen", 1);
  g_qtHandler = qInstallMessageHandler(QuietQtMessages);
  int argc = 1;
  char name[] = "quorctl";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  const QImage image = DrawChart(record.view, options);
  // Encoded in memory, then written through a temporary file renamed over OUT.png: a
  // failed plot leaves the picture there was, and a full disk is a failure.
  QByteArray png;
  QBuffer buffer(&png);
  FileResult written = FileResult::Failure();
  if (buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG")) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(png.constData());
    written = ReplaceFileBytes(options.out, std::span(bytes, static_cast<size_t>(png.size())));
  }
  if (!written) {
    const std::string message =
        WithReason(Format("文件:%s\n导出失败!", TerminalText(options.out).c_str()), written);
    std::fprintf(stderr, "%s\n", message.c_str());
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace quor::cli
