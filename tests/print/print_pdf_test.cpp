// Report and chart pages written as PDF and read back with poppler's tools: the texts
// of header, table and footer where the page model puts them, the page size and the
// chart drawn on its page.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "browser/table_texts.h"
#include "browser/tz_guard.h"
#include "chart/chart_state.h"
#include "chart/data_view_chart.h"
#include "document/record_document.h"
#include "front/text_catalogue.h"
#include "model/record_set.h"
#include "model/text_helpers.h"
#include "print/chart_legend.h"
#include "print/print_list_trend.h"
#include "print/report_pdf.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

// 2024-03-05 14:07:00 in Asia/Shanghai.
constexpr int64_t kNow = 1709618820;

// Standard output of a shell command line, whose words the caller has made safe.
std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// A word pdftotext finds on a page, with its box in points from the page's top left.
struct PdfWord {
  double left, top, right, bottom;
  std::string text;
};

// Runs of blanks become one blank.
std::string Squeeze(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// One QGuiApplication for the program, on the offscreen platform.
class GuiEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[20] = "quor_print_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};
const testing::Environment* const kGuiEnvironment =
    testing::AddGlobalTestEnvironment(new GuiEnvironment);

class PrintPdf : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quor_print_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!std::getenv("QUOR_KEEP")) fs::remove_all(dir_);
  }

  // A generated record file of `type` opened as the data view opens it.
  void Open(DeviceType type, int records) {
    GeneratorOptions options;
    options.type = type;
    options.records = records;
    recordPath_ = (dir_ / "现场记录.QuorRec").string();
    RecordSet set = GenerateRecordSet(options);
    ASSERT_TRUE(SaveRecordFile(recordPath_, set, type));
    ASSERT_TRUE(document_.open(recordPath_));
    texts_.showTable(document_.table());
    SetUpDataViewChart(chart_);
    LoadChartFeed(chart_, texts_.chart(), 10);
  }

  // The text of every page, runs of blanks made one.
  std::string DocumentText() const {
    return Squeeze(Capture("pdftotext -layout -enc UTF-8 '" + Pdf() + "' -"));
  }

  // Writes the job of `choice` to out.pdf; the page count.
  int Write(PrintChoice choice, PdfPageSetup setup = {}) {
    printer_.setChoice(choice);
    QFile file(QString::fromStdString(Pdf()));
    if (!file.open(QIODevice::WriteOnly)) return -2;
    return WritePdf(printer_, file, setup, kNow, recordPath_);
  }

  std::string Pdf() const { return (dir_ / "out.pdf").string(); }
  // The text of one page, laid out as printed, with runs of blanks made one.
  std::string PageText(int page) const {
    const std::string p = std::to_string(page);
    return Squeeze(
        Capture("pdftotext -layout -enc UTF-8 -f " + p + " -l " + p + " '" + Pdf() + "' -"));
  }
  // The words of one page with their boxes, as `pdftotext -bbox` writes them.
  std::string WordLines(int page) const {
    const std::string p = std::to_string(page);
    const std::string html =
        Capture("pdftotext -bbox -enc UTF-8 -f " + p + " -l " + p + " '" + Pdf() + "' -");
    std::string lines;
    size_t at = 0;
    while ((at = html.find("<word ", at)) != std::string::npos) {
      const size_t end = html.find('\n', at);
      lines += html.substr(at, end - at) + "\n";
      at = end;
    }
    return lines;
  }
  std::vector<PdfWord> Words(int page) const {
    static const std::regex kWord(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">(.*)</word>");
    std::vector<PdfWord> words;
    const std::string lines = WordLines(page);
    for (std::sregex_iterator m(lines.begin(), lines.end(), kWord), end; m != end; ++m) {
      words.push_back({std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]),
                       std::stod((*m)[4]), (*m)[5]});
    }
    return words;
  }
  // pdfinfo's "Pages:" and "Page size:" lines, blanks squeezed.
  std::string Info() const { return Squeeze(Capture("pdfinfo '" + Pdf() + "'")); }

  fs::path dir_;
  std::string recordPath_;
  RecordDocument document_;
  TableTexts texts_;
  ChartState chart_;
  CPrintListTrend printer_{texts_, chart_};
  test::TzGuard tz_{"Asia/Shanghai"};
};

