// Reads an Excel 97-2003 workbook back with Debian's python3-xlrd (read_xls.py), as an
// independent reader of what the BIFF8 writer wrote.
#pragma once

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quor::test {

struct XlsCell {
  bool text = false;
  std::string value;  // numbers as Python writes them: "23.5", "61.0"
};

struct XlsSheet {
  std::string name;
  int rows = 0;
  int columns = 0;
  int frozenRows = 0;
  std::map<int, double> widths;          // characters, by column
  std::map<std::string, XlsCell> cells;  // by reference ("A1")
};

struct XlsBook {
  std::vector<XlsSheet> sheets;
  std::vector<std::string> otherLines;  // xlrd's notes and errors; none for a sound file
};

inline XlsBook ReadXls(const std::string& path) {
  const std::string command = "/usr/bin/python3 '" READ_XLS_SCRIPT "' '" + path + "' 2>&1";
  XlsBook book;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return book;
  std::string out;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);

  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() == 5 && fields[0] == "sheet") {
      book.sheets.push_back(
          {fields[1], std::stoi(fields[2]), std::stoi(fields[3]), std::stoi(fields[4]), {}, {}});
    } else if (fields.size() == 3 && fields[0] == "width" && !book.sheets.empty()) {
      book.sheets.back().widths[std::stoi(fields[1])] = std::stod(fields[2]);
    } else if (fields.size() >= 3 && fields[0] == "cell" && !book.sheets.empty() &&
               (fields[2] == "text" || fields[2] == "number")) {
      book.sheets.back().cells[fields[1]] = {fields[2] == "text",
                                             fields.size() > 3 ? fields[3] : ""};
    } else {
      book.otherLines.push_back(line);
    }
  }
  return book;
}

}  // namespace quor::test
