/*
 * Maps a chosen export path to a writer by its extension and dispatches to it. ExportByName trims
 * the path once and uses the trimmed form both to choose the writer and to write.
 */
#include "browser/export_choice.h"

#include <strings.h>

#include "browser/export_csv.h"
#include "browser/export_text.h"
#include "browser/export_workbook.h"

namespace quor {

namespace {

constexpr const char* kWhiteSpace = " \t\r\n\v\f";

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(kWhiteSpace);
  // A path of only white space trims to an empty string, which has no dot and so is Skipped.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

ExportKind ExportKindForPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.find_last_of('.');
  // Only '/' separates directories. A dot in a directory name, as in "out.d/table", or at the
  // start of the file name, as in ".csv", selects no writer; "table." has an empty extension and
  // goes to the text writer.
  if (dot == std::string::npos || dot <= nameStart) return ExportKind::Skipped;
  const char* extension = path.c_str() + dot + 1;
  if (strcasecmp(extension, "xlsx") == 0) return ExportKind::Workbook;
  if (strcasecmp(extension, "xls") == 0) return ExportKind::XlsWorkbook;
  if (strcasecmp(extension, "csv") == 0) return ExportKind::Csv;
  return ExportKind::Text;
}

FileResult Export(ExportKind kind, const std::string& path, const TableTexts& view) {
  switch (kind) {
    case ExportKind::Workbook:
      return ExportWorkbook(path, view);
    case ExportKind::XlsWorkbook:
      return ExportXlsWorkbook(path, view);
    case ExportKind::Csv:
      return ExportCsv(path, view);
    case ExportKind::Text:
      return ExportText(path, view);
    case ExportKind::Skipped:
      break;
  }
  return FileResult::Failure();
}

ExportOutcome ExportByName(const std::string& path, const TableTexts& view) {
  ExportOutcome outcome;
  outcome.path = Trim(path);
  outcome.kind = ExportKindForPath(outcome.path);
  outcome.result = Export(outcome.kind, outcome.path, view);
  return outcome;
}

}  // namespace quor
