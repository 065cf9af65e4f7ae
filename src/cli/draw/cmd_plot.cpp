// quorctl plot: the data view's trend chart of a record file, drawn offscreen to a
// picture file.
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "chart/chart_painter.h"
#include "chart/chart_state.h"
#include "cli/cli_args.h"
#include "cli/draw/draw_commands.h"
#include "cli/draw/draw_output.h"
#include "cli/draw/plot_chart.h"
#include "cli/range_args.h"
#include "cli/record_view.h"

namespace quor::cli {
namespace {

const Usage kUsage = {
    "plot",
    "usage: quorctl plot FILE OUT [--width W] [--height H] [--channels LIST] [--stacked]\n"
    "                    [--view] [--print] [RANGE]\n"
    "\n"
    "Draws the trend chart of the records in RANGE of the record file FILE into the\n"
    "picture file OUT: PNG, JPEG or BMP by its extension (.png, .jpg or .jpeg, .bmp).\n"
    "Every record in RANGE and every channel of the logger's type are drawn.\n"
    "\n"
    "  --width W        chart width in pixels (default 1200, 200 to 8192)\n"
    "  --height H       chart height in pixels (default 600, 200 to 8192)\n"
    "  --channels LIST  the channels to draw, keys separated by commas: temp, rh,\n"
    "                   dew (density on type 6), pressure, dp, sound, flow, co2,\n"
    "                   hcho ('quorctl types' lists each type's)\n"
    "  --stacked        one strip per channel, as without the lists\n"
    "  --view           the data view's first display instead: the span of its\n"
    "                   first page and only the first channel (unless --channels)\n"
    "  --print          the chart as printed: white, for documents\n"
    "\n",
    kRangeUsage};

struct PlotOptions {
  int width = 1200;
  int height = 600;
  bool print = false;
  std::string channels;  // the --channels list, checked against the file's type
  PlotChoice choice;
  std::string file;
  std::string out;
  const char* format = nullptr;  // Qt's image format of the output file
};

// Qt's image format for the extension of `path`, or nullptr for any other.
const char* ImageFormat(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (extension == "png") return "PNG";
  if (extension == "jpg" || extension == "jpeg") return "JPEG";
  if (extension == "bmp") return "BMP";
  return nullptr;
}

// Takes the plot options and the two paths out of `args`; false with `error` set.
bool ParsePlotArgs(Args& args, PlotOptions& options, std::string& error) {
  const std::vector<Option> known = {
      // Smaller charts leave no plot area that the chart would paint.
      IntOption("--width", 200, 8192, options.width),
      IntOption("--height", 200, 8192, options.height),
      TextOption("--channels", options.channels),
      FlagOption("--stacked", options.choice.stacked),
      FlagOption("--view", options.choice.view),
      FlagOption("--print", options.print),
  };
  if (!TakeOptions(args, known, error) ||
      !CheckOperands(args, 2, "give a record file and an output file", error) ||
      !CheckOutputPath(args[0], args[1], error)) {
    return false;
  }
  options.file = args[0];
  options.out = args[1];
  options.format = ImageFormat(options.out);
  if (options.format == nullptr) {
    error = "the output file must end in .png, .jpg, .jpeg or .bmp ('" + options.out + "')";
    return false;
  }
  return true;
}

// The screen form as the data view shows it, or the print form on white.
QImage PlotImage(const ChartState& chart, bool print) {
  QImage image;
  if (!print) {
    DrawChartImage(image, chart, false);
    return image;
  }
  image = QImage(chart.clientWidth(), chart.clientHeight(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  RenderTo(painter, chart, image.rect());
  return image;
}

}  // namespace

int DrawPlot(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  Query query;
  std::string error;
  PlotOptions options;
  if (!TakeRangeArgs(args, query, error) || !ParsePlotArgs(args, options, error))
    return kUsage.error(error);

  RecordView record;
  if (!OpenRecordView(options.file, Query{}, record)) return kExitFailed;
  if (!options.channels.empty() && !ParseChannelList(record.view.deviceType(), options.channels,
                                                     options.choice.channels, error)) {
    return kUsage.error(error);
  }

  ChartState chart;
  chart.setClientSize(options.width, options.height);
  LoadPlotChart(chart, record.view, query, std::time(nullptr), options.choice);
  const QImage image = PlotImage(chart, options.print);
  return WriteDrawing(options.out,
                      [&](QIODevice& device) { return image.save(&device, options.format); });
}

}  // namespace quor::cli
