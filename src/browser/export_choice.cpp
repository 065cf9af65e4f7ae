#include "browser/export_choice.h"

#include <strings.h>

#include "browser/export_text.h"
#include "browser/export_workbook.h"

namespace quor {

namespace {

constexpr const char* kWhiteSpace = " \t\r\n\v\f";

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

ExportKind ExportKindForPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot <= nameStart) return ExportKind::Skipped;
  const char* extension = path.c_str() + dot + 1;
  if (strcasecmp(extension, "xls") == 0 || strcasecmp(extension, "xlsx") == 0) return ExportKind::Workbook;
  return ExportKind::Text;
}

ExportOutcome ExportByName(const std::string& path, const TableTexts& view) {
  ExportOutcome outcome;
  outcome.path = Trim(path);
  outcome.kind = ExportKindForPath(outcome.path);
  if (outcome.kind == ExportKind::Workbook) outcome.ok = ExportWorkbook(outcome.path, view);
  if (outcome.kind == ExportKind::Text) outcome.ok = ExportText(outcome.path, view);
  return outcome;
}

}  // namespace quor
