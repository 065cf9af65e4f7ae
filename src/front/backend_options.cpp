/*
 * Turns --device and --simulate words, or the QUOR_DEVICES and QUOR_SIMULATE variables, into
 * BackendSpec entries and builds the composite backend from them. SelectBackendSpecs is the entry
 * point: it takes the options out of the arguments and reads the environment only when no option
 * was found. MakeBackend then splits the specs by kind. All socket paths go into one socket
 * backend and all simulated loggers into one simulated backend, both added after the hidapi
 * backend.
 */
#include "front/backend_options.h"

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

// A number in kFirstDeviceType..kLastDeviceType is taken as the type; any other text is tried as a
// model string.
bool ParseType(std::string_view text, DeviceType& out) {
  int number = 0;
  if (ParseDecimal(text, kFirstDeviceType, kLastDeviceType, number)) {
    out = number;
    return true;
  }
  // A model string names its type only when it is the whole text.
  DeviceType type = TypeFromProductString(std::string(text));
  // A type of 0 means no model was matched and is refused.
  if (type == 0 || text.size() != GetModelName(type).size()) return false;
  out = type;
  return true;
}

// Parses each comma-separated item of `list` with `parse`.
template <typename Parse>
bool ParseList(std::string_view list, Parse parse, std::vector<BackendSpec>& specs) {
  // An empty list adds nothing. A trailing comma is accepted, because after "a," the rest is empty
  // and the loop ends. "a,,b" fails, because the empty item between the commas is parsed.
  while (!list.empty()) {
    size_t comma = list.find(',');
    BackendSpec entry;
    if (!parse(list.substr(0, comma), entry)) return false;
    specs.push_back(std::move(entry));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return true;
}

}  // namespace

bool ParseDeviceUri(std::string_view uri, BackendSpec& out) {
  std::string_view scheme = kSocketUriScheme;
  // The text must start with the socket scheme and hold something after it, so the scheme alone is
  // refused.
  if (uri.substr(0, scheme.size()) != scheme || uri.size() == scheme.size()) return false;
  // Socket entries leave type at 0 and records at -1, since only simulated entries use those
  // fields.
  out = BackendSpec{BackendSpec::Kind::Socket, std::string(uri.substr(scheme.size())), 0, -1};
  return true;
}

bool ParseSimulateSpec(std::string_view text, BackendSpec& out) {
  size_t colon = text.find(':');
  BackendSpec entry{BackendSpec::Kind::Simulated, "", 0, -1};
  // Without a colon, substr(0, npos) is the whole text, so "3" is a type with the default record
  // count; "2:500" gives type 2 and 500 records.
  if (!ParseType(text.substr(0, colon), entry.type)) return false;
  if (colon != std::string_view::npos && !ParseDecimal(text.substr(colon + 1), 0, 65535, entry.records)) {
    return false;
  }
  out = std::move(entry);
  return true;
}

bool TakeBackendOptions(std::vector<std::string>& args, std::vector<BackendSpec>& specs,
                        std::string& error) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The "=" in the prefix test keeps a word such as "--devices" from matching.
    bool device = arg == kDeviceOption || arg.rfind(std::string(kDeviceOption) + "=", 0) == 0;
    bool simulate = arg == kSimulateOption || arg.rfind(std::string(kSimulateOption) + "=", 0) == 0;
    if (!device && !simulate) {
      rest.push_back(arg);
      continue;
    }
    std::string name = device ? kDeviceOption : kSimulateOption;
    std::string value;
    // A longer word is the "--name=value" form, and the +1 skips the "="; "--device=" gives an
    // empty value, which ParseDeviceUri refuses.
    if (arg.size() > name.size()) {
      value = arg.substr(name.size() + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = name + " needs a value";
      return false;
    }
    BackendSpec entry;
    if (device ? !ParseDeviceUri(value, entry) : !ParseSimulateSpec(value, entry)) {
      error = "invalid " + name + " value '" + value + "'";
      return false;
    }
    specs.push_back(std::move(entry));
  }
  args = std::move(rest);
  return true;
}

bool BackendSpecsFromEnvironment(std::vector<BackendSpec>& specs, std::string& error) {
  const char* devices = std::getenv("QUOR_DEVICES");
  if (devices != nullptr && !ParseList(devices, ParseDeviceUri, specs)) {
    error = std::string("invalid QUOR_DEVICES '") + devices + "'";
    return false;
  }
  const char* simulate = std::getenv("QUOR_SIMULATE");
  if (simulate != nullptr && !ParseList(simulate, ParseSimulateSpec, specs)) {
    error = std::string("invalid QUOR_SIMULATE '") + simulate + "'";
    return false;
  }
  return true;
}

bool SelectBackendSpecs(std::vector<std::string>& args, std::vector<BackendSpec>& specs,
                        std::string& error) {
  std::vector<BackendSpec> options;
  if (!TakeBackendOptions(args, options, error)) return false;
  // Any backend option makes the environment be ignored entirely. `specs` is appended to, never
  // cleared.
  if (options.empty()) return BackendSpecsFromEnvironment(specs, error);
  specs.insert(specs.end(), options.begin(), options.end());
  return true;
}

std::unique_ptr<CompositeBackend> MakeBackend(const std::vector<BackendSpec>& specs, Clock& clock) {
  auto backend = std::make_unique<CompositeBackend>();
  // The hidapi backend is added first and always, even when `specs` is empty.
  backend->add(std::make_unique<HidapiBackend>());
  std::vector<std::string> socketPaths;
  std::vector<std::pair<DeviceType, int>> simulated;
  for (const BackendSpec& entry : specs) {
    if (entry.kind == BackendSpec::Kind::Socket) socketPaths.push_back(entry.path);
    if (entry.kind == BackendSpec::Kind::Simulated) simulated.emplace_back(entry.type, entry.records);
  }
  if (!socketPaths.empty()) backend->add(std::make_unique<SocketBackend>(std::move(socketPaths)));
  // Each (type, records) pair keeps the order in which its spec was given.
  if (!simulated.empty()) backend->add(MakeSimBackend(simulated, clock));
  return backend;
}

}  // namespace quor
