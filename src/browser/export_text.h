// Text export of the data view: its parameter list and data list as UTF-16LE text.
#pragma once

#include <string>

#include "browser/table_texts.h"
#include "model/file_result.h"

namespace quor {

// The bytes of the text export: byte-order mark FF FE, the parameter rows without a
// header, the data list's quoted header line, then one line per shown row. Cells are
// separated by commas and cut to 49 UTF-16 units; lines end with CR LF.
std::string MakeExportText(const TableTexts& view);

// Writes MakeExportText to `path`, replacing any file there as ReplaceFile does: a
// failure leaves the file that was there unchanged.
FileResult ExportText(const std::string& path, const TableTexts& view);

}  // namespace quor
