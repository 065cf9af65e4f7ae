// The module quor-xlsx.so: the calls into libxlsxwriter, behind the table of
// workbook_module.h.
#include <xlsxwriter.h>

#include <memory>

#include "browser/workbook_module.h"

namespace quor {
namespace {

// Adapts one libxlsxwriter workbook to XlsxBook; sheet numbers are indexes into sheets_.
class LibraryXlsxBook : public XlsxBook {
 public:
  explicit LibraryXlsxBook(lxw_workbook* book) : book_(book) {}
  // A book not closed explicitly is closed, and so written, when destroyed.
  ~LibraryXlsxBook() override {
    if (book_ != nullptr) close();
  }

  int addSheet(const char* name) override {
    lxw_worksheet* sheet = workbook_add_worksheet(book_, name);
    if (sheet == nullptr) return -1;
    // Freezes each new sheet's top row; -1 when the library refuses the sheet.
    worksheet_freeze_panes(sheet, 1, 0);
    sheets_.push_back(sheet);
    return static_cast<int>(sheets_.size()) - 1;
  }
  bool text(int sheet, int row, int col, const char* utf8) override {
    return worksheet_write_string(sheets_[sheet], row, col, utf8, nullptr) == LXW_NO_ERROR;
  }
  bool number(int sheet, int row, int col, double value) override {
    return worksheet_write_number(sheets_[sheet], row, col, value, nullptr) == LXW_NO_ERROR;
  }
  bool columnWidth(int sheet, int col, double characters) override {
    return worksheet_set_column(sheets_[sheet], col, col, characters, nullptr) == LXW_NO_ERROR;
  }
  std::vector<FILE*> sheetFiles() const override {
    std::vector<FILE*> files;
    // In constant-memory mode each worksheet writes its rows to optimize_tmpfile; the handles stay
    // the library's.
    for (const lxw_worksheet* sheet : sheets_) files.push_back(sheet->optimize_tmpfile);
    return files;
  }
  const char* close() override {
    // workbook_close writes the file and frees the workbook in every case.
    const lxw_error closed = workbook_close(book_);
    // Clearing book_ keeps the destructor from closing again; null means success, anything else is
    // the library's error text.
    book_ = nullptr;
    sheets_.clear();
    return closed == LXW_NO_ERROR ? nullptr : lxw_strerror(closed);
  }

 private:
  lxw_workbook* book_;
  std::vector<lxw_worksheet*> sheets_;
};

XlsxBook* OpenXlsx(const char* path) {
  lxw_workbook_options options{};
  // Constant memory flushes each row when the next starts, so rows must be written in ascending
  // order; the caller owns the returned book, and a failed open gives null.
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(path, &options);
  return book == nullptr ? nullptr : new LibraryXlsxBook(book);
}

}  // namespace
}  // namespace quor

extern "C" const quor::XlsxModule* QuorXlsxModule() {
  static const quor::XlsxModule module = {quor::OpenXlsx};
  return &module;
}
