// Which loggers are listed: real ones always, plus socket loggers named by URIs and
// simulated ones, chosen on the command line (--device unix:PATH, --simulate
// TYPE[:RECORDS], both repeatable) or, when neither option is given, by the
// environment (QUOR_DEVICES: comma-separated URIs; QUOR_SIMULATE: comma-separated
// TYPE[:RECORDS]). Devices are listed hidapi first, then sockets, then simulated
// loggers, each group in the order given.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "link/hid/clock.h"
#include "link/hid/composite_backend.h"
#include "model/device_types.h"

namespace quor {

struct BackendSpec {
  enum class Kind { Socket, Simulated };
  Kind kind = Kind::Socket;
  std::string path;     // Socket: the socket file
  DeviceType type = 0;  // Simulated: 1..11
  int records = -1;     // Simulated: stored records, -1 for the simulator's default
};

// "unix:PATH" with a non-empty path.
bool ParseDeviceUri(std::string_view uri, BackendSpec& out);
// "TYPE[:RECORDS]": TYPE a number 1..11 or a model string ("QuorA1", any case),
// RECORDS 0..65535.
bool ParseSimulateSpec(std::string_view text, BackendSpec& out);

// Removes "--device URI", "--device=URI", "--simulate TYPE[:RECORDS]" and "--simulate=TYPE[:RECORDS]" from
// args and appends their specs in order. False, with a message, on a malformed value.
bool TakeBackendOptions(std::vector<std::string>& args, std::vector<BackendSpec>& specs,
                        std::string& error);
// Specs from QUOR_DEVICES and QUOR_SIMULATE. False, with a message, on a malformed value.
bool BackendSpecsFromEnvironment(std::vector<BackendSpec>& specs, std::string& error);
// The options taken from args when there are any, else the environment's specs.
bool SelectBackendSpecs(std::vector<std::string>& args, std::vector<BackendSpec>& specs,
                        std::string& error);

// The real loggers' backend, then one socket backend for all socket specs, then one
// simulated backend with the simulated loggers, running on `clock` (which must outlive
// the backend).
std::unique_ptr<CompositeBackend> MakeBackend(const std::vector<BackendSpec>& specs, Clock& clock);

}  // namespace quor
