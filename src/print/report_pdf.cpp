#include "print/report_pdf.h"

#include <QIODevice>
#include <QPdfWriter>

namespace quor {

QPageLayout::Orientation DefaultOrientation(PrintChoice choice) {
  return choice == PrintChoice::Chart ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int WritePdf(CPrintListTrend& printer, QIODevice& out, const PdfPageSetup& setup, int64_t now,
             const std::string& recordPath) {
  // The writer opens a closed device itself but does not say when that fails.
  if (!out.isWritable() && !out.open(QIODevice::WriteOnly)) return -1;
  QPdfWriter writer(&out);
  writer.setCreator(QStringLiteral("quor"));
  writer.setTitle(ReportTitle(printer.choice()));
  writer.setPageSize(QPageSize(setup.size));
  writer.setPageOrientation(setup.orientation.value_or(DefaultOrientation(printer.choice())));
  const int pages = printer.BeginPrinting(writer, now, recordPath, true);
  if (pages == 0) return 0;
  return printer.PrintPages(writer, 1, pages) ? pages : -1;
}

}  // namespace quor
