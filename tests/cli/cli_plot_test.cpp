// quorctl plot: a record file of every device type drawn to a PNG.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/record_set.h"
#include "run_command.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::RunQuorctl;

class CliPlot : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("quor_plot_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string RecordFile(DeviceType type, int records) {
    GeneratorOptions options;
    options.type = type;
    options.records = records;
    RecordSet set = GenerateRecordSet(options);
    const std::string path = (dir_ / ("type" + std::to_string(type) + ".QuorRec")).string();
    EXPECT_TRUE(SaveRecordFile(path, set, type));
    return path;
  }
  std::string Out(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

bool HasColour(const QImage& image, QRgb colour, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    }
  }
  return false;
}

TEST_F(CliPlot, EveryDeviceTypeShowsItsCurveAndLimitLines) {
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    const std::string png = Out("chart" + std::to_string(type) + ".png");
    const auto result =
        RunQuorctl({"plot", RecordFile(type, 300), png, "--width", "800", "--height", "500"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png), "PNG"));
    EXPECT_EQ(image.size(), QSize(800, 500));
    // The first display channel is drawn with its alarm lines: sound level for the
    // sound loggers, temperature for the others.
    const bool sound = type == 7 || type == 9;
    EXPECT_TRUE(HasColour(image, sound ? qRgb(0, 0, 128) : qRgb(25, 28, 150)));
    EXPECT_TRUE(HasColour(image, sound ? qRgb(110, 20, 100) : qRgb(128, 120, 20)) ||
                HasColour(image, sound ? qRgb(220, 20, 100) : qRgb(200, 20, 120)));
    EXPECT_TRUE(HasColour(image, qRgb(0, 0, 0)));  // plot background
  }
}

TEST_F(CliPlot, DefaultSizeStackedAndEmptyRange) {
  const std::string file = RecordFile(1, 500);
  const auto stacked = RunQuorctl({"plot", file, Out("stacked.png"), "--stacked"});
  ASSERT_EQ(stacked.exitCode, 0) << stacked.err;
  QImage image(QString::fromStdString(Out("stacked.png")));
  EXPECT_EQ(image.size(), QSize(1200, 600));
  EXPECT_TRUE(HasColour(image, qRgb(25, 28, 150)));

  // The generated records lie in 2020: the last day holds none, so no curve in the
  // plot area (the left axis labels keep the temperature colour).
  const auto empty = RunQuorctl({"plot", file, Out("empty.png"), "--days", "1"});
  ASSERT_EQ(empty.exitCode, 0) << empty.err;
  QImage none(QString::fromStdString(Out("empty.png")));
  EXPECT_EQ(none.size(), QSize(1200, 600));
  EXPECT_FALSE(HasColour(none, qRgb(25, 28, 150), QRect(QPoint(43, 27), QPoint(1156, 566))));
  EXPECT_TRUE(HasColour(image, qRgb(25, 28, 150), QRect(QPoint(43, 27), QPoint(1156, 566))));
}

