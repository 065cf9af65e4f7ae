// The print commands: print (57607, Ctrl+P), direct print (57608), print preview
// (57609) and export to PDF (32797, "导出PDF...") of the data view's report or chart
// while it is shown with a record set, and print set-up (57606) at any time. The program's printer
// settings live here for the life of the frame; with no printer installed they are Qt's PDF
// printer, so the print dialog still saves the pages as a PDF file.
#pragma once

#include <QObject>
#include <QPrinter>
#include <memory>
#include <optional>

#include "app/command_target.h"
#include "print/page_model.h"
#include "print/print_list_trend.h"
#include "ui/print/sel_print_dlg.h"

namespace quor {

class CDataView;
class CMainFrame;
class RecordDocument;

inline constexpr int kPortrait = 1;
inline constexpr int kLandscape = 2;

// SetPrintOrientation: the printer's orientation before (kPortrait or kLandscape), or
// -1 when there is no valid printer; sets it to `orientation` when that is kPortrait
// or kLandscape.
int SetPrintOrientation(QPrinter& printer, int orientation);

class FramePrint : public QObject, public CommandTarget {
  Q_OBJECT

 public:
  // A child of `frame`; prints what its data view shows of `document`'s record set.
  FramePrint(CMainFrame& frame, RecordDocument& document);

  std::optional<bool> commandEnabled(int id) const override;
  void runCommand(int id) override;

  // The choice of the last print or preview (the report at first).
  PrintChoice choice() const { return selection_.choice; }
  const PrintSelection& selection() const { return selection_; }
  // The printer, made at its first use: making it loads the printing system's plugin
  // (CUPS, with its libraries), which the start does not need.
  QPrinter& printer();
  // The job of the current choice on `printer`, the pages of its page range (all when
  // it has none); a job of no pages prints nothing. Warns and returns false when the
  // printer cannot be painted on (e.g. an unwritable PDF file).
  bool Print(QPrinter& printer);
  // The job of the current selection written to the PDF file `path`, without the print
  // dialog, on the printer's page size. Warns and returns false when it cannot be
  // written.
  bool exportPdf(const QString& path);

 private:
  // The choice dialog; on OK keeps the choice and sets the orientation for it.
  bool choose(CSelPrintDlg::Purpose purpose);
  // The frame's data view, made if it is not yet; null when the frame has another.
  const CDataView* dataView() const;
  // A job of the current choice begun on `printer` with what `view` shows; its page
  // count in `pages`.
  CPrintListTrend beginJob(const CDataView& view, QPrinter& printer, int& pages) const;
  // A job of the current choice with what `view` shows.
  CPrintListTrend makeJob(const CDataView& view) const;
  void onPrint(bool direct);
  void onPreview();
  void onExportPdf();

  CMainFrame& frame_;
  RecordDocument& document_;
  std::unique_ptr<QPrinter> printer_;
  PrintSelection selection_;
};

}  // namespace quor
