// quorctl library: the record library's commands (add, list, show, open, export,
// samples, note, review, verify, remove, audit).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/data_format.h"
#include "cli/library_session.h"
#include "cli/logger_session.h"
#include "cli/range_args.h"
#include "cli/terminal_text.h"
#include "cli/terminal_ui.h"
#include "library/library_texts.h"
#include "library/sha256.h"
#include "model/platform.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor::cli {
namespace {

// The help text for every library subcommand; kLibraryUsage adds the shared library options.
const Usage kUsage = {
    "library",
    "usage: quorctl library add [-r] FILE|FOLDER...\n"
    "       quorctl library list [FILTERS] [--format text|csv|json]\n"
    "       quorctl library show ID\n"
    "       quorctl library open ID -o FILE [--force]\n"
    "       quorctl library export ID OUT [RANGE]\n"
    "       quorctl library samples --logger NUMBER [--from TIME] [--to TIME]\n"
    "                               [--channels KEY,...] [--format csv|json]\n"
    "       quorctl library note ID TEXT\n"
    "       quorctl library review ID [--comment TEXT]\n"
    "       quorctl library verify\n"
    "       quorctl library remove ID [--yes]\n"
    "       quorctl library audit [--format text|csv|json]\n"
    "\n"
    "The record library keeps every record file downloaded or added, with its SHA-256,\n"
    "its logger's identity, the statistics of its channels and its records.\n"
    "\n"
    "  add       adds record files, and the record files in FOLDERs (-r: and in their\n"
    "            folders); a file already held is not added again\n"
    "  list      lists the entries; FILTERS: --logger NUMBER, --type TYPE, --from TIME,\n"
    "            --to TIME (entries with records in that range), --breached (records\n"
    "            beyond a limit), --reviewed or --unreviewed, --text TEXT (in number,\n"
    "            name, product, path, note or review comment)\n"
    "  show      shows an entry with the statistics of its channels\n"
    "  open      writes an entry's record file to FILE\n"
    "  export    exports an entry as 'quorctl export' exports a record file\n"
    "  samples   one logger's records across its recordings, in time order; a record\n"
    "            that two downloads both hold comes once. --channels takes the keys\n"
    "            'quorctl types' lists (temp, rh, dew, ...)\n"
    "  note      sets an entry's note\n"
    "  review    marks an entry reviewed (审核), with a comment\n"
    "  verify    recomputes every entry's SHA-256 and lists those that changed\n"
    "  remove    removes an entry; asks first on a terminal, --yes confirms\n"
    "  audit     the audit trail: every add, note, review and removal\n"
    "\n"
    "TIME is YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS, local time.\n",
    kLibraryUsage};

// Takes the entry ID through %lld, so callers pass it as long long.
inline constexpr char kRemoveQuestion[] = "确定要从记录库中删除编号为%lld的记录吗?";

const char* const kTimeFormat = "%Y-%m-%d %H:%M:%S";

// Both helpers give an empty string for an absent time, which Table then writes as JSON null.
std::string LocalTime(const std::optional<int64_t>& seconds) {
  return seconds ? FormatLocalTime(*seconds, kTimeFormat) : "";
}
std::string IsoTime(const std::optional<int64_t>& seconds) {
  return seconds ? IsoLocalTime(*seconds) : "";
}

// A time option: a date is its first second (--from) or its last (--to).
Option TimeOption(const char* name, bool endOfDay, std::optional<int64_t>& target) {
  return {name, true, [endOfDay, &target](const std::string& value) {
            int64_t seconds = 0;
            // Anything longer than the 10 characters of YYYY-MM-DD is parsed as a full date and
            // time; a bare date gets T00:00:00 for --from or T23:59:59 for --to.
            const bool withTime = value.size() > 10;
            if (!ParseLocalTime(withTime ? value : value + (endOfDay ? "T23:59:59" : "T00:00:00"),
                                true, seconds)) {
              return false;
            }
            target = seconds;
            return true;
          }};
}

Option TypeOption(DeviceType& target) {
  return {
      "--type", true, [&target](const std::string& value) {
        BackendChoice choice;
        // This reuses the simulate-choice parser but rejects any choice that carries a record
        // count or an external probe, leaving only a plain device type.
        if (!ParseSimulateChoice(value, choice) || choice.records != -1 || choice.externalProbe) {
          return false;
        }
        target = choice.type;
        return true;
      }};
}

// Valid IDs run from 1 to INT64_MAX; zero, negatives and non-numbers are rejected.
bool ParseId(const std::string& text, int64_t& id) { return ParseIntArg(text, 1, INT64_MAX, id); }

int LibraryFailure(const std::string& reason) {
  std::fprintf(stderr, "%s\n%s\n", Tr("LibraryText", library_text::kFailed),
               TerminalLines(reason).c_str());
  return kExitFailed;
}

int NoEntry(int64_t id, const std::string& error) {
  // A non-empty error means the library itself failed; an empty one means the lookup simply found
  // no entry with that ID.
  if (!error.empty()) return LibraryFailure(error);
  std::fprintf(
      stderr, "%s\n",
      Format(Tr("LibraryText", library_text::kNoEntry), static_cast<long long>(id)).c_str());
  return kExitFailed;
}

// The rows of a table in the three formats: text (tab-separated, a header line), CSV
// (a header line) or a JSON array of objects. `numeric` marks the columns that are
// JSON numbers (or booleans), the others are strings; an empty cell is null.
std::string Table(const std::vector<std::string>& header, const std::vector<bool>& numeric,
                  const std::vector<std::vector<std::string>>& rows, OutputFormat format) {
  std::string out;
  if (format == OutputFormat::Json) {
    std::vector<std::string> objects;
    for (const auto& row : rows) {
      JsonObject o;
      for (size_t c = 0; c < header.size(); ++c)
        o.add(header[c], row[c].empty() ? "null" : numeric[c] ? row[c] : JsonString(row[c]));
      objects.push_back(o.str());
    }
    return JsonArray(objects) + "\n";
  }
  if (format == OutputFormat::Csv) {
    out = CsvOutputLine(header);
    for (const auto& row : rows) out += CsvOutputLine(row);
    return out;
  }
  // Text output puts the header as the first tab-separated line, with every cell passed through
  // TerminalText.
  std::vector<std::vector<std::string>> all = {header};
  all.insert(all.end(), rows.begin(), rows.end());
  for (const auto& row : all) {
    std::string line;
    for (const std::string& cell : row) line += (line.empty() ? "" : "\t") + TerminalText(cell);
    out += line + "\n";
  }
  return out;
}

// --- add

// The files to add: each FILE, and the regular files of each FOLDER (with `recursive`,
// of its folders too), in name order.
bool CollectFiles(const Args& operands, bool recursive, std::vector<std::string>& files,
                  std::vector<bool>& named) {
  namespace fs = std::filesystem;
  for (const std::string& operand : operands) {
    std::error_code failed;
    // Any operand that is not a directory is taken as a named file, including a path that does not
    // exist, so the reader reports its failure later.
    if (!fs::is_directory(operand, failed)) {
      files.push_back(operand);
      named.push_back(true);
      continue;
    }
    std::vector<std::string> found;
    const auto take = [&found](const fs::directory_entry& entry) {
      std::error_code ignored;
      // Only regular files are taken; an error while checking an entry's type just skips that
      // entry.
      if (entry.is_regular_file(ignored)) found.push_back(entry.path().string());
    };
    if (recursive) {
      // The first iteration error ends the walk and fails the whole collection, so no file is
      // added.
      for (fs::recursive_directory_iterator it(operand, failed), end; !failed && it != end;
           it.increment(failed)) {
        take(*it);
      }
    } else {
      for (fs::directory_iterator it(operand, failed), end; !failed && it != end;
           it.increment(failed)) {
        take(*it);
      }
    }
    if (failed) {
      std::fprintf(stderr, "%s\n%s\n",
                   TerminalLines(Format("文件:%s\n不能打开!", operand.c_str())).c_str(),
                   failed.message().c_str());
      return false;
    }
    // Files are sorted within each folder; the operands themselves keep their command-line order.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    // Files found in folders are marked unnamed, so one that is not a record file is later counted
    // as skipped rather than failed.
    named.insert(named.end(), found.size(), false);
  }
  return true;
}

int Add(RecordLibrary& library, Args& args) {
  bool recursive = false;
  std::string error;
  if (!TakeOptions(args, {FlagOption("-r", recursive), FlagOption("--recursive", recursive)},
                   error)) {
    return kUsage.error(error);
  }
  // The count leaves out the end-of-options marker; for example {"--", "a"} gives 1, and max(…, 1)
  // makes zero operands an error.
  const size_t operands = args.size() - static_cast<size_t>(std::count(args.begin(), args.end(),
                                                                       std::string(kEndOfOptions)));
  if (!CheckOperands(args, std::max<size_t>(operands, 1), "give record files or folders", error))
    return kUsage.error(error);
  std::vector<std::string> files;
  std::vector<bool> named;
  if (!CollectFiles(args, recursive, files, named)) return kExitFailed;
  // Progress is shown only when stderr is a terminal and output is not quiet; \r\033[K rewrites
  // the same line for each file.
  const bool progress = isatty(STDERR_FILENO) != 0 && !IsQuiet();
  int added = 0, present = 0, failed = 0, skipped = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    if (progress) {
      std::fprintf(stderr, "\r\033[K[%zu/%zu] %s", i + 1, files.size(),
                   TerminalText(files[i]).c_str());
      std::fflush(stderr);
    }
    Recording recording;
    std::string reason;
    if (!ReadRecording(files[i], EntryOrigin{}, recording, reason)) {
      // A file in a folder that is no record file is passed over; a named one fails.
      if (!named[i]) {
        ++skipped;
        continue;
      }
      ++failed;
      // The newline ends the progress line so the error starts on a line of its own.
      if (progress) std::fprintf(stderr, "\n");
      std::fprintf(stderr, "%s\n%s\n",
                   TerminalLines(Format("文件:%s\n不能打开!", files[i].c_str())).c_str(),
                   TerminalLines(reason).c_str());
      continue;
    }
    const AddOutcome outcome = library.add(recording);
    if (outcome.kind == AddOutcome::Kind::Failed) {
      ++failed;
      if (progress) std::fprintf(stderr, "\n");
      std::fprintf(stderr, "%s\n%s\n", TerminalText(files[i]).c_str(),
                   TerminalLines(AddOutcomeText(outcome)).c_str());
    } else {
      // A successful add counts either as newly added or as already held.
      ++(outcome.kind == AddOutcome::Kind::Added ? added : present);
      // One file gets its own outcome text; several files get the summary counts after the loop
      // instead.
      if (files.size() == 1) {
        if (progress) std::fprintf(stderr, "\n");
        Success(AddOutcomeText(outcome));
      }
    }
  }
  if (progress) std::fprintf(stderr, "\n");
  if (files.size() != 1) {
    Success(Format("added %d, already held %d, not record files %d, failed %d", added, present,
                   skipped, failed));
  }
  // Skipped folder files do not affect the exit status; only failures do.
  return failed == 0 ? kExitOk : kExitFailed;
}

