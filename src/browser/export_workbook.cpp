#include "browser/export_workbook.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

#include "browser/export_biff8.h"
#include "browser/utf_text.h"
#include "browser/workbook_module.h"
#include "model/platform.h"
#include "model/tr_text.h"

namespace quor {

namespace {

constexpr int kTimeColumn = 1;  // the only text column of the data list

// One worksheet's cells in one of the two workbook formats.
class SheetCells {
 public:
  virtual ~SheetCells() = default;
  virtual bool text(int row, int col, const std::string& text) = 0;
  virtual bool number(int row, int col, double value) = 0;
  virtual bool columnWidth(int col, double characters) = 0;
};

// An Office Open XML worksheet with its header row frozen.
class XlsxSheet : public SheetCells {
 public:
  XlsxSheet(XlsxBook& book, int sheet) : book_(book), sheet_(sheet) {}
  bool text(int row, int col, const std::string& text) override {
    return book_.text(sheet_, row, col, text.c_str());
  }
  bool number(int row, int col, double value) override {
    return book_.number(sheet_, row, col, value);
  }
  bool columnWidth(int col, double characters) override {
    return book_.columnWidth(sheet_, col, characters);
  }

 private:
  XlsxBook& book_;
  int sheet_;
};

// A new BIFF8 worksheet of `book` with its header row frozen.
class XlsSheet : public SheetCells {
 public:
  XlsSheet(Biff8Workbook& book, const std::string& name) : book_(book) {
    book_.addSheet(name);
    book_.freezeTopRow();
  }
  bool text(int row, int col, const std::string& text) override {
    return book_.text(row, col, text);
  }
  bool number(int row, int col, double value) override { return book_.number(row, col, value); }
  bool columnWidth(int col, double characters) override {
    return book_.setColumnWidth(col, characters);
  }

 private:
  Biff8Workbook& book_;
};

// Writes a worksheet's cells row by row (in order, as the constant-memory mode needs)
// and makes its columns as wide as their widest text.
class SheetWriter {
 public:
  explicit SheetWriter(SheetCells& cells) : cells_(cells) {}

  bool text(int row, int col, const std::string& text) {
    const std::string valid = ValidUtf8(text);
    fit(col, valid);
    return cells_.text(row, col, valid);
  }

  // A cell of a number column: a number when the whole text reads as one, else the text.
  bool number(int row, int col, const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
      return this->text(row, col, text);
    }
    fit(col, text);
    return cells_.number(row, col, value);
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
      ok = ok && cells_.columnWidth(static_cast<int>(col), width);
    }
    return ok;
  }

 private:
  void fit(int col, const std::string& text) {
    const size_t index = static_cast<size_t>(col);
    if (index >= widths_.size()) widths_.resize(index + 1, 0);
    widths_[index] = std::max(widths_[index], DisplayWidth(text));
  }

  SheetCells& cells_;
  std::vector<int> widths_;
};

bool WriteRecords(SheetCells& cells, const TableTexts& view) {
  SheetWriter writer(cells);
  const auto& columns = view.columns();
  bool ok = true;
  for (size_t col = 0; col < columns.size(); ++col)
    ok = ok && writer.text(0, static_cast<int>(col), columns[col].header);
  for (int row = 0; ok && row < view.shownCount(); ++row) {
    const std::vector<std::string> texts = view.rowTexts(row);
    for (int col = 0; ok && col < static_cast<int>(texts.size()); ++col) {
      ok = col == kTimeColumn ? writer.text(row + 1, col, texts[col])
                              : writer.number(row + 1, col, texts[col]);
    }
  }
  return ok && writer.finish();
}

bool WriteParams(SheetCells& cells, const TableTexts& view) {
  SheetWriter writer(cells);
  bool ok = writer.text(0, 0, Tr("ExportWorkbook", "记录的参数")) &&
            writer.text(0, 1, Tr("ExportWorkbook", "内容"));
  int row = 1;
  for (const auto& [label, text] : view.paramRows()) {
    ok = ok && writer.text(row, 0, label) && writer.text(row, 1, text);
    ++row;
  }
  return ok && writer.finish();
}

FileResult WriteWorkbook(const XlsxModule& module, const std::string& path,
                         const TableTexts& view) {
  // Constant-memory mode: each row goes to a temporary file once the next one starts,
  // so a full logger's records do not pile up in memory. Cells are written in order.
  const std::unique_ptr<XlsxBook> book(module.openXlsx(path.c_str()));
  if (book == nullptr) return FileResult::Failure();
  const int records = book->addSheet(Tr("ExportWorkbook", "数据记录"));
  const int params = book->addSheet(Tr("ExportWorkbook", "参数表"));
  bool filled = records >= 0 && params >= 0;
  if (filled) {
    XlsxSheet recordCells(*book, records);
    XlsxSheet paramCells(*book, params);
    filled = WriteRecords(recordCells, view) && WriteParams(paramCells, view);
  }
  // Each sheet's rows wait in a temporary file that the library closes as it copies the
  // sheet into the workbook; when the copying fails, the sheets not reached yet keep
  // theirs open, so they are closed here.
  std::vector<OpenStream> sheetFiles;
  for (FILE* file : book->sheetFiles()) sheetFiles.push_back(RememberStream(file));
  errno = 0;
  const char* closeError = book->close();
  // The library names its own error; a failed file operation also leaves errno.
  const int error = errno;
  if (closeError == nullptr && filled) return FileResult::Success();
  if (closeError == nullptr) return FileResult::Failure();
  for (const OpenStream& file : sheetFiles) CloseIfStillOpen(file);
  return error != 0 ? FileResult::fromErrno(error) : FileResult::Failure(closeError);
}

}  // namespace

FileResult ExportXlsWorkbook(const std::string& path, const TableTexts& view) {
  Biff8Workbook book;
  XlsSheet records(book, Tr("ExportWorkbook", "数据记录"));
  if (!WriteRecords(records, view)) return FileResult::Failure();
  XlsSheet params(book, Tr("ExportWorkbook", "参数表"));
  if (!WriteParams(params, view)) return FileResult::Failure();
  std::string error;
  const XlsModule* module = LoadXlsModule(error);
  if (module == nullptr) return FileResult::Failure(error);
  const std::vector<uint8_t> document = book.document(*module);
  if (document.empty()) return FileResult::Failure();
  return ReplaceFileBytes(path, document);
}

FileResult ExportWorkbook(const std::string& path, const TableTexts& view) {
  std::string error;
  const XlsxModule* module = LoadXlsxModule(error);
  if (module == nullptr) return FileResult::Failure(error);
  return ReplaceFile(path, [module, &view](const std::string& tempPath) {
    // The library writes numbers into the sheet's XML with printf: "23,5" under a
    // locale with a decimal comma, unless this thread uses the C locale meanwhile. Its
    // lines about a failure, naming the temporary file, would only repeat our message.
    FileResult written;
    WithCLocale(
        [&] { WithoutStandardError([&] { written = WriteWorkbook(*module, tempPath, view); }); });
    return written;
  });
}

}  // namespace quor
