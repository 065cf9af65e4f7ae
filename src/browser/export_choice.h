// The export command's choice of writer by the name of the chosen file.
#pragma once

#include <string>

#include "browser/table_texts.h"

namespace quor {

enum class ExportKind { Workbook, Text, Skipped };

struct ExportOutcome {
  ExportKind kind = ExportKind::Skipped;
  bool ok = false;
  std::string path;  // the chosen path with white space trimmed from both ends
};

// Which writer a path selects: ".xls" and ".xlsx" (any case) the workbook, any other
// extension the text file; a file name without a dot after its first character none.
ExportKind ExportKindForPath(const std::string& path);

// Trims the path, chooses the writer and writes. `ok` is false for Skipped.
ExportOutcome ExportByName(const std::string& path, const TableTexts& view);

}  // namespace quor
