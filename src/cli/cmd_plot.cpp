// quorctl plot: the data view's trend chart of a record file, drawn offscreen to a PNG.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart/data_view_chart.h"
#include "chart/trend_wave.h"
#include "cli/commands.h"
#include "cli/range_args.h"
#include "cli/record_view.h"

namespace quor::cli {
namespace {

constexpr char kUsage[] =
    "usage: quorctl plot FILE OUT.png [--width W] [--height H] [--stacked] [RANGE]\n"
    "\n"
    "Draws the trend chart of the record file FILE, as the data view shows it after\n"
    "opening the file and querying RANGE, into the PNG file OUT.png.\n"
    "\n"
    "  --width W    chart width in pixels (default 1200, 200 to 8192)\n"
    "  --height H   chart height in pixels (default 600, 200 to 8192)\n"
    "  --stacked    one strip per channel, as without the lists\n"
    "\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "quorctl plot: %s\n%s%s", message.c_str(), kUsage, kRangeUsage);
  return kExitUsage;
}

struct PlotOptions {
  int width = 1200;
  int height = 600;
  bool stacked = false;
  std::string file;
  std::string out;
};

// Takes the plot options and the two paths out of `args`; false with `error` set.
bool ParsePlotArgs(const Args& args, PlotOptions& options, std::string& error) {
  Args paths;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--width" || arg == "--height") {
      int64_t value = 0;
      // Smaller charts leave no plot area that the chart would paint.
      if (i + 1 >= args.size() || !ParseIntArg(args[i + 1], 200, 8192, value)) {
        error = "invalid " + arg + " value";
        return false;
      }
      (arg == "--width" ? options.width : options.height) = static_cast<int>(value);
      ++i;
    } else if (arg == "--stacked") {
      options.stacked = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option '" + arg + "'";
      return false;
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) {
    error = "give a record file and an output file";
    return false;
  }
  options.file = paths[0];
  options.out = paths[1];
  return true;
}

// The chart as the data view shows a freshly opened table: the lists shown beside an
// overlaid chart (10 Y divisions) or hidden with a stacked one (5), and only the first
// display channel checked.
QImage DrawChart(const TableView& view, const PlotOptions& options) {
  CTrendWave chart;
  chart.resize(options.width, options.height);
  SetUpDataViewChart(chart);
  chart.SetStacked(options.stacked);
  LoadChartFeed(chart, view.chart(), options.stacked ? 5 : 10);
  std::array<bool, 8> checks{};
  checks[0] = true;
  ApplyChannelVisibility(chart, view.displayChannels(), checks);
  return chart.grab().toImage();
}

}  // namespace

int RunPlot(Args& args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::printf("%s%s", kUsage, kRangeUsage);
      return kExitOk;
    }
  }
  Query query;
  std::string error;
  if (!TakeRangeArgs(args, query, error)) return UsageError(error);
  PlotOptions options;
  if (!ParsePlotArgs(args, options, error)) return UsageError(error);

  RecordView record;
  if (!OpenRecordView(options.file, query, record)) return kExitFailed;

  // The chart is never shown: without a display, draw on the offscreen platform.
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "quorctl";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  const QImage image = DrawChart(record.view, options);
  if (!image.save(QString::fromStdString(options.out), "PNG")) {
    std::fprintf(stderr, "文件:%s\n导出失败!\n", options.out.c_str());
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace quor::cli
