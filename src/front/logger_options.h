// The options of the front ends (quorctl, quor) that name the loggers to list and the
// one to use. Real loggers are always listed; --device unix:PATH adds a logger served on
// a Unix socket and --simulate TYPE[:RECORDS][:ext] a simulated one (both repeatable).
// When neither is given, the environment names them instead: QUOR_DEVICES
// (comma-separated unix:PATH) and QUOR_SIMULATE (comma-separated TYPE[:RECORDS][:ext]).
// --select N|PATH picks the logger to use among several. Devices are listed hidapi first,
// then sockets, then simulated loggers, each group in the order given.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "front/arguments.h"
#include "link/hid/clock.h"
#include "link/hid/composite_backend.h"
#include "link/protocol/logger_link.h"
#include "model/device_types.h"

namespace quor {

struct BackendChoice {
  enum class Kind { Socket, Simulated };
  Kind kind = Kind::Socket;
  std::string path;            // Socket: the socket file
  DeviceType type = 0;         // Simulated: 1..11
  int records = -1;            // Simulated: stored records, -1 for the simulator's default
  bool externalProbe = false;  // Simulated type 2: live readings from the external probe
};

struct LoggerOptions {
  std::vector<BackendChoice> choices;
  int select = -1;         // position of the logger to use among several; -1 to ask
  std::string selectPath;  // or its device path ("/dev/hidraw3", "unix:PATH", "sim:1:0"),
                           // a value holding a slash or a colon
};

// "unix:PATH" with a non-empty path.
bool ParseDeviceUri(std::string_view uri, BackendChoice& out);
// "TYPE[:RECORDS][:ext]": TYPE a number 1..11 or a model string ("QuorA1", any case),
// RECORDS 0..65535; "ext" (type 2 only) reports the external probe in use.
bool ParseSimulateChoice(std::string_view text, BackendChoice& out);

// Whether `word` is one of the logger options (--device, --simulate, --select).
bool IsLoggerOption(std::string_view word);

// Takes the logger options out of `args` (split as SplitInlineValues splits them),
// then, when neither --device nor --simulate was given, the loggers the environment
// names. False with a message on a malformed value.
bool TakeLoggerOptions(Args& args, LoggerOptions& options, std::string& error);

// The real loggers' backend, then one socket backend for all socket choices, then one
// simulated backend with the simulated loggers, running on `clock` (which must outlive
// the backend).
std::unique_ptr<CompositeBackend> MakeBackend(const std::vector<BackendChoice>& choices,
                                              Clock& clock);

// The device path of each listed logger, in the list's order ("" for one that does not
// open): a logger's path is known only once it is opened. Matches --select PATH.
std::vector<std::string> LoggerPaths(HidBackend& backend, const std::vector<LoggerEntry>& loggers);

}  // namespace quor
