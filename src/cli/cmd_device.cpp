// quorctl list, status, params, set-clock, stop and download: the instrument commands
// of the application, run through the same controller on the terminal.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/terminal_ui.h"
#include "link/backend_options.h"
#include "link/clock.h"
#include "link/instrument_controller.h"
#include "link/logger_link.h"
#include "model/live_block.h"
#include "model/param_block.h"
#include "sim/sim_backend.h"

namespace quor::cli {
namespace {

constexpr char kLoggerOptions[] =
    "\n"
    "Logger options (also accepted before the command name):\n"
    "  --device unix:PATH    a logger served on a Unix socket (repeatable)\n"
    "  --simulate TYPE[:N]   a simulated logger of device type TYPE holding N records\n"
    "                        (repeatable)\n"
    "  --select N            the logger to use when several are found, N as 'quorctl list'\n"
    "                        numbers them; without it an interactive terminal asks\n"
    "Without --device and --simulate, QUOR_DEVICES (comma-separated unix:PATH) and\n"
    "QUOR_SIMULATE (comma-separated TYPE[:N]) name the loggers; real loggers are always\n"
    "listed.\n";

// The options one command takes besides the logger options.
enum Accepts : unsigned {
  kNone = 0,
  kYes = 1,        // --yes
  kRecording = 2,  // --recording
  kOutput = 4,     // -o FILE
};

struct Options {
  std::vector<BackendSpec> specs;
  TerminalOptions terminal;
  bool recording = false;
};

struct Command {
  const char* name;
  const char* usage;
  unsigned accepts;
};

int UsageError(const Command& command, const std::string& message) {
  std::fprintf(stderr, "quorctl %s: %s\n%s", command.name, message.c_str(), command.usage);
  return kExitUsage;
}

bool ParseIndex(const std::string& text, int& out) {
  if (text.empty() || text.size() > 4) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

// Parses the command's words into `options`. Returns -1 to go on, else the exit
// status (help printed, or a usage error).
int Parse(const Command& command, Args& args, Options& options) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::printf("%s%s", command.usage, kLoggerOptions);
      return kExitOk;
    }
  }
  std::string error;
  if (!SelectBackendSpecs(args, options.specs, error)) return UsageError(command, error);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--select" || arg.rfind("--select=", 0) == 0) {
      const bool separate = arg == "--select";
      const std::string value = separate ? (hasValue ? args[++i] : "") : arg.substr(9);
      if (!ParseIndex(value, options.terminal.select)) {
        return UsageError(command, "--select needs a logger number");
      }
    } else if (arg == "--yes" && (command.accepts & kYes)) {
      options.terminal.yes = true;
    } else if (arg == "--recording" && (command.accepts & kRecording)) {
      options.recording = true;
    } else if ((arg == "-o" || arg == "--output") && (command.accepts & kOutput)) {
      if (!hasValue || args[i + 1].empty()) return UsageError(command, arg + " needs a file");
      options.terminal.savePath = args[++i];
    } else {
      return UsageError(command, "unknown argument '" + arg + "'");
    }
  }
  if ((command.accepts & kOutput) && options.terminal.savePath.empty()) {
    return UsageError(command, "-o FILE is required");
  }
  options.terminal.interactive = isatty(STDIN_FILENO) != 0;
  options.terminal.progressBar = isatty(STDERR_FILENO) != 0;
  return -1;
}

// The link to the loggers the options name, with the controller on the terminal.
class Session {
 public:
  explicit Session(const Options& options)
      : backend_(MakeBackend(options.specs, MakeSimulatedBackendFactory(clock_))),
        link_(*backend_, clock_, ComputeTimeZoneMinutes(clock_.nowSeconds())),
        ui_(options.terminal, stdin, stderr),
        controller_(link_, clock_, ui_, InstrumentSettings{}) {}

  LoggerLink& link() { return link_; }
  TerminalUi& ui() { return ui_; }
  InstrumentController& controller() { return controller_; }

  // Connects to the chosen logger; -1 when connected, else the exit status.
  int connect() {
    const int select = ui_.options().select;
    if (select >= 0) {
      // A single logger is taken without asking, so check the number here.
      link_.EnumerateLoggers();
      const int found = static_cast<int>(link_.loggers().size());
      if (select >= found) {
        std::fprintf(stderr, "quorctl: --select %d: %d loggers found\n", select, found);
        PrintLoggers(stderr, link_.loggers());
        return kExitUsage;
      }
    }
    if (controller_.connect()) return -1;
    return ui_.needsOption() ? kExitUsage : kExitFailed;
  }

  // Exit status of a command that did not do what was asked. A command that failed
  // without telling the user (a failed transfer) reports the connection state.
  int failure(int messagesBefore) {
    if (ui_.needsOption()) return kExitUsage;
    if (ui_.messages() == messagesBefore) {
      std::fprintf(stderr, "%s\n", controller_.statusText().c_str());
    }
    return kExitFailed;
  }

 private:
  SystemClock clock_;
  std::unique_ptr<CompositeBackend> backend_;
  LoggerLink link_;
  TerminalUi ui_;
  InstrumentController controller_;
};

void PrintChannel(const char* name, const LiveChannelText& channel, const std::string& unit) {
  if (channel.value.empty()) return;
  std::printf("%-12s %s %s", name, channel.value.c_str(), unit.c_str());
  if (!channel.low.empty()) std::printf("  L:%s", channel.low.c_str());
  if (!channel.high.empty()) std::printf("  H:%s", channel.high.c_str());
  if (channel.lowAlarm) std::printf("  low alarm");
  if (channel.highAlarm) std::printf("  high alarm");
  std::printf("\n");
}

