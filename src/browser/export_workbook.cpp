#include "browser/export_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <vector>

#include "browser/utf_text.h"
#include "model/platform.h"

namespace quor {

namespace {

constexpr int kTimeColumn = 1;  // the only text column of the data list

// One worksheet being written row by row (the workbook is in constant-memory mode):
// its cells, its header row frozen, and its columns as wide as their widest text.
class SheetWriter {
 public:
  explicit SheetWriter(lxw_worksheet* sheet) : sheet_(sheet) {
    worksheet_freeze_panes(sheet_, 1, 0);
  }

  bool text(lxw_row_t row, lxw_col_t col, const std::string& text) {
    const std::string valid = ValidUtf8(text);
    fit(col, valid);
    return worksheet_write_string(sheet_, row, col, valid.c_str(), nullptr) == LXW_NO_ERROR;
  }

  // A cell of a number column: a number when the whole text reads as one, else the text.
  bool number(lxw_row_t row, lxw_col_t col, const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
      return this->text(row, col, text);
    }
    fit(col, text);
    return worksheet_write_number(sheet_, row, col, value, nullptr) == LXW_NO_ERROR;
  }

  // Sets the column widths once every cell is written.
  bool finish() {
    // Excel's widths count characters of the default font; a wide character takes two,
    // and two more leave the text clear of the cell's edges. 255 is Excel's largest.
    constexpr int kPadding = 2;
    constexpr int kMaxWidth = 255;
    bool ok = true;
    for (size_t col = 0; col < widths_.size(); ++col) {
      const double width = std::min(widths_[col] + kPadding, kMaxWidth);
      ok = ok && worksheet_set_column(sheet_, col, col, width, nullptr) == LXW_NO_ERROR;
    }
    return ok;
  }

 private:
  void fit(lxw_col_t col, const std::string& text) {
    if (col >= widths_.size()) widths_.resize(col + 1, 0);
    widths_[col] = std::max(widths_[col], DisplayWidth(text));
  }

  lxw_worksheet* sheet_;
  std::vector<int> widths_;
};

bool WriteRecords(lxw_worksheet* sheet, const TableTexts& view) {
  SheetWriter writer(sheet);
  const auto& columns = view.columns();
  bool ok = true;
  for (size_t col = 0; col < columns.size(); ++col)
    ok = ok && writer.text(0, col, columns[col].header);
  for (int row = 0; ok && row < view.shownCount(); ++row) {
    const std::vector<std::string> cells = view.rowTexts(row);
    for (size_t col = 0; ok && col < cells.size(); ++col) {
      ok = col == kTimeColumn ? writer.text(row + 1, col, cells[col])
                              : writer.number(row + 1, col, cells[col]);
    }
  }
  return ok && writer.finish();
}

bool WriteParams(lxw_worksheet* sheet, const TableTexts& view) {
  SheetWriter writer(sheet);
  bool ok = writer.text(0, 0, "记录的参数") && writer.text(0, 1, "内容");
  lxw_row_t row = 1;
  for (const auto& [label, text] : view.paramRows()) {
    ok = ok && writer.text(row, 0, label) && writer.text(row, 1, text);
    ++row;
  }
  return ok && writer.finish();
}

FileResult WriteWorkbook(const std::string& path, const TableTexts& view) {
  // Constant-memory mode: each row goes to a temporary file once the next one starts,
  // so a full logger's records do not pile up in memory. Cells are written in order.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  if (book == nullptr) return FileResult::Failure();
  lxw_worksheet* records = workbook_add_worksheet(book, "数据记录");
  lxw_worksheet* params = workbook_add_worksheet(book, "参数表");
  const bool filled = records != nullptr && params != nullptr && WriteRecords(records, view) && WriteParams(params, view);
  // Each sheet's rows wait in a temporary file that the library closes as it copies the
  // sheet into the workbook; when the copying fails, the sheets not reached yet keep
  // theirs open, so they are closed here.
  std::vector<OpenStream> sheetFiles;
  for (const lxw_worksheet* sheet : {records, params}) {
    if (sheet != nullptr) sheetFiles.push_back(RememberStream(sheet->optimize_tmpfile));
  }
  // workbook_close writes the file and frees the workbook in every case.
  errno = 0;
  const lxw_error closed = workbook_close(book);
  // The library names its own error; a failed file operation also leaves errno.
  const int error = errno;
  if (closed == LXW_NO_ERROR && filled) return FileResult::Success();
  if (closed == LXW_NO_ERROR) return FileResult::Failure();
  for (const OpenStream& file : sheetFiles) CloseIfStillOpen(file);
  return error != 0 ? FileResult::FromErrno(error) : FileResult::Failure(lxw_strerror(closed));
}

}  // namespace

FileResult ExportWorkbook(const std::string& path, const TableTexts& view) {
  return ReplaceFile(path, [&view](const std::string& tempPath) {
    // The library writes numbers into the sheet's XML with printf: "23,5" under a
    // locale with a decimal comma, unless this thread uses the C locale meanwhile. Its
    // lines about a failure, naming the temporary file, would only repeat our message.
    FileResult written;
    WithCLocale([&] { WithoutStandardError([&] { written = WriteWorkbook(tempPath, view); }); });
    return written;
  });
}

}  // namespace quor