TEST_F(PrintPdf, ReportPagesShowHeaderRowsAndFooter) {
  Open(1, 300);
  const int pages = Write(PrintChoice::Report);
  const PageModel& m = printer_.model();
  ASSERT_EQ(m.rowsPerBlock, 55);  // A4 portrait
  ASSERT_EQ(pages, 3);            // 300 rows, 110 a page
  EXPECT_NE(Info().find("Pages: 3\n"), std::string::npos) << Info();
  EXPECT_NE(Info().find("Page size: 595 x 842 pts (A4)"), std::string::npos) << Info();

  const std::string page1 = PageText(1);
  EXPECT_NE(page1.find("检测数据记录表"), std::string::npos) << page1;
  EXPECT_NE(page1.find(Squeeze(texts_.summary())), std::string::npos) << page1;
  for (const ListColumn& column : texts_.columns()) {
    EXPECT_NE(page1.find(column.header), std::string::npos) << column.header;
  }
  EXPECT_NE(page1.find("打印时间:2024-03-05 14:07 数据文件:现场记录.QuorRec"), std::string::npos)
      << page1;
  EXPECT_NE(page1.find("第 1 页共 3 页"), std::string::npos) << page1;

  // Page 2 opens with row 110 in its first block and row 165 in its second, side by side
  // on the first table line.
  const std::string page2 = PageText(2);
  const int first = FirstRow(m, 2, 0), second = FirstRow(m, 2, 1);
  ASSERT_EQ(first, 110);
  ASSERT_EQ(second, 165);
  const std::string firstTime = texts_.cellText(first, 1);
  const std::string secondTime = texts_.cellText(second, 1);
  const size_t at = page2.find(firstTime);
  ASSERT_NE(at, std::string::npos) << page2;
  const size_t lineEnd = page2.find('\n', at);
  EXPECT_NE(page2.substr(at, lineEnd - at).find(secondTime), std::string::npos) << page2;
  // Nothing of the rows before the page.
  EXPECT_EQ(page2.find(texts_.cellText(first - 1, 1)), std::string::npos);
  EXPECT_NE(page2.find("第 2 页共 3 页"), std::string::npos) << page2;

  // The last page stops at the end of the list.
  const std::string page3 = PageText(3);
  EXPECT_NE(page3.find(texts_.cellText(299, 1)), std::string::npos);
  EXPECT_NE(page3.find("第 3 页共 3 页"), std::string::npos);
}

TEST_F(PrintPdf, ChartPageIsLandscapeAndDrawn) {
  Open(2, 500);
  ASSERT_EQ(Write(PrintChoice::Chart), 1);
  EXPECT_NE(Info().find("Page size: 842 x 595 pts (A4)"), std::string::npos) << Info();
  const std::string page = PageText(1);
  EXPECT_NE(page.find("检测曲线图"), std::string::npos) << page;
  EXPECT_NE(page.find("第 1 页共 1 页"), std::string::npos) << page;

  const std::string png = (dir_ / "chart").string();
  Capture("pdftoppm -png -r 50 -singlefile '" + Pdf() + "' '" + png + "'");
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(png + ".png")));
  // In the body (between header and footer) the curve of the first series is drawn in
  // its own colour, with width 3.
  const QRgb curve = chart_.series(0).colour;
  int curvePixels = 0, dark = 0;
  for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (qAbs(c.red() - qRed(curve)) < 40 && qAbs(c.green() - qGreen(curve)) < 40 &&
          qAbs(c.blue() - qBlue(curve)) < 40)
        ++curvePixels;
      if (c.lightness() < 100) ++dark;
    }
  }
  EXPECT_GT(curvePixels, 100);
  EXPECT_GT(dark, 200);  // frame and labels
}

TEST_F(PrintPdf, PageSizeAndOrientationAsAsked) {
  Open(1, 50);
  ASSERT_EQ(Write(PrintChoice::Report, {QPageSize::Letter, QPageLayout::Landscape}), 2);
  EXPECT_NE(Info().find("Page size: 792 x 612 pts (letter)"), std::string::npos) << Info();
  EXPECT_EQ(printer_.model().rowsPerBlock, 23);
}

TEST_F(PrintPdf, NoRowsNoPagesAndUnwritableOutput) {
  Open(1, 10);
  QFile unwritable(QString::fromStdString((dir_ / "missing" / "out.pdf").string()));
  EXPECT_EQ(WritePdf(printer_, unwritable, {}, kNow, recordPath_), -1);

  texts_.Fill(TimeRange{1, 2});  // a range before every record
  ASSERT_EQ(texts_.shownCount(), 0);
  EXPECT_EQ(Write(PrintChoice::Report), 0);
  EXPECT_EQ(fs::file_size(Pdf()), 0u);
}

TEST_F(PrintPdf, TitleLineIsTheSummaryAndFooterNamesTheFile) {
  Open(1, 20);
  Write(PrintChoice::Report);
  const QString title = printer_.titleLine();
  EXPECT_EQ(title.toStdString(), texts_.summary());
  TableTexts empty;
  CPrintListTrend other(empty, chart_);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  WritePdf(other, buffer, {}, kNow, recordPath_);
  EXPECT_TRUE(other.titleLine().isEmpty());
  EXPECT_EQ(FooterText(kNow, "/a/b/x.y.QuorRec"),
            QStringLiteral("打印时间:2024-03-05 14:07  数据文件:x.y.QuorRec"));
}

