#include "cli/record_view.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "cli/terminal_text.h"

namespace quor::cli {

bool OpenRecordView(const std::string& path, const Query& query, RecordView& out) {
  const DeviceType type = LoadRecordFile(path, out.set);
  if (type == 0) {
    std::fprintf(stderr, "文件:%s\n不能打开!\n", TerminalText(path).c_str());
    return false;
  }
  DecodeRecords(type, out.set, out.table);
  out.view.ShowTable(&out.table);
  if (query.kind != QueryKind::All) out.view.Query(query, std::time(nullptr));
  return true;
}

bool CheckOutputPath(const std::string& path, const std::string& out, std::string& error) {
  std::error_code failed;
  if (!std::filesystem::equivalent(path, out, failed)) return true;
  error = "'" + out + "' is the record file itself";
  return false;
}

}  // namespace quor::cli
