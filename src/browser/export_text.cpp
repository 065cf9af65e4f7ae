/*
 * Builds the bytes of a comma-separated UTF-16LE text: the FF FE byte-order mark, one two-cell
 * line per parameter, the data list's header with each name quoted, then one line per shown row.
 * Data cells go through AppendRow unquoted and cut to kCellUnits; headers are never cut.
 * ExportText hands the finished bytes to ReplaceFileBytes.
 */
#include "browser/export_text.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "browser/utf_text.h"
#include "model/platform.h"

namespace quor {

namespace {

constexpr size_t kCellUnits = 49;

void AppendAscii(const char* text, std::string& out) {
  // The largest size_t as the limit means fixed punctuation is never cut.
  AppendUtf16Le(text, std::numeric_limits<size_t>::max(), out);
}

template <typename Cells>
void AppendRow(const Cells& cells, std::string& out) {
  bool first = true;
  for (const std::string& cell : cells) {
    if (!first) AppendAscii(",", out);
    first = false;
    AppendUtf16Le(cell, kCellUnits, out);
  }
  AppendAscii("\r\n", out);
}

}  // namespace

std::string MakeExportText(const TableTexts& view) {
  std::string out = "\xFF\xFE";
  for (const auto& [label, text] : view.paramRows()) AppendRow(std::array{label, text}, out);

  const auto& columns = view.columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    AppendAscii("\"", out);
    AppendUtf16Le(columns[i].header, std::numeric_limits<size_t>::max(), out);
    AppendAscii(i + 1 < columns.size() ? "\"," : "\"\r\n", out);
  }
  for (int row = 0; row < view.shownCount(); ++row) AppendRow(view.rowTexts(row), out);
  return out;
}

FileResult ExportText(const std::string& path, const TableTexts& view) {
  return ReplaceFileBytes(path, MakeExportText(view));
}

}  // namespace quor
