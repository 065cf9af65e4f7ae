/*
 * Carries out the frame's print commands for the data view's record set. Each job is a
 * CPrintListTrend built from what the data view shows and from the selection made in the last
 * choice dialog. choose stores that selection and sets the printer's orientation: portrait for the
 * report, landscape for anything else. Printing, preview and PDF export then run the job on the
 * printer, which is made at first use, or write it through WritePdf. These commands are enabled
 * only while the data view is active, so the frame's routing decides when they run.
 */
#include "app/frame_print.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSaveFile>
#include <algorithm>
#include <ctime>

#include "app/command_ids.h"
#include "app/frame_texts.h"
#include "app/main_frame.h"
#include "app/message_box.h"
#include "document/record_document.h"
#include "print/print_list_trend.h"
#include "print/report_pdf.h"
#include "ui/chart/trend_wave.h"
#include "ui/data_view/data_view.h"

namespace quor {

// Reads the current orientation before changing it. For example, a landscape printer with
// orientation kPortrait returns kLandscape (2) and turns the page to portrait; any other
// orientation value changes nothing and only reports the current one.
int SetPrintOrientation(QPrinter& printer, int orientation) {
  if (!printer.isValid()) return -1;
  const int previous =
      printer.pageLayout().orientation() == QPageLayout::Landscape ? kLandscape : kPortrait;
  if (orientation == kPortrait) printer.setPageOrientation(QPageLayout::Portrait);
  if (orientation == kLandscape) printer.setPageOrientation(QPageLayout::Landscape);
  return previous;
}

FramePrint::FramePrint(CMainFrame& frame, RecordDocument& document)
    : QObject(&frame), frame_(frame), document_(document) {}

const CDataView* FramePrint::dataView() const {
  // Goes through the frame's view(), which makes the data view on its first request; qobject_cast
  // gives null if another widget holds that index.
  return qobject_cast<const CDataView*>(frame_.view(kDataView));
}

std::optional<bool> FramePrint::commandEnabled(int id) const {
  switch (id) {
    case cmd::kFilePrintSetup:
      return true;
    case cmd::kFilePrint:
    case cmd::kFilePrintDirect:
    case cmd::kFilePrintPreview:
    case cmd::kFileExportPdf:
      // The data view's commands: only while it is shown, with a record set.
      // The view shown is made: asking for it then makes nothing.
      if (frame_.activeView() != kDataView) return false;
      return dataView() && dataView()->hasRecordSet();
    default:
      return std::nullopt;
  }
}

void FramePrint::runCommand(int id) {
  switch (id) {
    case cmd::kFilePrintSetup: {
      // Edits the shared printer in place, so later jobs use the page set-up chosen here.
      QPageSetupDialog dialog(&printer(), &frame_);
      dialog.exec();
      break;
    }
    case cmd::kFilePrint:
    case cmd::kFilePrintDirect:
      onPrint(id == cmd::kFilePrintDirect);
      break;
    case cmd::kFilePrintPreview:
      onPreview();
      break;
    case cmd::kFileExportPdf:
      onExportPdf();
      break;
    default:
      break;
  }
}

QPrinter& FramePrint::printer() {
  // HighResolution paints at the printer's full device resolution.
  if (printer_ == nullptr) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

bool FramePrint::choose(CSelPrintDlg::Purpose purpose) {
  const std::optional<PrintSelection> chosen = CSelPrintDlg::choose(&frame_, selection_, purpose);
  if (!chosen) return false;
  selection_ = *chosen;
  // The orientation follows each new choice: portrait for the report, landscape for any other
  // choice.
  SetPrintOrientation(printer(), choice() == PrintChoice::Report ? kPortrait : kLandscape);
  return true;
}

void FramePrint::onPrint(bool direct) {
  if (!choose(CSelPrintDlg::Purpose::Print) || !dataView()) return;
  // Direct print skips the print dialog, unless there is no printer to print to: then
  // the dialog asks for the PDF file.
  const bool noPrinter =
      printer().outputFormat() == QPrinter::PdfFormat && printer().outputFileName().isEmpty();
  if (!direct || noPrinter) {
    int pages = 0;
    // The job is begun here only to count pages for the dialog's range; the range is at least
    // 1..1, even for a job with no pages.
    beginJob(*dataView(), printer(), pages);
    QPrintDialog dialog(&printer(), &frame_);
    dialog.setMinMax(1, std::max(1, pages));
    if (dialog.exec() != QDialog::Accepted) return;
  }
  // Print begins the job again on the printer as the dialog left it, then prints the chosen range.
  Print(printer());
}

void FramePrint::onPreview() {
  if (!choose(CSelPrintDlg::Purpose::Preview)) return;
  QPrintPreviewDialog preview(&printer(), &frame_);
  // The preview asks for pages whenever it needs to redraw them, and each request begins and
  // prints a fresh job.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* printer) { Print(*printer); });
  preview.exec();
}

CPrintListTrend FramePrint::makeJob(const CDataView& view) const {
  CPrintListTrend job(view.model().texts(), view.model().chart());
  job.setChoice(selection_.choice);
  job.setSummary(selection_.summary ? SummaryChoice::Front : SummaryChoice::None);
  job.setChartAsShown(selection_.chartAsShown);
  return job;
}

CPrintListTrend FramePrint::beginJob(const CDataView& view, QPrinter& printer, int& pages) const {
  CPrintListTrend job = makeJob(view);
  pages =
      job.beginPrinting(printer, std::time(nullptr), document_.path(), document_.hasRecordSet());
  return job;
}

bool FramePrint::Print(QPrinter& printer) {
  const CDataView* view = dataView();
  if (!view) return false;
  int pages = 0;
  const CPrintListTrend job = beginJob(*view, printer, pages);
  // For example, 5 pages with a page range of 2 to 9 prints pages 2 to 5. A range past the last
  // page, or a job with no pages (first 1, last 0), prints nothing and counts as done.
  int first = 1, last = pages;
  if (printer.printRange() == QPrinter::PageRange) {
    first = std::max(first, printer.fromPage());
    last = std::min(last, printer.toPage());
  }
  if (first > last) return true;
  if (!job.printPages(printer, first, last)) {
    ShowWarning(&frame_, tr("打印失败!"), printer.outputFileName());
    return false;
  }
  return true;
}

void FramePrint::onExportPdf() {
  if (!choose(CSelPrintDlg::Purpose::Print) || !dataView()) return;
  // The record file's name with ".pdf", beside it.
  const QFileInfo record(QFile::decodeName(document_.path().c_str()));
  // For example, /data/run.a.QuorRec proposes /data/run.a.pdf, because completeBaseName drops only
  // the last suffix.
  const QString proposed = record.dir().filePath(record.completeBaseName() + ".pdf");
  const QString path =
      QFileDialog::getSaveFileName(&frame_, tr("导出PDF"), proposed, tr("PDF文件 (*.pdf)"));
  if (!path.isEmpty()) exportPdf(path);
}

bool FramePrint::exportPdf(const QString& path) {
  const CDataView* view = dataView();
  if (!view) return false;
  CPrintListTrend job = makeJob(*view);
  PdfPageSetup setup;
  // Only the page size is taken from the printer.
  setup.size = printer().pageLayout().pageSize().id();
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces `path` only on commit. A failed step stops
  // the chain before commit, so an existing file at `path` is left untouched.
  const bool written = file.open(QIODevice::WriteOnly) &&
                       WritePdf(job, file, setup, std::time(nullptr), document_.path()) >= 0 &&
                       file.commit();
  if (!written) ShowWarning(&frame_, tr("导出失败!"), file.errorString());
  return written;
}

}  // namespace quor