// Every text the summary and the report draw reads back from the PDF as it was drawn,
// for every device type: no radical for an ideograph sharing its glyph ("气压" is not
// "⽓压"), no digit lost beside Chinese text.
TEST_F(PrintPdf, EveryTextOfSummaryAndReportReadsBack) {
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    Open(type, 120);
    printer_.setSummary(SummaryChoice::Front);
    const int pages = Write(PrintChoice::Report);
    ASSERT_GT(pages, printer_.summaryPages().pageCount());
    const std::string text = DocumentText();
    std::vector<QString> drawn = printer_.summaryPages().texts();
    drawn.push_back(printer_.titleLine());
    drawn.push_back(printer_.footerText());
    for (const ListColumn& column : texts_.columns())
      drawn.push_back(QString::fromStdString(column.header));
    for (int row = 0; row < 20; ++row) {
      for (const std::string& cell : texts_.rowTexts(row))
        drawn.push_back(QString::fromStdString(cell));
    }
    for (const QString& t : drawn) {
      const std::string expected = Squeeze(t.toStdString());
      EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(text.find("\xe2\xbd"), std::string::npos);  // no Kangxi radical (U+2F40..)
  }
}

// The Chinese report prints its headers at the table's font, cut at the edges of the
// cells they are wider than: the words of a page of type 6 (whose headers are the
// longest) and their boxes are those of the page kept in golden/.
TEST_F(PrintPdf, ChineseReportPageKeepsItsHeaders) {
  Open(6, 30);
  ASSERT_EQ(Write(PrintChoice::Report), 1);
  std::ifstream golden(PRINT_GOLDEN_DIR "/report_type6_page1.txt", std::ios::binary);
  ASSERT_TRUE(golden);
  EXPECT_EQ(WordLines(1), std::string(std::istreambuf_iterator<char>(golden), {}));
}

// In English every header of the report reads back whole and inside its cell, on two
// lines or in a smaller font where the table's font is too wide for it, for every
// device type (type 6 has the longest headers).
TEST_F(PrintPdf, EnglishHeadersFitTheirCells) {
  UseLanguage(Language::English);
  QBuffer buffer;
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  const QRectF area = writer.pageLayout().paintRectPoints();
  constexpr double kSlack = 0.5;  // points: logical units are rounded to device pixels
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    Open(type, 30);
    ASSERT_EQ(Write(PrintChoice::Report), 1);
    // Logical units in points: the page window puts x = -16 cw at the left edge of the
    // printable area and y = -5 ch at its top; the header row starts at y = 7 ch.
    const PageModel& m = printer_.model();
    const auto x = [&](int u) { return area.left() + (u + 16 * m.cw) * area.width() / m.width; };
    const auto y = [&](int u) { return area.top() + (u + 5 * m.ch) * area.height() / m.height; };
    const double rowTop = y(7 * m.ch) - kSlack, rowBottom = y(7 * m.ch + m.rowHeight) + kSlack;
    std::vector<int> widths;
    for (const ListColumn& column : texts_.columns()) widths.push_back(column.width);
    const std::vector<int> printWidths = ColumnPrintWidths(widths);
    std::vector<PdfWord> words = Words(1);
    // In reading order: by line, then from the left.
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
      return std::abs(a.top - b.top) > kSlack ? a.top < b.top : a.left < b.left;
    });
    for (int block = 0; block < kBlocksPerPage; ++block) {
      int left = block * (1000 + m.cw / 2);
      for (size_t col = 0; col < printWidths.size(); ++col) {
        const int right = left + printWidths[col];
        std::string read;
        for (const PdfWord& w : words) {
          const double centre = (w.left + w.right) / 2, middle = (w.top + w.bottom) / 2;
          if (middle < rowTop || middle > rowBottom || centre < x(left) || centre > x(right))
            continue;
          EXPECT_GE(w.left, x(left + m.cw / 2) - kSlack) << w.text;
          EXPECT_LE(w.right, x(right - m.cw / 2) + kSlack) << w.text;
          read += w.text;
        }
        std::string header = texts_.columns()[col].header;
        std::erase(header, ' ');
        EXPECT_EQ(read, header) << "block " << block;
        left = right;
      }
    }
  }
  UseLanguage(Language::Chinese);
}