// --- list, show

int List(RecordLibrary& library, Args& args) {
  EntryFilter filter;
  OutputFormat format = OutputFormat::Text;
  bool reviewed = false, unreviewed = false;
  std::string error;
  if (!TakeOptions(args,
                   {TextOption("--logger", filter.instrumentNumber), TypeOption(filter.deviceType),
                    TimeOption("--from", false, filter.from), TimeOption("--to", true, filter.to),
                    FlagOption("--breached", filter.breachedOnly),
                    FlagOption("--reviewed", reviewed), FlagOption("--unreviewed", unreviewed),
                    TextOption("--text", filter.text), FormatOption(format)},
                   error) ||
      !CheckOperands(args, 0, "", error)) {
    return kUsage.error(error);
  }
  if (reviewed && unreviewed) return kUsage.error("give --reviewed or --unreviewed, not both");
  // filter.reviewed stays unset unless one flag is given: true for --reviewed, false for
  // --unreviewed.
  if (reviewed || unreviewed) filter.reviewed = reviewed;
  std::vector<EntryInfo> entries;
  if (!library.list(filter, entries, error)) return LibraryFailure(error);
  // CSV and JSON get ISO times and true/false; text gets local times and yes/no.
  const bool machine = format != OutputFormat::Text;
  std::vector<std::vector<std::string>> rows;
  for (const EntryInfo& e : entries) {
    rows.push_back({std::to_string(e.id), e.instrumentNumber, e.measurementName, e.model,
                    machine ? IsoTime(e.firstTime) : LocalTime(e.firstTime),
                    machine ? IsoTime(e.lastTime) : LocalTime(e.lastTime),
                    std::to_string(e.recordCount),
                    machine      ? JsonBool(e.breached)
                    : e.breached ? "yes"
                                 : "no",
                    machine      ? JsonBool(e.reviewed)
                    : e.reviewed ? "yes"
                                 : "no",
                    e.note});
  }
  return WriteStdout(Table({"id", "logger", "name", "model", "first", "last", "records", "breached",
                            "reviewed", "note"},
                           {true, false, false, false, false, false, true, true, true, false}, rows,
                           format))
             ? kExitOk
             : kExitFailed;
}

