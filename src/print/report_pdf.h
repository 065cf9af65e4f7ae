// The pages of a print job written as a PDF document, without a printer or a window:
// what quorctl report writes, on the page size and orientation asked for.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <cstdint>
#include <optional>
#include <string>

#include "print/print_list_trend.h"

class QIODevice;

namespace quor {

struct PdfPageSetup {
  QPageSize::PageSizeId size = QPageSize::A4;
  // Empty: the orientation printing sets for the choice (portrait for the report,
  // landscape for the chart).
  std::optional<QPageLayout::Orientation> orientation;
};

// The orientation printing sets for a choice.
QPageLayout::Orientation DefaultOrientation(PrintChoice choice);

// Prints every page of `printer`'s current choice into `out` as a PDF, with the margins
// and resolution of Qt's PDF printer, so that the pages are those the desktop program
// prints to PDF; the document's title is that of its first page, its author the
// instrument number, its creator the program. Returns the page count, or -1 when `out` cannot be
// written. A job of no pages writes nothing.
int WritePdf(CPrintListTrend& printer, QIODevice& out, const PdfPageSetup& setup, int64_t now,
             const std::string& recordPath);

}  // namespace quor