TEST_F(PrintPdf, SummaryPagesInFrontOrAlone) {
  Open(1, 2000);
  printer_.setSummary(SummaryChoice::Front);
  const int pages = Write(PrintChoice::Report);
  const int summary = printer_.summaryPages().pageCount();
  ASSERT_GE(summary, 1);
  EXPECT_EQ(pages, summary + printer_.model().pageCount);
  EXPECT_NE(Info().find("Title: 检测数据摘要\n"), std::string::npos) << Info();
  const std::string page1 = PageText(1);
  EXPECT_NE(page1.find("检测数据摘要"), std::string::npos) << page1;
  EXPECT_NE(page1.find("仪器编号: " + texts_.paramTexts().text[1]), std::string::npos) << page1;
  EXPECT_NE(page1.find("第 1 页共 " + std::to_string(pages) + " 页"), std::string::npos);
  // The record table follows on the next page, numbered on.
  const std::string next = PageText(summary + 1);
  EXPECT_NE(next.find("检测数据记录表"), std::string::npos) << next;
  EXPECT_NE(next.find(texts_.cellText(0, 1)), std::string::npos) << next;

  // The summary's last page: the file's SHA-256 as sha256sum computes it, lines to sign.
  const std::string last = PageText(summary);
  const std::string sum = Capture("sha256sum '" + recordPath_ + "'").substr(0, 64);
  EXPECT_NE(last.find("记录文件SHA-256: " + sum), std::string::npos) << last;
  EXPECT_NE(last.find("审核人:"), std::string::npos) << last;
  EXPECT_NE(last.find("日期:"), std::string::npos) << last;
  EXPECT_NE(last.find("打印时间: 2024-03-05 14:07:00"), std::string::npos) << last;
  // The generated day breaches the limits: more excursions than listed.
  const std::string all = DocumentText();
  EXPECT_NE(all.find("超出限值:"), std::string::npos);
  EXPECT_NE(all.find("次超限未列出"), std::string::npos);

  printer_.setSummary(SummaryChoice::Only);
  EXPECT_EQ(Write(PrintChoice::Report), summary);
}

TEST_F(PrintPdf, ChartPageShowsTheWholeRangeUnlessAsShown) {
  Open(1, 2000);
  ASSERT_LT(chart_.visibleCount(), chart_.pointCount());  // the screen shows a part
  // The time of day of the last record labels the last grid line.
  const std::string lastTime = FormatLocalTime(chart_.timeAt(chart_.pointCount() - 1), "%H:%M:%S");
  ASSERT_EQ(Write(PrintChoice::Chart), 1);
  std::string page = PageText(1);
  const std::string legend = ChartLegendTexts(chart_).front().toStdString();
  EXPECT_NE(page.find(legend), std::string::npos) << page;
  EXPECT_NE(page.find(lastTime), std::string::npos) << page;

  printer_.setChartAsShown(true);
  ASSERT_EQ(Write(PrintChoice::Chart), 1);
  page = PageText(1);
  EXPECT_EQ(page.find(lastTime), std::string::npos) << page;
}

// With the white plot chosen for the screen, the chart page and the summary's chart
// draw their curves in its colours; with the black one, in the data view's own.
TEST_F(PrintPdf, ChartsFollowTheWhitePlotScheme) {
  Open(1, 300);
  printer_.setSummary(SummaryChoice::Front);
  printer_.setChoice(PrintChoice::Chart);
  const QRgb light = PaletteOf(ChartScheme::Light).series[1];
  const QRgb dark = PaletteOf(ChartScheme::Dark).series[1];
  for (const bool white : {true, false}) {
    SCOPED_TRACE(white);
    ApplyChartScheme(chart_, white ? ChartScheme::Light : ChartScheme::Dark);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(100);
    const int pages = printer_.beginPrinting(writer, kNow, recordPath_, true);
    ASSERT_GE(pages, 2);
    // Drawn without antialiasing, the summary's pages and the chart page each hold the
    // humidity's curve colour exactly, in one scheme only.
    const int summary = printer_.summaryPages().pageCount();
    std::array<std::array<int, 2>, 2> found{};  // [summary or chart page][light, dark]
    for (int page = 1; page <= pages; ++page) {
      QImage image(writer.width(), writer.height(), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      printer_.printPage(painter, page);
      painter.end();
      std::array<int, 2>& counts = found[page <= summary ? 0 : 1];
      for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
          counts[0] += (line[x] & 0xFFFFFF) == (light & 0xFFFFFF);
          counts[1] += (line[x] & 0xFFFFFF) == (dark & 0xFFFFFF);
        }
      }
    }
    for (const std::array<int, 2>& counts : found) {
      EXPECT_GT(counts[white ? 0 : 1], 50);
      EXPECT_EQ(counts[white ? 1 : 0], 0);
    }
  }
}

}  // namespace
}  // namespace quor