std::string EntryText(const EntryInfo& e) {
  const auto line = [](const char* label, const std::string& value) {
    // Labels are left-aligned and padded to 18 columns.
    return Format("%-18s%s\n", label, TerminalText(value).c_str());
  };
  std::string out = line("id", std::to_string(e.id));
  out += line("sha256", e.sha256);
  out += line("size", std::to_string(e.size));
  out += line("device type", std::to_string(e.deviceType) + " " + e.model);
  out += line("instrument number", e.instrumentNumber);
  out += line("measurement name", e.measurementName);
  out += line("product", e.product);
  out += line("interval", std::to_string(e.intervalSeconds) + " s");
  // Only start mode 0 reads as manual; any other value is shown as immediate.
  out += line("start mode", e.startMode == 0 ? "manual" : "immediate");
  out += line("set count", std::to_string(e.setCount));
  out += line("first record", LocalTime(e.firstTime));
  out += line("last record", LocalTime(e.lastTime));
  out += line("records", std::to_string(e.recordCount));
  out += line("breached", e.breached ? "yes" : "no");
  out += line("source",
              (e.source == EntrySource::Downloaded ? "downloaded " : "imported ") + e.sourcePath);
  out += line("added",
              FormatLocalTime(e.addedAt, kTimeFormat) + " by " + e.addedUser + "@" + e.addedHost);
  out += line("note", e.note);
  out += line("reviewed", e.reviewed ? "yes " + e.reviewComment : "no");
  for (const ChannelSummary& c : e.channels) {
    out += Format("\n%s(%s)\n", TerminalText(c.name).c_str(), TerminalText(c.unit).c_str());
    out += Format("  count %d", c.count);
    // min, max and mean are printed only for a channel with at least one value; MKT only when one
    // was computed.
    if (c.count > 0) {
      out += "  min " + FormatDecimals(3, c.min) + "  max " + FormatDecimals(3, c.max) + "  mean " +
             FormatDecimals(3, c.mean);
    }
    if (c.mkt) out += "  MKT " + FormatDecimals(3, *c.mkt);
    out += "\n";
    if (c.lowLimit) {
      out += "  below " + FormatDecimals(1, *c.lowLimit) + "  " + std::to_string(c.secondsBelow) +
             " s\n";
    }
    if (c.highLimit) {
      out += "  above " + FormatDecimals(1, *c.highLimit) + "  " + std::to_string(c.secondsAbove) +
             " s\n";
    }
    // The excursion count is printed only for a channel with at least one limit.
    if (c.lowLimit || c.highLimit) out += Format("  excursions %d\n", c.excursions);
  }
  return out;
}

