// CSV export of the data view: its data list as a table a spreadsheet opens.
#pragma once

#include <string>

#include "browser/table_texts.h"
#include "model/file_result.h"

namespace quor {

// The bytes of the CSV export: RFC 4180 in UTF-8 after the byte-order mark EF BB BF,
// the data list's header row, then one row per shown record. A cell that is a number
// as the list writes it stays as it is, negative ones included; every other cell is
// text and gets SpreadsheetText's apostrophe where a spreadsheet would see a formula.
std::string MakeExportCsv(const TableTexts& view);

// Writes MakeExportCsv to `path`, replacing any file there as ReplaceFile does: a
// failure leaves the file that was there unchanged.
FileResult ExportCsv(const std::string& path, const TableTexts& view);

}  // namespace quor
