/*
 * Turns the logger options (--device, --simulate, --select) and the QUOR_DEVICES and QUOR_SIMULATE
 * variables into a LoggerOptions. It also builds the composite backend from the chosen loggers and
 * reads the device path of each listed logger. TakeLoggerOptions runs every option through
 * TakeOptions, with callbacks that append to a local list. The environment is read only when that
 * list stays empty. MakeBackend sorts the choices into one socket backend and one simulated
 * backend, both after hidapi. LoggerPaths gives paths in list order so that --select PATH can be
 * matched against them.
 */
#include "front/logger_options.h"

#include <climits>
#include <cstdlib>

#include "link/hid/hidapi_backend.h"
#include "link/hid/socket_backend.h"
#include "link/hid/socket_protocol.h"
#include "link/protocol/logger_link.h"
#include "sim/sim_backend.h"

namespace quor {
namespace {

constexpr char kDeviceOption[] = "--device";
constexpr char kSimulateOption[] = "--simulate";
constexpr char kSelectOption[] = "--select";

// A number in kFirstDeviceType..kLastDeviceType is taken as the type; any other text is tried as a
// model string, and a type of 0 is refused.
bool ParseType(std::string_view text, DeviceType& out) {
  int number = 0;
  if (ParseDecimal(text, kFirstDeviceType, kLastDeviceType, number)) {
    out = number;
    return true;
  }
  // A model string names its type only when it is the whole text.
  DeviceType type = TypeFromProductString(std::string(text));
  if (type == 0 || text.size() != GetModelName(type).size()) return false;
  out = type;
  return true;
}

// An option whose value `parse` turns into one more backend entry.
template <typename Parse>
Option ChoiceOption(const char* name, Parse parse, std::vector<BackendChoice>& choices) {
  // An entry is appended only when `parse` accepts the value. `choices` is held by reference and
  // must outlive the Option.
  return {name, true, [parse, &choices](const std::string& value) {
            BackendChoice entry;
            if (!parse(value, entry)) return false;
            choices.push_back(std::move(entry));
            return true;
          }};
}

// Parses each comma-separated item of the variable `name` with `parse`; an unset
// variable adds nothing.
template <typename Parse>
bool ParseEnvironmentList(const char* name, Parse parse, std::vector<BackendChoice>& choices,
                          std::string& error) {
  const char* value = std::getenv(name);
  // A variable that is set but empty also adds nothing, since the loop never runs. A trailing
  // comma is accepted.
  if (value == nullptr) return true;
  std::string_view list = value;
  while (!list.empty()) {
    size_t comma = list.find(',');
    BackendChoice entry;
    if (!parse(list.substr(0, comma), entry)) {
      // The message quotes the whole variable, not just the item that failed.
      error = std::string("invalid ") + name + " '" + value + "'";
      return false;
    }
    choices.push_back(std::move(entry));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return true;
}

}  // namespace

bool ParseDeviceUri(std::string_view uri, BackendChoice& out) {
  std::string_view scheme = kSocketUriScheme;
  if (uri.substr(0, scheme.size()) != scheme || uri.size() == scheme.size()) return false;
  out = BackendChoice{BackendChoice::Kind::Socket, std::string(uri.substr(scheme.size())), 0, -1,
                      false};
  return true;
}

bool ParseSimulateChoice(std::string_view text, BackendChoice& out) {
  constexpr std::string_view kExternal = ":ext";
  BackendChoice entry{BackendChoice::Kind::Simulated, "", 0, -1, false};
  // The suffix is stripped only from longer text: "2:100:ext" becomes "2:100" with the probe on,
  // and "2:ext" becomes "2". ":ext" alone is parsed as a type and fails.
  if (text.size() > kExternal.size() && text.substr(text.size() - kExternal.size()) == kExternal) {
    entry.externalProbe = true;
    text.remove_suffix(kExternal.size());
  }
  size_t colon = text.find(':');
  if (!ParseType(text.substr(0, colon), entry.type)) return false;
  if (colon != std::string_view::npos &&
      !ParseDecimal(text.substr(colon + 1), 0, 65535, entry.records)) {
    return false;
  }
  // The suffix is refused for types where HasExternalProbe is false.
  if (entry.externalProbe && !HasExternalProbe(entry.type)) return false;
  out = std::move(entry);
  return true;
}

bool IsLoggerOption(std::string_view word) {
  return word == kDeviceOption || word == kSimulateOption || word == kSelectOption;
}

bool TakeLoggerOptions(Args& args, LoggerOptions& options, std::string& error) {
  std::vector<BackendChoice> given;
  const std::vector<Option> known = {
      ChoiceOption(kDeviceOption, ParseDeviceUri, given),
      ChoiceOption(kSimulateOption, ParseSimulateChoice, given),
      {kSelectOption, true,
       [&options](const std::string& value) {
         // A number is a position in the list; a device path holds a slash or a colon.
         if (value.find_first_of("/:") == std::string::npos) {
           return IntOption(kSelectOption, 0, INT_MAX, options.select).apply(value);
         }
         options.selectPath = value;
         return true;
       }},
  };
  if (!TakeOptions(args, known, error)) return false;
  // --select adds nothing to `given`, so with only --select the environment's loggers are still
  // read.
  if (given.empty()) {
    // The && stops at the first failure: QUOR_SIMULATE is not read when QUOR_DEVICES is invalid.
    return ParseEnvironmentList("QUOR_DEVICES", ParseDeviceUri, options.choices, error) &&
           ParseEnvironmentList("QUOR_SIMULATE", ParseSimulateChoice, options.choices, error);
  }
  options.choices.insert(options.choices.end(), given.begin(), given.end());
  return true;
}

std::unique_ptr<CompositeBackend> MakeBackend(const std::vector<BackendChoice>& choices,
                                              Clock& clock) {
  auto backend = std::make_unique<CompositeBackend>();
  // The hidapi backend is added first and always, so real loggers head the list.
  backend->add(std::make_unique<HidapiBackend>());
  std::vector<std::string> socketPaths;
  std::vector<SimChoice> simulated;
  for (const BackendChoice& entry : choices) {
    if (entry.kind == BackendChoice::Kind::Socket) socketPaths.push_back(entry.path);
    if (entry.kind == BackendChoice::Kind::Simulated) {
      simulated.push_back({entry.type, entry.records, entry.externalProbe});
    }
  }
  if (!socketPaths.empty()) backend->add(std::make_unique<SocketBackend>(std::move(socketPaths)));
  if (!simulated.empty()) backend->add(MakeSimBackend(simulated, clock));
  return backend;
}

std::vector<std::string> LoggerPaths(HidBackend& backend, const std::vector<LoggerEntry>& loggers) {
  std::vector<std::string> paths;
  for (const LoggerEntry& logger : loggers) {
    // Each logger is opened only to read its path. The unique_ptr is destroyed at the end of each
    // iteration, so no connection is kept.
    const std::unique_ptr<HidConnection> opened = backend.open(logger.index);
    // The "" keeps the positions aligned: paths[i] belongs to loggers[i].
    paths.push_back(opened && opened->isOpen() ? opened->path() : "");
  }
  return paths;
}

}  // namespace quor