// The entry ID of the command's one operand besides `more` others.
bool TakeId(Args& args, size_t more, const char* wrongCount, int64_t& id, std::string& error) {
  // The ID must be the first of exactly more + 1 operands.
  if (!CheckOperands(args, more + 1, wrongCount, error)) return false;
  if (ParseId(args[0], id)) return true;
  error = "invalid entry ID '" + args[0] + "'";
  return false;
}

int Show(RecordLibrary& library, Args& args) {
  int64_t id = 0;
  std::string error;
  if (!TakeId(args, 0, "give one entry ID", id, error)) return kUsage.error(error);
  EntryInfo entry;
  if (!library.entry(id, entry, error)) return NoEntry(id, error);
  return WriteStdout(EntryText(entry)) ? kExitOk : kExitFailed;
}

// --- open, export

int Open(RecordLibrary& library, Args& args) {
  std::string out;
  bool force = false;
  std::string error;
  if (!TakeOptions(
          args, {TextOption("-o", out), TextOption("--output", out), FlagOption("--force", force)},
          error)) {
    return kUsage.error(error);
  }
  int64_t id = 0;
  if (!TakeId(args, 0, "give one entry ID", id, error)) return kUsage.error(error);
  if (out.empty()) return kUsage.error("-o FILE is required");
  // The output path is checked before the entry's bytes are read, so a refused path costs no
  // library read.
  if (!CheckSavePath(out, force, error)) return kUsage.error(error);
  std::vector<uint8_t> bytes;
  if (!library.entryBytes(id, bytes, error)) return NoEntry(id, error);
  if (const FileResult written = ReplaceFileBytes(out, bytes); !written) {
    std::fprintf(
        stderr, "%s\n",
        TerminalLines(WithReason(Format("文件:%s\n不能保存!", out.c_str()), written)).c_str());
    return kExitFailed;
  }
  return kExitOk;
}

