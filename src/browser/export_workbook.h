// Workbook exports of the data view: worksheets "数据记录" and "参数表" in an Office
// Open XML workbook (.xlsx) or an Excel 97-2003 workbook (.xls).
#pragma once

#include <string>

#include "browser/table_texts.h"
#include "model/file_result.h"

namespace quor {

// Writes an Office Open XML workbook to `path`, replacing any file there. Sheet
// "数据记录" holds the data list (header row, then the shown rows; the time column as
// text, every other column as numbers), sheet "参数表" the parameter list under the
// headers "记录的参数" and "内容", all text. Replaces the file as ReplaceFile does: a
// failure leaves the file that was there unchanged.
FileResult ExportWorkbook(const std::string& path, const TableTexts& view);

// The same two sheets as ExportWorkbook, with the same cells and column widths, as an
// Excel 97-2003 (BIFF8) workbook in a compound document. Replaces the file as
// ReplaceFile does.
FileResult ExportXlsWorkbook(const std::string& path, const TableTexts& view);

}  // namespace quor
