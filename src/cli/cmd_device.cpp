// quorctl list, status, params, set-clock, stop and download: the instrument commands
// of the application, run through the same controller on the terminal.
#include <cstdio>
#include <string>

#include "cli/logger_session.h"
#include "cli/terminal_text.h"
#include "model/live_block.h"
#include "model/param_block.h"

namespace quor::cli {
namespace {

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
