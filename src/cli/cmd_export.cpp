// quorctl export: writes a record file's lists to a workbook, a CSV or a text file, as the
// data view's export command does.
#include <cstdio>
#include <string>

#include "browser/export_choice.h"
#include "browser/export_text.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/data_format.h"
#include "cli/range_args.h"
#include "cli/record_view.h"
#include "cli/terminal_text.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor::cli {
namespace {

const Usage kUsage = {
    "export",
    "usage: quorctl export FILE OUT [RANGE]\n"
    "\n"
    "Writes the parameters and the records in RANGE of the record file FILE to OUT:\n"
    "an Excel workbook when OUT ends in .xlsx, an Excel 97-2003 workbook when it ends\n"
    "in .xls, a CSV table of the records when it ends in .csv, else a UTF-16 text\n"
    "file; OUT '-' writes the text file to standard output.\n"
    "\n",
    kRangeUsage};

}  // namespace

int RunExport(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  Query query;
  std::string error;
  if (!TakeRangeArgs(args, query, error) ||
      !CheckOperands(args, 2, "give a record file and an output file", error) ||
      !CheckOutputPath(args[0], args[1], error)) {
    return kUsage.error(error);
  }
  // The path is taken as given: the shell has already dealt with blanks.
  const std::string& out = args[1];
  const bool toStdout = out == "-";
  const ExportKind kind = toStdout ? ExportKind::Text : ExportKindForPath(out);
  if (kind == ExportKind::Skipped)
    return kUsage.error("the output file needs an extension ('" + out + "' has none)");

  RecordView record;
  if (!OpenRecordView(args[0], query, record)) return kExitFailed;
  if (toStdout) return WriteStdout(MakeExportText(record.view)) ? kExitOk : kExitFailed;
  const FileResult exported = Export(kind, out, record.view);
  if (!exported) {
    const std::string message = WithReason(
        Format(Tr("quorctl", "文件:%s\n导出失败!"), TerminalText(out).c_str()), exported);
    std::fprintf(stderr, "%s\n", message.c_str());
    return kExitFailed;
  }
  Success(Format(Tr("quorctl", "文件:%s\n导出成功!"), TerminalText(out).c_str()));
  return kExitOk;
}

}  // namespace quor::cli
