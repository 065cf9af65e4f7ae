// An Excel 97-2003 workbook (BIFF8) with worksheets of number and text cells: its
// "Workbook" stream and the compound document file that holds it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quor {

struct XlsModule;

class Biff8Workbook {
 public:
  static constexpr int kMaxRows = 65536;
  static constexpr int kMaxColumns = 256;
  static constexpr size_t kMaxTextUnits = 32767;  // UTF-16 units Excel keeps in a cell
  static constexpr int kMaxColumnWidth = 255;     // characters

  // Starts a worksheet named `name` (cut to Excel's 31 characters); the cells, widths
  // and the frozen row that follow belong to it.
  void addSheet(const std::string& name);
  // Writes a cell of the current sheet; false before the first sheet and outside its
  // rows and columns. An empty text writes no cell; a longer text is cut.
  bool number(int row, int col, double value);
  bool text(int row, int col, const std::string& utf8);
  // Width of a column of the current sheet in characters of the default font, up to
  // kMaxColumnWidth; false as for the cells.
  bool setColumnWidth(int col, double characters);
  // Keeps the current sheet's first row in view while the rows below scroll.
  void freezeTopRow();

  // The workbook stream: the workbook globals with the shared string table, then
  // every sheet in the order added.
  std::string stream() const;
  // The workbook file: a compound document (OLE2) holding stream() as its stream
  // "Workbook", built in memory by libgsf in its module; empty if the library
  // fails.
  std::vector<uint8_t> document(const XlsModule& module) const;

 private:
  struct Sheet {
    std::string name;
    std::string cells;  // the cell records, in the order written
    int rowEnd = 0;     // one past the last row and column holding a cell
    int colEnd = 0;
    bool frozen = false;
    std::vector<uint16_t> widths;  // per column in 1/256 characters; 0 for the default
  };

  bool inSheet(int row, int col) const;
  // Appends a cell record of the current sheet: row, column, format and `value`.
  void addCell(uint16_t type, int row, int col, std::string_view value);
  void appendSharedStrings(std::string& out) const;
  void appendSheet(const Sheet& sheet, bool active, std::string& out) const;

  std::vector<Sheet> sheets_;
  // The shared string table: each distinct text once, in the order first written.
  std::unordered_map<std::string, uint32_t> stringIndex_;  // encoded text → index
  std::vector<const std::string*> strings_;                // keys of stringIndex_
  uint32_t textCells_ = 0;
};

}  // namespace quor