int Export(RecordLibrary& library, Args& args) {
  // The entry's record file goes to a temporary file that quorctl export reads.
  if (args.empty()) return kUsage.error("give an entry ID and an output file");
  int64_t id = 0;
  // Only the ID is checked here; the output file and range are left for RunExport to check.
  if (!ParseId(args[0], id)) return kUsage.error("invalid entry ID '" + args[0] + "'");
  std::vector<uint8_t> bytes;
  std::string error;
  if (!library.entryBytes(id, bytes, error)) return NoEntry(id, error);
  std::string folder = (std::filesystem::temp_directory_path() / "quorctl-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, so it must get the string's writable buffer.
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("quorctl library export");
    return kExitFailed;
  }
  const std::string file = folder + "/" + std::to_string(id) + ".QuorRec";
  int status = kExitFailed;
  if (const FileResult written = ReplaceFileBytes(file, bytes); written) {
    // Replacing the ID with the temporary file turns the arguments into RunExport's FILE OUT
    // [RANGE].
    args[0] = file;
    status = RunExport(args);
  } else {
    std::fprintf(stderr, "%s\n", TerminalLines(WithReason("导出失败!", written)).c_str());
  }
  std::error_code ignored;
  // The temporary folder is removed whether the export succeeded or not; an error while removing
  // it is ignored.
  std::filesystem::remove_all(folder, ignored);
  return status;
}

// --- samples

// The display channels named by comma-separated keys (any type's keys).
bool ParseChannels(const std::string& text, std::vector<int>& out) {
  out.clear();
  size_t start = 0;
  // The <= test also handles the last key after the final comma; after it, start becomes size + 1
  // and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string key = text.substr(start, end - start);
    int found = -1;
    // Every device type's keys are searched, and the first type holding the key supplies the
    // channel index.
    for (DeviceType type = kFirstDeviceType; type <= kLastDeviceType && found < 0; ++type) {
      for (int c = 0; c < kDisplayChannelCount; ++c) {
        if (key == ChannelKey(type, c)) found = c;
      }
    }
    if (found < 0) return false;
    out.push_back(found);
    start = end + 1;
  }
  return !out.empty();
}

