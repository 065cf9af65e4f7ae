#include "browser/export_workbook.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <charconv>
#include <cmath>

#include "browser/utf_text.h"
#include "model/platform.h"

namespace quor {

namespace {

constexpr int kTimeColumn = 1;  // the only text column of the data list

bool WriteText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& text) {
  return worksheet_write_string(sheet, row, col, ValidUtf8(text).c_str(), nullptr) == LXW_NO_ERROR;
}

// A cell of a number column: a number when the whole text reads as one, else the text.
bool WriteNumber(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return WriteText(sheet, row, col, text);
  }
  return worksheet_write_number(sheet, row, col, value, nullptr) == LXW_NO_ERROR;
}

bool WriteRecords(lxw_worksheet* sheet, const TableTexts& view) {
  const auto& columns = view.columns();
  bool ok = true;
  for (size_t col = 0; col < columns.size(); ++col) ok = ok && WriteText(sheet, 0, col, columns[col].header);
  for (int row = 0; ok && row < view.shownCount(); ++row) {
    const std::vector<std::string> cells = view.rowTexts(row);
    for (size_t col = 0; ok && col < cells.size(); ++col) {
      ok = col == kTimeColumn ? WriteText(sheet, row + 1, col, cells[col]) : WriteNumber(sheet, row + 1, col, cells[col]);
    }
  }
  return ok;
}

bool WriteParams(lxw_worksheet* sheet, const TableTexts& view) {
  bool ok = WriteText(sheet, 0, 0, "记录的参数") && WriteText(sheet, 0, 1, "内容");
  lxw_row_t row = 1;
  for (const auto& [label, text] : view.paramRows()) {
    ok = ok && WriteText(sheet, row, 0, label) && WriteText(sheet, row, 1, text);
    ++row;
  }
  return ok;
}

FileResult WriteWorkbook(const std::string& path, const TableTexts& view) {
  lxw_workbook* book = workbook_new(path.c_str());
  if (book == nullptr) return FileResult::Failure();
  lxw_worksheet* records = workbook_add_worksheet(book, "数据记录");
  lxw_worksheet* params = workbook_add_worksheet(book, "参数表");
  const bool filled = records != nullptr && params != nullptr && WriteRecords(records, view) && WriteParams(params, view);
  // workbook_close writes the file and frees the workbook in every case.
  errno = 0;
  const lxw_error closed = workbook_close(book);
  if (closed == LXW_NO_ERROR && filled) return FileResult::Success();
  if (closed == LXW_NO_ERROR) return FileResult::Failure();
  // The library names its own error; a failed file operation also leaves errno.
  const int error = errno;
  return error != 0 ? FileResult::FromErrno(error) : FileResult::Failure(lxw_strerror(closed));
}

}  // namespace

FileResult ExportWorkbook(const std::string& path, const TableTexts& view) {
  return ReplaceFile(path, [&view](const std::string& tempPath) {
    // The library writes numbers into the sheet's XML with printf: "23,5" under a
    // locale with a decimal comma, unless this thread uses the C locale meanwhile.
    FileResult written;
    WithCLocale([&] { written = WriteWorkbook(tempPath, view); });
    return written;
  });
}

}  // namespace quor