void PrintValue(const char* name, const std::string& value, const std::string& unit) {
  if (!value.empty()) std::printf("%-12s %s %s\n", name, value.c_str(), unit.c_str());
}

void PrintLiveTexts(const LiveTexts& t, DeviceType type) {
  const std::string pressureUnit = PressureUnit(PressureUnitCode(t.units), type).unit;
  std::printf("%-12s %s\n", "device", GetDisplayName(type).c_str());
  std::printf("%-12s %s%s\n", "clock", t.clock.c_str(), t.externalProbe ? " EXT" : "");
  std::printf("%-12s %s\n", "records", t.recordCount.c_str());
  PrintChannel("temperature", t.temperature, TempUnitText(IsFahrenheit(t.units)));
  PrintChannel("humidity", t.humidity, "%RH");
  PrintValue("pressure", t.pressure, pressureUnit);
  PrintChannel(type == 11 ? "HCHO" : "CO2", t.gas, type == 11 ? "mg/m3" : "ppm");
  PrintValue("diff.press.", t.diffPressure, pressureUnit);
  PrintChannel("sound", t.sound, "dB");
  PrintValue("flow", t.flow, FlowUnitText(t.units));
  if (type == 7) {
    std::printf("%-12s %s %s\n", "mode", (t.speed & 1) ? "SLOW" : "FAST",
                (t.weighting & 1) ? "C" : "A");
  }
}

const Command kList = {
    "list",
    "usage: quorctl list [LOGGER OPTIONS]\n"
    "\n"
    "Lists the loggers found: number, product string, device type and display name.\n",
    kNone};
const Command kStatus = {
    "status",
    "usage: quorctl status [LOGGER OPTIONS]\n"
    "\n"
    "Connects to a logger and shows one live reading with its limits and alarms.\n",
    kNone};
const Command kParams = {
    "params",
    "usage: quorctl params [--recording] [LOGGER OPTIONS]\n"
    "\n"
    "Shows the parameters set in a logger, or with --recording those of its stored\n"
    "recording.\n",
    kRecording};
const Command kSetClock = {
    "set-clock",
    "usage: quorctl set-clock [LOGGER OPTIONS]\n"
    "\n"
    "Sets a logger's clock from the computer's clock (refused while it records).\n",
    kNone};
const Command kStop = {
    "stop",
    "usage: quorctl stop [--yes] [LOGGER OPTIONS]\n"
    "\n"
    "Stops a logger's recording. Asks first on a terminal; --yes confirms without asking\n"
    "and is required when not run from a terminal.\n",
    kYes};
const Command kDownload = {
    "download",
    "usage: quorctl download -o FILE [--yes] [LOGGER OPTIONS]\n"
    "\n"
    "Stops a logger's recording, downloads its stored records and saves them as the\n"
    "record file FILE (.QuorRec). Asks first on a terminal; --yes confirms without\n"
    "asking and is required when not run from a terminal.\n",
    kYes | kOutput};

}  // namespace

int RunList(Args& args) {
  Options options;
  if (int status = Parse(kList, args, options); status >= 0) return status;
  Session session(options);
  session.link().EnumerateLoggers();
  if (session.link().loggers().empty()) {
    std::fprintf(stderr, "没发现设备\n");
    return kExitFailed;
  }
  PrintLoggers(stdout, session.link().loggers());
  return kExitOk;
}

int RunStatus(Args& args) {
  Options options;
  if (int status = Parse(kStatus, args, options); status >= 0) return status;
  Session session(options);
  if (int status = session.connect(); status >= 0) return status;
  InstrumentController& controller = session.controller();
  const int before = session.ui().messages();
  if (!controller.commOk() && !controller.refresh()) return session.failure(before);
  PrintLiveTexts(FormatLiveTexts(controller.liveBlock(), controller.deviceType()),
                 controller.deviceType());
  return kExitOk;
}

int RunParams(Args& args) {
  Options options;
  if (int status = Parse(kParams, args, options); status >= 0) return status;
  Session session(options);
  if (int status = session.connect(); status >= 0) return status;
  const ParamList list = options.recording ? ParamList::Recording : ParamList::Current;
  const auto& shown = session.ui().shown(list);
  if (!shown) return session.failure(0);
  const DeviceType type = session.controller().deviceType();
  const ParamTexts texts = FormatParamTexts(shown->block, type);
  for (int row : ParamRowsForType(type)) {
    std::printf("%s\t%s\n", ParamLabel(row), shown->empty ? "" : texts.text[row].c_str());
  }
  return kExitOk;
}

int RunSetClock(Args& args) {
  Options options;
  if (int status = Parse(kSetClock, args, options); status >= 0) return status;
  Session session(options);
  if (int status = session.connect(); status >= 0) return status;
  const int before = session.ui().messages();
  return session.controller().setClock() ? kExitOk : session.failure(before);
}

int RunStop(Args& args) {
  Options options;
  if (int status = Parse(kStop, args, options); status >= 0) return status;
  Session session(options);
  if (int status = session.connect(); status >= 0) return status;
  const int before = session.ui().messages();
  return session.controller().stopRecording() ? kExitOk : session.failure(before);
}

int RunDownload(Args& args) {
  Options options;
  if (int status = Parse(kDownload, args, options); status >= 0) return status;
  Session session(options);
  if (int status = session.connect(); status >= 0) return status;
  InstrumentController& controller = session.controller();
  const int before = session.ui().messages();
  // receiveData asks for the download timer; the terminal runs its tick at once.
  if (!controller.receiveData()) return session.failure(before);
  const DownloadResult result = controller.onDownloadTimer();
  return result == DownloadResult::Saved ? kExitOk : session.failure(before);
}

}  // namespace quor::cli
