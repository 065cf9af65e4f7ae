/*
 * Opens a record file for the reading commands, showing its table and running the query, and keeps
 * an output path from naming the record file itself.
 */
#include "cli/record_view.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "cli/terminal_text.h"

namespace quor::cli {

bool OpenRecordView(const std::string& path, const Query& query, RecordView& out) {
  const OpenOutcome opened = OpenRecordFile(out.document, path);
  std::string message = opened.message;
  // The failure message and its reason, or the warning of a successful open, are printed through
  // TerminalLines, so a file name holding control characters is shown escaped.
  if (!opened.reason.empty()) message += "\n" + opened.reason;
  if (!message.empty()) std::fprintf(stderr, "%s\n", TerminalLines(message).c_str());
  if (!opened.opened) return false;
  out.view.showTable(out.document.table());
  // An All query is not run; the view keeps the whole table as showTable left it.
  if (query.kind != QueryKind::All) out.view.query(query, std::time(nullptr));
  return true;
}

bool CheckOutputPath(const std::string& path, const std::string& out, std::string& error) {
  if (out == "-") return true;  // standard output
  std::error_code failed;
  // equivalent also gives false when it fails, for instance because the output does not exist yet,
  // so a new output file passes.
  if (!std::filesystem::equivalent(path, out, failed)) return true;
  error = "'" + out + "' is the record file itself";
  return false;
}

}  // namespace quor::cli
