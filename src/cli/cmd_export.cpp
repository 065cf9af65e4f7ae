// quorctl export: writes a record file's lists to a workbook or a text file, as the
// data view's export command does.
#include <algorithm>
#include <cstdio>
#include <string>

#include "browser/export_choice.h"
#include "cli/commands.h"
#include "cli/range_args.h"
#include "cli/record_view.h"

namespace quor::cli {
namespace {

constexpr char kUsage[] =
    "usage: quorctl export FILE OUT [RANGE]\n"
    "\n"
    "Writes the parameters and the records in RANGE of the record file FILE to OUT:\n"
    "an Excel workbook when OUT ends in .xls or .xlsx, else a UTF-16 text file.\n"
    "\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "quorctl export: %s\n%s%s", message.c_str(), kUsage, kRangeUsage);
  return kExitUsage;
}

}  // namespace

int RunExport(Args& args) {
  if (std::find(args.begin(), args.end(), "--help") != args.end() ||
      std::find(args.begin(), args.end(), "-h") != args.end()) {
    std::printf("%s%s", kUsage, kRangeUsage);
    return kExitOk;
  }
  Query query;
  std::string error;
  if (!TakeRangeArgs(args, query, error)) return UsageError(error);
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-') return UsageError("unknown option '" + arg + "'");
  }
  if (args.size() != 2) return UsageError("give a record file and an output file");

  RecordView record;
  if (!OpenRecordView(args[0], query, record)) return kExitFailed;
  const ExportOutcome outcome = ExportByName(args[1], record.view);
  if (outcome.kind == ExportKind::Skipped) {
    return UsageError("the output file needs an extension ('" + outcome.path + "' has none)");
  }
  if (!outcome.ok) {
    std::fprintf(stderr, "文件:%s\n导出失败!\n", outcome.path.c_str());
    return kExitFailed;
  }
  std::printf("文件:%s\n导出成功!\n", outcome.path.c_str());
  return kExitOk;
}

}  // namespace quor::cli
