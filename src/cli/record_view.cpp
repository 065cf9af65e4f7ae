#include "cli/record_view.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "cli/terminal_text.h"
#include "model/text_helpers.h"

namespace quor::cli {

bool OpenRecordView(const std::string& path, const Query& query, RecordView& out) {
  const FileResult opened = out.document.open(path);
  if (!opened) {
    const std::string message = WithReason(Format("文件:%s\n不能打开!", TerminalText(path).c_str()), opened);
    std::fprintf(stderr, "%s\n", message.c_str());
    return false;
  }
  if (!opened.warning.empty()) std::fprintf(stderr, "%s\n", opened.warning.c_str());
  out.view.ShowTable(out.document.table());
  if (query.kind != QueryKind::All) out.view.Query(query, std::time(nullptr));
  return true;
}

bool CheckOutputPath(const std::string& path, const std::string& out, std::string& error) {
  if (out == "-") return true;  // standard output
  std::error_code failed;
  if (!std::filesystem::equivalent(path, out, failed)) return true;
  error = "'" + out + "' is the record file itself";
  return false;
}

}  // namespace quor::cli
