/*
 * Text helpers for CSV output: field quoting, joining fields into a line, a test for the lists'
 * number format, and a guard that keeps text cells from being read as formulas.
 */
#include "browser/csv_text.h"

namespace quor {

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    // Each quote is doubled, so a"b,c becomes "a""b,c".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += CsvField(fields[i]);
  }
  return out + "\r\n";
}

bool IsListNumber(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // Rejects a bare "-" and a leading zero followed by more digits, such as "007", while "0" and
  // "-0" pass. text[digits] is read only after at least one digit was found.
  bool ok = i > digits && !(text[digits] == '0' && i - digits > 1);
  if (ok && i < text.size() && text[i] == '.') {
    const size_t fraction = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    ok = i > fraction;
  }
  return ok && i == text.size();
}

std::string SpreadsheetText(std::string_view text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
    return "'" + std::string(text);
  }
  return std::string(text);
}

}  // namespace quor
