// quorctl list, status, watch, params, set-clock, stop and download: the instrument
// commands of the application, run through the same controller on the terminal.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/data_format.h"
#include "cli/library_session.h"
#include "cli/live_reading.h"
#include "cli/logger_session.h"
#include "cli/terminal_text.h"
#include "cli/watch.h"
#include "link/hid/clock.h"
#include "link/protocol/logger_identity.h"
#include "model/live_block.h"
#include "model/param_block.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor::cli {
namespace {

// The second member of each Command is a set of shared option groups the parser also accepts,
// OR-ed together as kDownload does; kNone adds none, so list takes only the --long and --format
// options that RunList passes to Parse.
const Command kList = {
    {"list",
     "usage: quorctl list [--long] [--format text|csv|json] [LOGGER OPTIONS]\n"
     "\n"
     "Lists the loggers found: number, device type, model, product string and device\n"
     "path. --long connects to each in turn and adds its instrument number and\n"
     "measurement name.\n",
     kLoggerOptions},
    kNone};
const Command kStatus = {
    {"status",
     "usage: quorctl status [--format text|csv|json] [LOGGER OPTIONS]\n"
     "\n"
     "Connects to a logger and shows one live reading with its limits and alarms.\n",
     kLoggerOptions},
    kNone};
// kRecording lets Parse accept --recording, which RunParams reads back as options.recording to
// choose the stored recording's parameters over the current ones.
const Command kParams = {
    {"params",
     "usage: quorctl params [--recording] [--format text|csv|json] [LOGGER OPTIONS]\n"
     "\n"
     "Shows the parameters set in a logger, or with --recording those of its stored\n"
     "recording.\n",
     kLoggerOptions},
    kRecording};
const Command kSetClock = {
    {"set-clock",
     "usage: quorctl set-clock [LOGGER OPTIONS]\n"
     "\n"
     "Sets a logger's clock from the computer's clock (refused while it records).\n",
     kLoggerOptions},
    kNone};
const Command kStop = {
    {"stop",
     "usage: quorctl stop [--yes] [LOGGER OPTIONS]\n"
     "\n"
     "Stops a logger's recording. Asks first on a terminal; --yes confirms without asking\n"
     "and is required when not run from a terminal.\n",
     kLoggerOptions},
    kYes};
// Download is the one command that combines three option groups: confirmation, the output file or
// folder, and the record library options.
const Command kDownload = {
    {"download",
     "usage: quorctl download -o FILE [--force] [--yes] [LOGGER OPTIONS] [LIBRARY OPTIONS]\n"
     "       quorctl download --all [-d FOLDER] [--yes] [LOGGER OPTIONS] [LIBRARY OPTIONS]\n"
     "\n"
     "Stops a logger's recording, downloads its stored records and saves them as the\n"
     "record file FILE (.QuorRec added when it has no extension). FILE's folder and name\n"
     "are checked before the logger is touched; an existing FILE is replaced only with\n"
     "--force. Asks first on a terminal; --yes confirms without asking and is required\n"
     "when not run from a terminal. The saved file is added to the record library.\n"
     "\n"
     "--all downloads every logger found in turn into FOLDER (default: the current\n"
     "folder), each under the name of its instrument number, measurement name and the\n"
     "date of its first record (_2, _3, ... added rather than replace a file). A logger\n"
     "that fails does not stop the others; a table of the results ends the run, and\n"
     "the exit status is 1 when any failed.\n",
     kLoggerOptions},
    kYes | kOutput | kLibrary};
const Command kWatch = {
    {"watch",
     "usage: quorctl watch [--every SECONDS] [--count N] [--format text|csv|json]\n"
     "                     [LOGGER OPTIONS]\n"
     "\n"
     "Reads a logger's live readings every SECONDS (default 1) and writes one line per\n"
     "reading: the time, the logger's clock, the record count and every quantity with\n"
     "its unit and alarm state (CSV: a header line first; JSON: one object a line).\n"
     "Ends after N readings, or at Ctrl-C; a logger that stops answering ends it with\n"
     "exit status 1.\n",
     kLoggerOptions},
    kNone};

// Builds the parameter listing from the rows ParamRowsForType gives for this device type; a null
// block means no parameters are held, and every row is still listed with an empty text and JSON
// "held" false.
std::string ParamsOutput(const ParamBlock* block, DeviceType type, OutputFormat format) {
  // With a null block a default ParamBlock is formatted, so FormatParamTexts always gets an
  // object, but its texts are never used because each row's text is then empty.
  const ParamTexts texts = FormatParamTexts(block ? *block : ParamBlock{}, type);
  // Only CSV gets a header line ("label,text"); text output is one tab-separated label and text
  // per row.
  std::string out = format == OutputFormat::Csv ? CsvOutputLine({"label", "text"}) : "";
  std::vector<std::string> rows;
  for (int row : ParamRowsForType(type)) {
    const std::string text = block ? texts.text[row] : "";
    switch (format) {
      case OutputFormat::Text:
        out += Format("%s\t%s\n", ParamLabel(row), TerminalText(text).c_str());
        break;
      case OutputFormat::Csv:
        out += CsvOutputLine({ParamLabel(row), text});
        break;
      case OutputFormat::Json:
        rows.push_back(JsonObject()
                           .add("label", JsonString(ParamLabel(row)))
                           .add("text", JsonString(text))
                           .str());
        break;
    }
  }
  // Text and CSV are complete at this point; JSON wraps the collected row objects in one object
  // with the device type, model and whether a block was held.
  if (format != OutputFormat::Json) return out;
  return JsonObject()
             .add("device_type", std::to_string(type))
             .add("model", JsonString(GetModelName(type)))
             .add("held", JsonBool(block != nullptr))
             .add("parameters", JsonArray(rows))
             .str() +
         "\n";
}

// Indexes paths by each logger's position, so devicePaths() must list the same loggers in the same
// order as loggers().
std::string LoggerList(Session& session, bool withIdentity, OutputFormat format) {
  const std::vector<LoggerEntry> loggers = session.link().loggers();
  const std::vector<std::string> paths = session.devicePaths();
  std::vector<std::string> header = {"index", "type", "model", "product", "path"};
  // --long appends the number and name columns to the header, and each row gets two matching
  // fields, so header[f] lines up with fields[f].
  if (withIdentity) header.insert(header.end(), {"number", "name"});
  std::string out = format == OutputFormat::Csv ? CsvOutputLine(header) : "";
  std::vector<std::string> objects;
  for (size_t i = 0; i < loggers.size(); ++i) {
    std::vector<std::string> fields = LoggerFields(i, loggers[i]);
    fields.push_back(paths[i]);
    if (withIdentity) {
      // Only with --long is each logger read in turn; the plain listing uses what the enumeration
      // already found.
      const LoggerIdentity identity = ReadLoggerIdentity(session.link(), loggers[i]);
      fields.insert(fields.end(), {identity.instrumentNumber, identity.measurementName});
    }
    if (format == OutputFormat::Csv) {
      out += CsvOutputLine(fields);
    } else if (format == OutputFormat::Json) {
      JsonObject o;
      for (size_t f = 0; f < fields.size(); ++f)
        o.add(header[f], f < 2 ? fields[f] : JsonString(fields[f]));
      objects.push_back(o.str());
    } else {
      std::string line;
      for (const std::string& field : fields)
        line += (line.empty() ? "" : "\t") + TerminalText(field);
      out += line + "\n";
    }
  }
  // JSON output is one array holding an object per logger, followed by a newline.
  return format == OutputFormat::Json ? JsonArray(objects) + "\n" : out;
}

}  // namespace

