// The print commands of the frame: when they are enabled, the orientation each choice
// sets, and the choice and print dialogs leading to a PDF where no printer is installed.
#include "app/frame_print.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/command_ids.h"
#include "app/frame_texts.h"
#include "app/main_frame.h"
#include "app/quor_a1_app.h"
#include "link/hid/clock.h"
#include "model/record_set.h"
#include "sim/record_generator.h"
#include "ui/print/sel_print_dlg.h"

namespace quor {
namespace {

// Once a modal dialog of type T runs, `act` on it (polled, as dialogs open in turn).
template <typename T>
void WhenShown(std::function<void(T&)> act) {
  // Polls every 5 ms for the active modal widget. Parenting the timer to qApp keeps it firing
  // inside the nested event loop that a modal dialog runs, and a WhenShown called from inside act
  // arms the next dialog before the current one closes.
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    // qobject_cast yields null when no modal widget is shown or it is not a T, so polling just
    // continues.
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Stops the timer before acting, because act may open another modal loop in which this timer
    // must not fire again.
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start();
}

// Runs the pdfinfo tool on the file and returns its whole standard output, or an empty string if
// the pipe cannot be started. The tests search that output for the title, creator, page count and
// page size.
std::string PdfInfo(const QString& path) {
  std::string out;
  if (FILE* pipe = popen(("pdfinfo '" + path.toStdString() + "'").c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Fixture with an app and a main frame whose settings live in a temporary directory. The
// FramePrint under test is found among the frame's children.
class FramePrintTest : public testing::Test {
 protected:
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    app_ = std::make_unique<CQuorA1App>();
    app_->loadSettings(dir_.filePath("bin"));
    frame_ = std::make_unique<CMainFrame>(*app_, *app_->document(), clock_);
    // findChild searches the frame's children recursively, and the ASSERT stops the test if the
    // frame has none.
    print_ = frame_->findChild<FramePrint*>();
    ASSERT_NE(print_, nullptr);
  }
  // Generates a record set, saves it as a record file and opens it in the frame, so the data view
  // shows records; the print commands depend on that.
  void OpenRecords(int records) {
    GeneratorOptions options;
    options.records = records;
    RecordSet set = GenerateRecordSet(options);
    const QString path = dir_.filePath("log.QuorRec");
    ASSERT_TRUE(SaveRecordFile(path.toStdString(), set, 1));
    ASSERT_TRUE(frame_->OpenRecordFile(path.toStdString()));
  }
  bool Enabled(int id) const { return frame_->action(id)->isEnabled(); }

  QTemporaryDir dir_;
  ManualClock clock_;
  std::unique_ptr<CQuorA1App> app_;
  std::unique_ptr<CMainFrame> frame_;
  FramePrint* print_ = nullptr;
};

// The three print commands are enabled only while the data view shows a record set, Print Setup
// always is, and Print uses the platform's standard print shortcut.
TEST_F(FramePrintTest, EnabledWhileTheDataViewShowsARecordSet) {
  const int printing[] = {cmd::kFilePrint, cmd::kFilePrintDirect, cmd::kFilePrintPreview};
  for (int id : printing) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(cmd::kFilePrintSetup));
  EXPECT_EQ(frame_->action(cmd::kFilePrint)->shortcut(), QKeySequence(QKeySequence::Print));

  OpenRecords(30);
  ASSERT_EQ(frame_->activeView(), kDataView);
  for (int id : printing) EXPECT_TRUE(Enabled(id)) << id;

  frame_->SwitchView(cmd::kViewFirst + kInstrumentView);
  for (int id : printing) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(cmd::kFilePrintSetup));
}

// SetPrintOrientation returns the orientation in force before the call. Passing 0, which is
// neither constant, leaves landscape in place and returns landscape.
TEST_F(FramePrintTest, SetPrintOrientationReturnsThePrevious) {
  QPrinter& printer = print_->printer();
  printer.setPageOrientation(QPageLayout::Portrait);
  EXPECT_EQ(SetPrintOrientation(printer, kLandscape), kPortrait);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(SetPrintOrientation(printer, 0), kLandscape);  // other values change nothing
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(SetPrintOrientation(printer, kPortrait), kLandscape);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

// The choice dialog opens first, with Report checked. The test picks Chart, clears the summary,
// arms a watcher for the print dialog and accepts, and the result is a single landscape A4 page.
TEST_F(FramePrintTest, ChartChosenAndPrintedToPdfInLandscape) {
  OpenRecords(200);
  const QString pdf = dir_.filePath("chart.pdf");
  print_->printer().setOutputFileName(pdf);
  bool dialogShown = false;
  WhenShown<CSelPrintDlg>([&](CSelPrintDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择打印项"));
    EXPECT_TRUE(dialog.reportButton()->isChecked());  // the first choice is the report
    dialog.chartButton()->click();
    dialog.summaryCheck()->setChecked(false);
    WhenShown<QPrintDialog>([&](QPrintDialog& print) {
      dialogShown = true;
      print.accept();
    });
    dialog.accept();
  });
  frame_->action(cmd::kFilePrint)->trigger();
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(print_->choice(), PrintChoice::Chart);
  const std::string info = PdfInfo(pdf);
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  // 842 by 595 points is A4 with the width larger than the height, which is landscape.
  EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
}

// exportPdf writes without any dialog, sets the document title and creator, and produces a page
// count other than the report's 3 alone.
TEST_F(FramePrintTest, ExportPdfWritesTheSummaryAndTheReport) {
  OpenRecords(300);
  const QString pdf = dir_.filePath("export.pdf");
  ASSERT_TRUE(print_->exportPdf(pdf));
  const std::string info = PdfInfo(pdf);
  EXPECT_NE(info.find("Title:           检测数据摘要"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         quor"), std::string::npos) << info;
  EXPECT_EQ(info.find("Pages:           3\n"), std::string::npos) << info;  // more than the report
}

// Without a printer, Print Direct still shows both dialogs. Rejecting the print dialog prints
// nothing, and the choice and orientation keep their report defaults of Report and portrait.
TEST_F(FramePrintTest, DirectPrintWithoutPrinterAsksForTheFileAndCancelPrintsNothing) {
  OpenRecords(300);
  // The test relies on PDF output, so it runs only when the printer's format is PDF.
  if (print_->printer().outputFormat() != QPrinter::PdfFormat)
    GTEST_SKIP() << "a printer is installed";
  bool dialogShown = false;
  WhenShown<CSelPrintDlg>([&](CSelPrintDlg& dialog) {
    WhenShown<QPrintDialog>([&](QPrintDialog& print) {
      dialogShown = true;
      // 300 rows in portrait, 110 a page, after the summary.
      EXPECT_GT(print.maxPage(), 3);
      print.reject();
    });
    dialog.accept();
  });
  frame_->action(cmd::kFilePrintDirect)->trigger();
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(print_->choice(), PrintChoice::Report);
  EXPECT_EQ(print_->printer().pageLayout().orientation(), QPageLayout::Portrait);
}

// Printing pages 2 through a number beyond the end yields every page but the first. An output path
// in a directory that does not exist makes Print fail after a dialog.
TEST_F(FramePrintTest, PageRangeAndUnwritableFile) {
  OpenRecords(300);
  QPrinter& printer = print_->printer();
  const QString pdf = dir_.filePath("pages.pdf");
  printer.setOutputFileName(pdf);
  // The whole job (the summary pages, then 3 report pages) written out first.
  const QString all = dir_.filePath("all.pdf");
  ASSERT_TRUE(print_->exportPdf(all));
  const std::string info = PdfInfo(all);
  // std::stoi skips the spaces after the "Pages:" label and stops at the end of the number.
  const int pages = std::stoi(info.substr(info.find("Pages:") + 6));
  ASSERT_GT(pages, 3);
  printer.setPrintRange(QPrinter::PageRange);
  // For example, with 5 pages, the range 2 to 10 prints pages 2 to 5, which is 4 pages, or pages
  // minus one as checked below.
  printer.setFromTo(2, pages + 5);  // pages 2 to the last exist
  EXPECT_TRUE(print_->Print(printer));
  EXPECT_NE(PdfInfo(pdf).find("Pages:           " + std::to_string(pages - 1) + "\n"),
            std::string::npos)
      << PdfInfo(pdf);

  printer.setPrintRange(QPrinter::AllPages);
  // The "missing" directory is never created, so the output file cannot be opened.
  printer.setOutputFileName(dir_.filePath("missing/pages.pdf"));
  bool warned = false;
  // Matching any QDialog also catches the warning box, since QMessageBox derives from QDialog.
  WhenShown<QDialog>([&](QDialog& box) {
    warned = true;
    box.reject();
  });
  EXPECT_FALSE(print_->Print(printer));
  EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace quor
