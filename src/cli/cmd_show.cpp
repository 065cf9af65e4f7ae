// quorctl show: the parameter list, the data list and the summary of a record file.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "browser/utf_text.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/range_args.h"
#include "cli/record_view.h"
#include "cli/terminal_text.h"

namespace quor::cli {
namespace {

const Usage kUsage = {"show",
                     "usage: quorctl show FILE [RANGE]\n"
                     "\n"
                     "Prints the recording parameters, the records in RANGE and the summary line of the\n"
                     "record file FILE, as the data view lists them.\n"
                     "\n",
                     kRangeUsage};

// `text` padded with blanks to `width` columns, on the right or (alignRight) the left.
void AppendPadded(const std::string& text, int width, bool alignRight, std::string& out) {
  const std::string blanks(std::max(0, width - DisplayWidth(text)), ' ');
  out += alignRight ? blanks + text : text + blanks;
}

std::string ParameterList(const TableTexts& view) {
  int width = 0;
  for (const auto& row : view.paramRows()) width = std::max(width, DisplayWidth(row.first));
  std::string out;
  for (const auto& [label, text] : view.paramRows()) {
    if (text.empty()) {
      out += label + ":\n";
      continue;
    }
    AppendPadded(label + ":", width + 1, false, out);
    out += " " + TerminalText(text) + "\n";
  }
  return out;
}

// The data list in columns as wide as their widest text; the time column is left
// aligned, the numbers right aligned.
std::string DataList(const TableTexts& view) {
  const auto& columns = view.columns();
  std::vector<std::vector<std::string>> rows;
  rows.reserve(view.shownCount() + 1);
  rows.emplace_back();
  for (const ListColumn& c : columns) rows.back().push_back(c.header);
  for (int row = 0; row < view.shownCount(); ++row) rows.push_back(view.rowTexts(row));

  std::vector<int> widths(columns.size(), 0);
  for (const auto& cells : rows) {
    for (size_t col = 0; col < cells.size(); ++col) widths[col] = std::max(widths[col], DisplayWidth(cells[col]));
  }
  std::string out;
  for (const auto& cells : rows) {
    for (size_t col = 0; col < cells.size(); ++col) {
      if (col > 0) out += "  ";
      const bool alignRight = columns[col].logical != 1;
      const bool last = col + 1 == cells.size();
      AppendPadded(cells[col], alignRight || !last ? widths[col] : 0, alignRight, out);
    }
    out += "\n";
  }
  return out;
}

}  // namespace

int RunShow(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  Query query;
  std::string error;
  if (!TakeRangeArgs(args, query, error) || !CheckOperands(args, 1, "give one record file", error)) {
    return kUsage.error(error);
  }

  RecordView record;
  if (!OpenRecordView(args[0], query, record)) return kExitFailed;
  const TableTexts& view = record.view;
  const std::string text =
      ParameterList(view) + "\n" + DataList(view) + "\n" + TerminalText(view.summary()) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  return kExitOk;
}

}  // namespace quor::cli