int RunList(Args& args) {
  Options options;
  OutputFormat format = OutputFormat::Text;
  bool withIdentity = false;
  // Parse returns a status of 0 or more when it has already settled the run (help shown or a bad
  // option); a negative one means carry on.
  if (int status =
          Parse(kList, args, options, {FormatOption(format), FlagOption("--long", withIdentity)});
      status >= 0) {
    return status;
  }
  Session session(kList, options);
  // The loggers must be enumerated before loggers() is read; an empty result exits with failure
  // and writes nothing to standard output.
  session.link().EnumerateLoggers();
  if (session.link().loggers().empty()) {
    std::fprintf(stderr, "%s\n", Tr("quorctl", "没发现设备"));
    return kExitFailed;
  }
  // A failed write to standard output turns into the failure exit status.
  return WriteStdout(LoggerList(session, withIdentity, format)) ? kExitOk : kExitFailed;
}

int RunStatus(Args& args) {
  // format is captured by reference and set by FormatOption while RunConnected parses the
  // arguments, which happens before the callback runs.
  OutputFormat format = OutputFormat::Text;
  return RunConnected(kStatus, args,
                      [&format](Session& session, const Options&) {
                        InstrumentController& controller = session.controller();
                        // The UI message count taken before the step is handed to session.failure
                        // if the step fails.
                        const int before = session.ui().messages();
                        // A refresh is tried only when communication is not already OK; the
                        // command fails only when both checks fail.
                        if (!controller.commOk() && !controller.refresh())
                          return session.failure(before);
                        const LiveReading reading =
                            MakeLiveReading(controller.liveBlock(), controller.deviceType(),
                                            SystemClock().nowSeconds());
                        std::string text;
                        switch (format) {
                          case OutputFormat::Text:
                            text = LiveStatusText(reading);
                            break;
                          case OutputFormat::Csv:
                            // CSV output is the header line followed by the single reading's line.
                            text = LiveCsvHeader(reading) + LiveCsvLine(reading);
                            break;
                          case OutputFormat::Json:
                            text = LiveJson(reading);
                            break;
                        }
                        return WriteStdout(text) ? kExitOk : kExitFailed;
                      },
                      {FormatOption(format)});
}

