// RFC 4180 CSV text: fields quoted where needed and lines ended by CR LF, written by
// quorctl's --format csv and by the ".csv" export.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quor {

// One CSV field: quoted, with inner quotes doubled, when it holds a comma, a quote or
// a line break; else as it is.
std::string CsvField(std::string_view text);
// The fields joined by commas, ended by CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

// Whether `text` is a number as the lists write it: -?(0|[1-9][0-9]*)(\.[0-9]+)?.
bool IsListNumber(std::string_view text);

// A text cell a spreadsheet takes as text: one beginning with '=', '+', '-', '@', a tab
// or a carriage return, which a spreadsheet would read as a formula, gets a leading
// apostrophe.
std::string SpreadsheetText(std::string_view text);

}  // namespace quor
