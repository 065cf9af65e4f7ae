// quorctl list, status, params, set-clock, stop and download: the instrument commands
// of the application, run through the same controller on the terminal.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "cli/terminal_ui.h"
#include "front/backend_options.h"
#include "link/hid/clock.h"
#include "link/instrument/instrument_controller.h"
#include "link/protocol/logger_link.h"
#include "model/live_block.h"
#include "model/param_block.h"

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
  Usage usage;
  unsigned accepts;
};

// Parses the command's words into `options`. Returns -1 to go on, else the exit
// status (help printed, or a usage error).
int Parse(const Command& command, Args& args, Options& options) {
  if (command.usage.help(args)) return kExitOk;
  std::vector<Option> known = {IntOption("--select", 0, INT32_MAX, options.terminal.select)};
  if (command.accepts & kYes) known.push_back(FlagOption("--yes", options.terminal.yes));
  if (command.accepts & kRecording) known.push_back(FlagOption("--recording", options.recording));
  if (command.accepts & kOutput) {
    known.push_back(TextOption("-o", options.terminal.savePath));
    known.push_back(TextOption("--output", options.terminal.savePath));
  }
  std::string error;
  if (!SelectBackendSpecs(args, options.specs, error) || !TakeOptions(args, known, error) ||
      !CheckOperands(args, 0, "", error)) {
    return command.usage.error(error);
  }
  if ((command.accepts & kOutput) && options.terminal.savePath.empty()) {
    return command.usage.error("-o FILE is required");
  }
  options.terminal.interactive = isatty(STDIN_FILENO) != 0;
  options.terminal.progressBar = isatty(STDERR_FILENO) != 0;
  return -1;
}

// The link to the loggers the options name, with the controller on the terminal.
class Session {
 public:
  Session(const Command& command, const Options& options)
      : usage_(command.usage),
        backend_(MakeBackend(options.specs, clock_)),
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
      if (found > 0 && select >= found) {
        PrintLoggers(stderr, link_.loggers());
        return usage_.error("--select " + std::to_string(select) + ": " + std::to_string(found) +
                            (found == 1 ? " logger" : " loggers") + " found");
      }
    }
    if (controller_.connect()) return -1;
    return ui_.needsOption().empty() ? kExitFailed : usage_.error(ui_.needsOption());
  }

  // Exit status of a command that did not do what was asked. A command that failed
  // without telling the user (a failed transfer) reports the connection state.
  int failure(int messagesBefore) {
    if (!ui_.needsOption().empty()) return usage_.error(ui_.needsOption());
    if (ui_.messages() == messagesBefore) {
      std::fprintf(stderr, "%s\n", controller_.statusText().c_str());
    }
    return kExitFailed;
  }

 private:
  const Usage& usage_;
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
    {"list",
     "usage: quorctl list [LOGGER OPTIONS]\n"
    "\n"
    "Lists the loggers found: number, product string, device type and display name.\n",
     kLoggerOptions},
    kNone};
const Command kStatus = {
    {"status",
     "usage: quorctl status [LOGGER OPTIONS]\n"
    "\n"
    "Connects to a logger and shows one live reading with its limits and alarms.\n",
     kLoggerOptions},
    kNone};
const Command kParams = {
    {"params",
     "usage: quorctl params [--recording] [LOGGER OPTIONS]\n"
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
const Command kDownload = {
    {"download",
     "usage: quorctl download -o FILE [--yes] [LOGGER OPTIONS]\n"
    "\n"
    "Stops a logger's recording, downloads its stored records and saves them as the\n"
    "record file FILE (.QuorRec). Asks first on a terminal; --yes confirms without\n"
    "asking and is required when not run from a terminal.\n",
     kLoggerOptions},
    kYes | kOutput};

// Parses the words, connects to the chosen logger and runs `body`; the exit status.
int RunConnected(const Command& command, Args& args,
                 const std::function<int(Session& session, const Options& options)>& body) {
  Options options;
  if (int status = Parse(command, args, options); status >= 0) return status;
  Session session(command, options);
  if (int status = session.connect(); status >= 0) return status;
  return body(session, options);
}

}  // namespace

int RunList(Args& args) {
  Options options;
  if (int status = Parse(kList, args, options); status >= 0) return status;
  Session session(kList, options);
  session.link().EnumerateLoggers();
  if (session.link().loggers().empty()) {
    std::fprintf(stderr, "没发现设备\n");
    return kExitFailed;
  }
  PrintLoggers(stdout, session.link().loggers());
  return kExitOk;
}

int RunStatus(Args& args) {
  return RunConnected(kStatus, args, [](Session& session, const Options&) {
    InstrumentController& controller = session.controller();
    const int before = session.ui().messages();
    if (!controller.commOk() && !controller.refresh()) return session.failure(before);
    PrintLiveTexts(FormatLiveTexts(controller.liveBlock(), controller.deviceType()),
                   controller.deviceType());
    return kExitOk;
  });
}

int RunParams(Args& args) {
  return RunConnected(kParams, args, [](Session& session, const Options& options) {
    const ParamList list = options.recording ? ParamList::Recording : ParamList::Current;
    const auto& shown = session.ui().shown(list);
    if (!shown) return session.failure(0);
    const DeviceType type = session.controller().deviceType();
    const ParamTexts texts = FormatParamTexts(shown->block, type);
    for (int row : ParamRowsForType(type)) {
      std::printf("%s\t%s\n", ParamLabel(row),
                  shown->empty ? "" : TerminalText(texts.text[row]).c_str());
    }
    return kExitOk;
  });
}

int RunSetClock(Args& args) {
  return RunConnected(kSetClock, args, [](Session& session, const Options&) {
    const int before = session.ui().messages();
    return session.controller().setClock() ? kExitOk : session.failure(before);
  });
}

int RunStop(Args& args) {
  return RunConnected(kStop, args, [](Session& session, const Options&) {
    const int before = session.ui().messages();
    return session.controller().stopRecording() ? kExitOk : session.failure(before);
  });
}

int RunDownload(Args& args) {
  return RunConnected(kDownload, args, [](Session& session, const Options&) {
    InstrumentController& controller = session.controller();
    const int before = session.ui().messages();
    // receiveData asks for the download timer; the terminal runs its tick at once.
    if (!controller.receiveData()) return session.failure(before);
    const DownloadResult result = controller.onDownloadTimer();
    return result == DownloadResult::Saved ? kExitOk : session.failure(before);
  });
}

}  // namespace quor::cli
