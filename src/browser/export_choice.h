// The export command's choice of writer by the name of the chosen file.
#pragma once

#include <string>

#include "browser/table_texts.h"
#include "model/file_result.h"

namespace quor {

enum class ExportKind { Workbook, XlsWorkbook, Csv, Text, Skipped };

struct ExportOutcome {
  ExportKind kind = ExportKind::Skipped;
  FileResult result;  // a failure for Skipped
  std::string path;   // the chosen path with white space trimmed from both ends
};

// Which writer a path selects: ".xlsx" (any case) the Office Open XML workbook, ".xls"
// the Excel 97-2003 workbook, ".csv" the CSV file, any other extension the text file; a
// file name without a dot after its first character none.
ExportKind ExportKindForPath(const std::string& path);

// Writes the export of `kind` to `path`; Skipped writes nothing and fails.
FileResult Export(ExportKind kind, const std::string& path, const TableTexts& view);

// Trims the path, chooses the writer by its name and writes.
ExportOutcome ExportByName(const std::string& path, const TableTexts& view);

}  // namespace quor
