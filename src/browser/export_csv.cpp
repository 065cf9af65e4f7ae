/*
 * Builds the CSV export in memory from the view's headers and shown rows, then hands the bytes to
 * ReplaceFileBytes.
 */
#include "browser/export_csv.h"

#include <cstdint>
#include <span>
#include <vector>

#include "browser/csv_text.h"
#include "model/platform.h"

namespace quor {

namespace {

std::string CsvCells(std::vector<std::string> cells) {
  for (std::string& cell : cells) {
    // Numbers skip SpreadsheetText, so "-5" stays a number instead of gaining an apostrophe;
    // headers pass through the same rule.
    if (!IsListNumber(cell)) cell = SpreadsheetText(cell);
  }
  return CsvLine(cells);
}

}  // namespace

std::string MakeExportCsv(const TableTexts& view) {
  std::vector<std::string> headers;
  for (const ListColumn& column : view.columns()) headers.push_back(column.header);
  std::string out = "\xEF\xBB\xBF" + CsvCells(std::move(headers));
  for (int row = 0; row < view.shownCount(); ++row) out += CsvCells(view.rowTexts(row));
  return out;
}

FileResult ExportCsv(const std::string& path, const TableTexts& view) {
  return ReplaceFileBytes(path, MakeExportCsv(view));
}

}  // namespace quor