TEST_F(CliPlot, ErrorsAndUsage) {
  const std::string missing = Out("missing.QuorRec");
  const auto unreadable = RunQuorctl({"plot", missing, Out("x.png")});
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_NE(unreadable.err.find("文件:" + missing + "\n不能打开!"), std::string::npos);
  EXPECT_FALSE(fs::exists(Out("x.png")));

  const std::string file = RecordFile(1, 10);
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"plot", file},
           {"plot", file, Out("a.png"), "--width", "20"},
           {"plot", file, Out("a.png"), "--height", "150"},  // no room for the plot area
           {"plot", file, Out("a.png"), "--height"},
           {"plot", file, Out("a.png"), "--bogus"},
           {"plot", file, Out("a.png"), "--days", "0"}}) {
    EXPECT_EQ(RunQuorctl(args).exitCode, 2) << args.back();
  }
  const auto unwritable = RunQuorctl({"plot", file, Out("no/such/dir/a.png")});
  EXPECT_EQ(unwritable.exitCode, 1);
  const auto help = RunQuorctl({"plot", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: quorctl plot"), std::string::npos);
}

// The plot area of a 1200 × 600 chart: inside the frame, above the X labels.
const QRect kPlotArea(QPoint(43, 27), QPoint(1156, 566));

TEST_F(CliPlot, ChannelsDrawExactlyThoseCurveColours) {
  // Type 5: temperature, humidity, dew point and pressure, each in its own colour.
  const std::vector<QRgb> colours = {qRgb(25, 28, 150), qRgb(255, 128, 0), qRgb(0, 0, 255),
                                     qRgb(0, 128, 0)};
  const std::string file = RecordFile(5, 400);
  const struct {
    std::vector<std::string> options;
    std::vector<bool> drawn;
  } cases[] = {
      {{}, {true, true, true, true}},
      {{"--channels", "rh,pressure"}, {false, true, false, true}},
      {{"--channels=dew"}, {false, false, true, false}},
      {{"--view"}, {true, false, false, false}},
      {{"--stacked", "--channels", "temp,rh"}, {true, true, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> args = {"plot", file, Out("channels.png")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto result = RunQuorctl(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage image(QString::fromStdString(Out("channels.png")));
    for (size_t k = 0; k < colours.size(); ++k)
      EXPECT_EQ(HasColour(image, colours[k], kPlotArea), c.drawn[k]) << k;
  }

  const auto unknown = RunQuorctl({"plot", file, Out("x.png"), "--channels", "temp,co2"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find(
                "QuorA4 (type 5) has no channel 'co2'; its channels: temp, rh, dew, pressure"),
            std::string::npos)
      << unknown.err;
  EXPECT_FALSE(fs::exists(Out("x.png")));
}

TEST_F(CliPlot, FormatByExtensionAndThePrintForm) {
  const std::string file = RecordFile(1, 300);
  for (const auto& [name, format] : std::vector<std::pair<std::string, const char*>>{
           {"a.png", "PNG"}, {"b.JPG", "JPEG"}, {"c.jpeg", "JPEG"}, {"d.bmp", "BMP"}}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(RunQuorctl({"plot", file, Out(name), "--width", "400", "--height", "300"}).exitCode,
              0);
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(Out(name)), format));
    EXPECT_EQ(image.size(), QSize(400, 300));
  }
  for (const char* name : {"e.gif", "f.png.txt", "png", "dir.png/g"}) {
    const auto refused = RunQuorctl({"plot", file, Out(name)});
    EXPECT_EQ(refused.exitCode, 2) << name;
    EXPECT_NE(refused.err.find("must end in .png, .jpg, .jpeg or .bmp"), std::string::npos) << name;
  }

  // The print form is white where the screen form is black, with the same curves.
  ASSERT_EQ(RunQuorctl({"plot", file, Out("print.png"), "--print"}).exitCode, 0);
  const QImage print(QString::fromStdString(Out("print.png")));
  EXPECT_EQ(print.size(), QSize(1200, 600));
  EXPECT_EQ(print.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_FALSE(HasColour(print, qRgb(0, 0, 0), QRect(QPoint(60, 40), QPoint(1140, 540))));
  EXPECT_TRUE(HasColour(print, qRgb(25, 28, 150), kPlotArea));
}

TEST_F(CliPlot, WithoutTheDrawingHelperPlotSaysSo) {
  // quorctl alone in a folder: neither beside it nor in ../libexec/quor is the helper.
  const std::string lonely = Out("quorctl");
  fs::copy_file(QUORCTL_PATH, lonely);
  const auto result = test::RunCommand(lonely, {"plot", RecordFile(1, 10), Out("a.png")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(
      result.err.find("quorctl plot: cannot run the drawing helper quorctl-draw (looked for " +
                      Out("quorctl-draw") + " and "),
      std::string::npos)
      << result.err;
  EXPECT_FALSE(fs::exists(Out("a.png")));
  // The commands that draw nothing run as before.
  EXPECT_EQ(test::RunCommand(lonely, {"show", RecordFile(1, 10)}).exitCode, 0);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(CliPlot, AFailedWriteKeepsThePictureThereWas) {
  // A file size limit of a few kilobytes stands in for a full disk: the PNG cannot be
  // written whole. The old picture stays as it was, no temporary file is left, and the
  // failure says why.
  const std::string file = RecordFile(1, 300);
  const std::string png = Out("chart.png");
  const std::string old = "the previous picture";
  std::ofstream(png, std::ios::binary) << old;
  const auto result = test::RunCommand(
      "/bin/sh",
      {"-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\"", QUORCTL_PATH, "plot", file, png});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("文件:" + png + "\n导出失败!\nFile too large"), std::string::npos)
      << result.err;
  EXPECT_EQ(ReadAll(png), old);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"chart.png", "type1.QuorRec"}));

  // Without the limit the picture is replaced.
  ASSERT_EQ(RunQuorctl({"plot", file, png}).exitCode, 0);
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(1200, 600));
}

TEST_F(CliPlot, QuietWithoutADesktopSession) {
  // No runtime folder and a display that cannot be reached: the chart is still drawn
  // offscreen and nothing is written on standard error.
  const std::string png = Out("quiet.png");
  const auto result =
      RunQuorctl({"plot", RecordFile(3, 50), png, "--width=640"},
                 {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":99"}, {"XDG_RUNTIME_DIR", ""}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(640, 600));
}

TEST_F(CliPlot, RefusesToDrawOverTheRecordFile) {
  const std::string file = RecordFile(1, 10);
  const auto before = fs::file_size(file);
  const auto result = RunQuorctl({"plot", file, (dir_ / "." / fs::path(file).filename()).string()});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("(see 'quorctl plot --help')"), std::string::npos) << result.err;
  EXPECT_EQ(fs::file_size(file), before);
}

}  // namespace
}  // namespace quor