int RunWatch(Args& args) {
  WatchOptions watch;
  // WatchOptions supplies the defaults; --every is limited to 1 through 86400 seconds and --count
  // to 1 through INT32_MAX.
  return RunConnected(
      kWatch, args,
      [&watch](Session& session, const Options&) {
        SystemClock clock;
        // StopOnSignals lets Ctrl-C end the loop; Watch's own return value is the exit status.
        return Watch(session.controller(), clock, watch, StopOnSignals(), stdout, stderr);
      },
      {IntOption("--every", 1, 86400, watch.everySeconds),
       IntOption("--count", 1, INT32_MAX, watch.count), FormatOption(watch.format)});
}

int RunParams(Args& args) {
  OutputFormat format = OutputFormat::Text;
  return RunConnected(
      kParams, args,
      [&format](Session& session, const Options& options) {
        const ParamList list = options.recording ? ParamList::Recording : ParamList::Current;
        const auto& shown = session.shown(list);
        // The connect reads no parameters of a logger of unknown model; the read says why.
        if (!shown && session.controller().deviceType() == 0) session.controller().readParams();
        // 0 rather than a count taken here, since the messages that explain the missing list may
        // come from the connect or from the read above.
        if (!shown) return session.failure(0);
        // A list that is present but marked empty prints every label with a blank text, the same
        // as no block at all.
        const std::string text = ParamsOutput(shown->empty ? nullptr : &shown->block,
                                              session.controller().deviceType(), format);
        return WriteStdout(text) ? kExitOk : kExitFailed;
      },
      {FormatOption(format)});
}

int RunSetClock(Args& args) {
  return RunConnected(kSetClock, args, [](Session& session, const Options&) {
    const int before = session.ui().messages();
    // setClock's result alone decides the status; per the usage text, the controller refuses while
    // the logger records.
    return session.controller().setClock() ? kExitOk : session.failure(before);
  });
}