int Samples(RecordLibrary& library, Args& args) {
  SampleQuery query;
  OutputFormat format = OutputFormat::Csv;
  std::vector<int> channels;
  std::string error;
  const Option channelOption = {"--channels", true, [&channels](const std::string& value) {
                                  return ParseChannels(value, channels);
                                }};
  if (!TakeOptions(
          args,
          {TextOption("--logger", query.instrumentNumber), TimeOption("--from", false, query.from),
           TimeOption("--to", true, query.to), channelOption, FormatOption(format)},
          error) ||
      !CheckOperands(args, 0, "", error)) {
    return kUsage.error(error);
  }
  if (query.instrumentNumber.empty()) return kUsage.error("--logger NUMBER is required");
  if (format == OutputFormat::Text) return kUsage.error("samples are written as csv or json");
  // Without --channels every display channel is written.
  if (channels.empty()) {
    for (int c = 0; c < kDisplayChannelCount; ++c) channels.push_back(c);
  }
  std::vector<std::string> header = {"entry", "record", "time"};
  for (int c : channels) header.push_back(kSampleColumns[static_cast<size_t>(c)]);
  header.push_back("valid");
  std::string out;
  if (format == OutputFormat::Csv) out = CsvOutputLine(header);
  bool first = true;
  bool written = true;
  // Once a write fails, && skips every later write, but the buffer is still cleared.
  const auto flush = [&out, &written] {
    written = written && WriteStdout(out);
    out.clear();
  };
  // JSON is streamed as one array: "[" first, each object after a newline or a comma and newline,
  // and "\n]\n" at the end.
  if (format == OutputFormat::Json) out = "[";
  const bool ok = library.samples(
      query,
      [&](const LoggerSample& s) {
        std::vector<std::string> cells = {std::to_string(s.entry), std::to_string(s.sample.index),
                                          IsoLocalTime(s.sample.time)};
        for (int c : channels) {
          const auto& v = s.sample.values[static_cast<size_t>(c)];
          cells.push_back(v ? FormatGeneral(*v) : "");
        }
        cells.push_back(s.sample.valid ? "true" : "false");
        if (format == OutputFormat::Csv) {
          out += CsvOutputLine(cells);
        } else {
          JsonObject o;
          for (size_t i = 0; i < cells.size(); ++i) {
            // Column 2, the time, is always quoted; an empty value becomes null; the rest,
            // including valid's true or false, is written bare.
            o.add(header[i], i == 2 ? JsonString(cells[i]) : cells[i].empty() ? "null" : cells[i]);
          }
          out += (first ? "\n" : ",\n") + o.str();
        }
        first = false;
        // The buffer is written out once it passes 65536 bytes, so a long history is never held
        // whole in memory.
        if (out.size() > 1 << 16) flush();
      },
      error);
  // When the query fails partway, rows already flushed stay on standard output.
  if (!ok) return LibraryFailure(error);
  if (format == OutputFormat::Json) out += "\n]\n";
  flush();
  return written ? kExitOk : kExitFailed;
}

// --- note, review, remove, verify, audit

int Note(RecordLibrary& library, Args& args) {
  int64_t id = 0;
  std::string error;
  // TakeId with one more operand requires exactly the ID and the note text.
  if (!TakeId(args, 1, "give an entry ID and the note", id, error)) return kUsage.error(error);
  return library.setNote(id, args[1], error) ? kExitOk : NoEntry(id, error);
}

int Review(RecordLibrary& library, Args& args) {
  std::string comment;
  std::string error;
  const Option commentOption = {"--comment", true, [&comment](const std::string& value) {
                                  comment = value;
                                  return true;
                                }};
  int64_t id = 0;
  if (!TakeOptions(args, {commentOption}, error) ||
      !TakeId(args, 0, "give one entry ID", id, error)) {
    return kUsage.error(error);
  }
  // Without --comment the review is stored with an empty comment.
  return library.review(id, comment, error) ? kExitOk : NoEntry(id, error);
}

