#include "app/frame_print.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <algorithm>
#include <ctime>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/message_box.h"
#include "document/record_document.h"
#include "print/print_list_trend.h"
#include "ui/chart/trend_wave.h"
#include "ui/data_view/data_view.h"

namespace quor {

int SetPrintOrientation(QPrinter& printer, int orientation) {
  if (!printer.isValid()) return -1;
  const int previous =
      printer.pageLayout().orientation() == QPageLayout::Landscape ? kLandscape : kPortrait;
  if (orientation == kPortrait) printer.setPageOrientation(QPageLayout::Portrait);
  if (orientation == kLandscape) printer.setPageOrientation(QPageLayout::Landscape);
  return previous;
}

FramePrint::FramePrint(CMainFrame& frame, CDataView& view, RecordDocument& document)
    : QObject(&frame), frame_(frame), view_(&view), document_(document) {}

std::optional<bool> FramePrint::commandEnabled(int id) const {
  switch (id) {
    case cmd::kFilePrintSetup:
      return true;
    case cmd::kFilePrint:
    case cmd::kFilePrintDirect:
    case cmd::kFilePrintPreview:
      // The data view's commands: only while it is shown, with a record set.
      return view_ && frame_.view(frame_.activeView()) == view_ && view_->hasRecordSet();
    default:
      return std::nullopt;
  }
}

void FramePrint::runCommand(int id) {
  switch (id) {
    case cmd::kFilePrintSetup: {
      QPageSetupDialog dialog(&printer_, &frame_);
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
    default:
      break;
  }
}

bool FramePrint::Choose(CSelPrintDlg::Purpose purpose) {
  const std::optional<PrintChoice> chosen = CSelPrintDlg::Choose(&frame_, choice_, purpose);
  if (!chosen) return false;
  choice_ = *chosen;
  SetPrintOrientation(printer_, choice_ == PrintChoice::Report ? kPortrait : kLandscape);
  return true;
}

void FramePrint::onPrint(bool direct) {
  if (!Choose(CSelPrintDlg::Purpose::Print) || !view_) return;
  // Direct print skips the print dialog, unless there is no printer to print to: then
  // the dialog asks for the PDF file.
  const bool noPrinter =
      printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty();
  if (!direct || noPrinter) {
    int pages = 0;
    BeginJob(printer_, pages);
    QPrintDialog dialog(&printer_, &frame_);
    dialog.setMinMax(1, std::max(1, pages));
    if (dialog.exec() != QDialog::Accepted) return;
  }
  Print(printer_);
}

void FramePrint::onPreview() {
  if (!Choose(CSelPrintDlg::Purpose::Preview)) return;
  QPrintPreviewDialog preview(&printer_, &frame_);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* printer) { Print(*printer); });
  preview.exec();
}

CPrintListTrend FramePrint::BeginJob(QPrinter& printer, int& pages) const {
  CPrintListTrend job(view_->texts(), view_->chart()->state());
  job.setChoice(choice_);
  pages =
      job.BeginPrinting(printer, std::time(nullptr), document_.path(), document_.hasRecordSet());
  return job;
}

bool FramePrint::Print(QPrinter& printer) {
  if (!view_) return false;
  int pages = 0;
  const CPrintListTrend job = BeginJob(printer, pages);
  int first = 1, last = pages;
  if (printer.printRange() == QPrinter::PageRange) {
    first = std::max(first, printer.fromPage());
    last = std::min(last, printer.toPage());
  }
  if (first > last) return true;
  if (!job.PrintPages(printer, first, last)) {
    ShowWarning(&frame_, QStringLiteral("打印失败!"), printer.outputFileName());
    return false;
  }
  return true;
}

}  // namespace quor