int RunStop(Args& args) {
  return RunConnected(kStop, args, [](Session& session, const Options&) {
    const int before = session.ui().messages();
    return session.controller().stopRecording() ? kExitOk : session.failure(before);
  });
}

namespace {

// Downloads the connected logger and adds the saved file to the library; false when
// nothing was saved. The library is opened once the records are saved, so that one that
// cannot be reached loses no download.
bool DownloadConnected(Session& session, LazyLibrary& lazy) {
  InstrumentController& controller = session.controller();
  // receiveData asks for the download timer; the terminal runs its tick at once.
  if (!controller.receiveData() || controller.onDownloadTimer() != DownloadResult::Saved)
    return false;
  // When get() gives no library the download still returns true, so a library that cannot be used
  // never turns a saved file into a failure.
  if (RecordLibrary* library = lazy.get()) {
    const std::string& path = session.document().path();
    // The entry records the saved document's path as its source, with the product string of the
    // connected logger.
    AddToLibrary(*library, path, {EntrySource::Downloaded, path, session.link().productString()});
  }
  return true;
}

// download --all: each logger found in turn, then the table of what became of each.
int DownloadAll(const Options& options) {
  InstrumentSettings settings;
  // -d FOLDER becomes the data folder that the controller saves each download into.
  settings.dataFolder = options.folder;
  Session session(kDownload, options, settings);
  session.link().EnumerateLoggers();
  const std::vector<LoggerEntry> loggers = session.link().loggers();
  if (loggers.empty()) {
    std::fprintf(stderr, "没发现设备\n");
    return kExitFailed;
  }
  LazyLibrary library(options.library);
  std::vector<std::vector<std::string>> rows;
  bool allSaved = true;
  for (size_t i = 0; i < loggers.size(); ++i) {
    // Selecting logger i in the UI before connect() makes each pass work on the next logger found.
    session.ui().setSelect(static_cast<int>(i));
    const int before = session.ui().messages();
    std::vector<std::string> row = LoggerFields(i, loggers[i]);
    // && stops after a failed connect, so no download is tried on a logger that did not connect.
    const bool saved = session.controller().connect() && DownloadConnected(session, library);
    if (!saved) {
      // failure is called here only to report what went wrong; its status is dropped so the loop
      // goes on to the next logger.
      session.failure(before);
      allSaved = false;
    }
    const ParamBlock params = session.document().recordSet().params();
    // The identity and file columns are filled only for a saved download and stay empty for a
    // failed one.
    row.push_back(saved ? params.instrumentNumber() : "");
    row.push_back(saved ? params.measurementName() : "");
    row.push_back(saved ? session.document().path() : "");
    row.push_back(saved ? "saved" : "failed");
    rows.push_back(row);
    // Disconnecting after every pass, failed or not, frees the link before the next logger is
    // selected.
    session.controller().disconnect();
  }
  // The result table is always tab-separated text with a fixed header; download has no --format.
  std::string table = "index\ttype\tmodel\tproduct\tnumber\tname\tfile\tresult\n";
  for (const auto& row : rows) {
    std::string line;
    for (const std::string& cell : row) line += (line.empty() ? "" : "\t") + TerminalText(cell);
    table += line + "\n";
  }
  if (!WriteStdout(table)) return kExitFailed;
  // Any failed logger makes the exit status a failure even when the table was written.
  return allSaved ? kExitOk : kExitFailed;
}

}  // namespace

int RunDownload(Args& args) {
  Options options;
  if (int status = Parse(kDownload, args, options); status >= 0) return status;
  // --all takes a separate path that builds its own session with the chosen data folder.
  if (options.all) return DownloadAll(options);
  Session session(kDownload, options);
  // As with Parse, a status of 0 or more from connect() ends the command with that status.
  if (int status = session.connect(); status >= 0) return status;
  const int before = session.ui().messages();
  LazyLibrary library(options.library);
  return DownloadConnected(session, library) ? kExitOk : session.failure(before);
}

}  // namespace quor::cli