int Remove(RecordLibrary& library, Args& args) {
  TerminalOptions terminal;
  std::string error;
  int64_t id = 0;
  if (!TakeOptions(args, {FlagOption("--yes", terminal.yes)}, error) ||
      !TakeId(args, 0, "give one entry ID", id, error)) {
    return kUsage.error(error);
  }
  EntryInfo entry;
  // The entry is looked up first, so a missing ID is reported before any question is asked.
  if (!library.entry(id, entry, error)) return NoEntry(id, error);
  // Only a terminal on standard input makes the question interactive.
  terminal.interactive = isatty(STDIN_FILENO) != 0;
  TerminalUi ui(terminal, stdin, stderr);
  if (!ui.question(Format(kRemoveQuestion, static_cast<long long>(id)))) {
    // A non-empty needsOption means confirmation needs an option (such as --yes) and is a usage
    // error; otherwise the answer was no.
    return ui.needsOption().empty() ? kExitFailed : kUsage.error(ui.needsOption());
  }
  return library.remove(id, error) ? kExitOk : NoEntry(id, error);
}

int Verify(RecordLibrary& library, Args& args) {
  std::string error;
  if (!CheckOperands(args, 0, "", error)) return kUsage.error(error);
  std::vector<VerifyMismatch> mismatches;
  if (!library.verify(mismatches, error)) return LibraryFailure(error);
  for (const VerifyMismatch& m : mismatches) {
    std::printf(
        "%s\n  expected %s\n  found    %s\n",
        Format(Tr("LibraryText", library_text::kAltered), static_cast<long long>(m.id)).c_str(),
        m.expected.c_str(), m.actual.c_str());
  }
  // Any changed entry makes the exit status a failure after all mismatches are printed.
  if (!mismatches.empty()) return kExitFailed;
  std::vector<EntryInfo> all;
  // The intact message needs the entry count; if listing fails the message is left out and the
  // status is still success.
  if (library.list({}, all, error)) {
    Success(
        Format(Tr("LibraryText", library_text::kAllIntact), static_cast<long long>(all.size())));
  }
  return kExitOk;
}

int Audit(RecordLibrary& library, Args& args) {
  OutputFormat format = OutputFormat::Text;
  std::string error;
  if (!TakeOptions(args, {FormatOption(format)}, error) || !CheckOperands(args, 0, "", error))
    return kUsage.error(error);
  std::vector<AuditRecord> records;
  if (!library.audit(records, error)) return LibraryFailure(error);
  const bool machine = format != OutputFormat::Text;
  std::vector<std::vector<std::string>> rows;
  for (const AuditRecord& r : records) {
    rows.push_back({std::to_string(r.id),
                    machine ? IsoLocalTime(r.at) : FormatLocalTime(r.at, kTimeFormat), r.host,
                    r.user, r.action, std::to_string(r.entry), r.sha256, r.detail});
  }
  return WriteStdout(Table({"id", "time", "host", "user", "action", "entry", "sha256", "detail"},
                           {true, false, false, false, false, true, false, false}, rows, format))
             ? kExitOk
             : kExitFailed;
}

struct Subcommand {
  const char* name;
  int (*run)(RecordLibrary& library, Args& args);
};
const Subcommand kSubcommands[] = {
    {"add", Add},       {"list", List},       {"show", Show},   {"open", Open},
    {"export", Export}, {"samples", Samples}, {"note", Note},   {"review", Review},
    {"verify", Verify}, {"remove", Remove},   {"audit", Audit},
};

}  // namespace

int RunLibrary(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  LibraryOptions options;
  std::string error;
  if (!TakeLibraryOptions(args, options, error)) return kUsage.error(error);
  // --no-library is rejected because every subcommand needs a library.
  if (options.off) return kUsage.error("--no-library leaves no library to work on");
  if (args.empty()) return kUsage.error("give a library command");
  const Subcommand* found = nullptr;
  // An exact name match is required; a prefix is not enough.
  for (const Subcommand& s : kSubcommands) {
    if (args[0] == s.name) found = &s;
  }
  if (found == nullptr) return kUsage.error("unknown library command '" + args[0] + "'");
  // The subcommand name is removed so each handler sees only its own arguments.
  args.erase(args.begin());
  // The library is opened only after the subcommand is known, so an unknown name never opens it.
  std::unique_ptr<RecordLibrary> library = OpenCliLibrary(options);
  if (!library) return kExitFailed;
  return found->run(*library, args);
}

}  // namespace quor::cli
