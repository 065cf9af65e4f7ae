// quorctl show: the parameter list, the data list and the summary of a record file.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "browser/utf_text.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/data_format.h"
#include "cli/range_args.h"
#include "cli/record_view.h"
#include "cli/terminal_text.h"

namespace quor::cli {
namespace {

const Usage kUsage = {
    "show",
    "usage: quorctl show FILE [RANGE] [--format text|csv|json]\n"
    "\n"
    "Prints the recording parameters, the records in RANGE and the summary line of the\n"
    "record file FILE, as the data view lists them. CSV holds the data list only, its\n"
    "header line naming each value by its channel key (as plot --channels takes it)\n"
    "with its unit, \"temp(℃)\"; JSON holds all three, the records under the same keys\n"
    "and each column's key, unit and shown label. Both write times as ISO 8601 with the\n"
    "UTC offset and values as numbers, under the same English names in every language.\n"
    "\n"
    "  --format text|csv|json\n"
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
    for (size_t col = 0; col < cells.size(); ++col)
      widths[col] = std::max(widths[col], DisplayWidth(cells[col]));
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

// A cell of the data list for CSV and JSON: the time column in ISO 8601, the other
// columns as the list writes them.
std::string MachineCell(const TableTexts& view, int row, int col) {
  if (view.columns()[col].logical == 1) return IsoLocalTime(view.chart().times[row]);
  return view.cellText(row, col);
}

// The stable name of a column of the data list in CSV and JSON, whatever the language:
// "record", "time", or the channel's key as plot --channels takes it ("temp", "rh").
std::string ColumnKey(const TableTexts& view, const ListColumn& column) {
  if (column.logical < 2) return column.logical == 0 ? "record" : "time";
  return ChannelKey(view.deviceType(), column.logical - 2);
}

// A value column's unit ("℃"); none for the record number and the time.
std::string ColumnUnit(const TableTexts& view, const ListColumn& column) {
  return column.logical < 2 ? "" : view.chart().units[column.logical - 2];
}

bool WriteDataCsv(const TableTexts& view) {
  std::vector<std::string> fields;
  for (const ListColumn& c : view.columns()) {
    const std::string unit = ColumnUnit(view, c);
    fields.push_back(ColumnKey(view, c) + (unit.empty() ? "" : "(" + unit + ")"));
  }
  StdoutStream out;
  bool ok = out.add(CsvOutputLine(fields));
  for (int row = 0; ok && row < view.shownCount(); ++row) {
    for (size_t col = 0; col < fields.size(); ++col) {
      const std::string cell = MachineCell(view, row, static_cast<int>(col));
      fields[col] = col > 1 && JsonNumber(cell) == "null" ? "" : cell;
    }
    ok = out.add(CsvOutputLine(fields));
  }
  return out.finish();
}

// The document as one JSON object whose records are written as they are made.
bool WriteDocumentJson(const std::string& path, const TableTexts& view) {
  std::vector<std::string> params;
  for (const auto& [label, text] : view.paramRows()) {
    params.push_back(
        JsonObject().add("label", JsonString(label)).add("text", JsonString(text)).str());
  }
  std::vector<std::string> columns;
  std::vector<std::string> keys;  // each record's member names, with their colons
  for (const ListColumn& c : view.columns()) {
    const std::string key = JsonString(ColumnKey(view, c));
    columns.push_back(JsonObject()
                          .add("key", key)
                          .add("unit", JsonString(ColumnUnit(view, c)))
                          .add("label", JsonString(c.header))
                          .str());
    keys.push_back(key + ":");
  }
  JsonObject head;
  head.add("file", JsonString(path))
      .add("device_type", std::to_string(view.deviceType()))
      .add("model", JsonString(GetModelName(view.deviceType())))
      .add("parameters", JsonArray(params))
      .add("columns", JsonArray(columns));
  StdoutStream out;
  bool ok = out.add("{" + head.members() + "," + JsonString("records") + ":[");
  std::string record;
  for (int row = 0; ok && row < view.shownCount(); ++row) {
    record = row > 0 ? ",{" : "{";
    for (size_t col = 0; col < keys.size(); ++col) {
      const std::string cell = MachineCell(view, row, static_cast<int>(col));
      if (col > 0) record += ',';
      record += keys[col];
      record += col == 1 ? JsonString(cell) : JsonNumber(cell);
    }
    record += '}';
    ok = out.add(record);
  }
  JsonObject tail;
  tail.add("condition", JsonString(view.conditionText()))
      .add("summary", JsonString(view.summary()));
  out.add("]," + tail.members() + "}\n");
  return out.finish();
}

}  // namespace

int RunShow(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  Query query;
  OutputFormat format = OutputFormat::Text;
  std::string error;
  if (!TakeRangeArgs(args, query, error) || !TakeOptions(args, {FormatOption(format)}, error) ||
      !CheckOperands(args, 1, "give one record file", error)) {
    return kUsage.error(error);
  }

  RecordView record;
  if (!OpenRecordView(args[0], query, record)) return kExitFailed;
  const TableTexts& view = record.view;
  switch (format) {
    case OutputFormat::Csv:
      return WriteDataCsv(view) ? kExitOk : kExitFailed;
    case OutputFormat::Json:
      return WriteDocumentJson(args[0], view) ? kExitOk : kExitFailed;
    case OutputFormat::Text:
      break;
  }
  const std::string text =
      ParameterList(view) + "\n" + DataList(view) + "\n" + TerminalText(view.summary()) + "\n";
  return WriteStdout(text) ? kExitOk : kExitFailed;
}

}  // namespace quor::cli
