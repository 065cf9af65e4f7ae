// quorctl simulate: serves one simulated logger on a Unix socket until interrupted.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "front/logger_options.h"
#include "link/hid/clock.h"
#include "sim/sim_logger.h"
#include "sim/sim_socket_server.h"

namespace quor::cli {
namespace {

// Parses the simulate options into a SimLoggerOptions and a socket path, builds a SimLogger on the
// system clock, hands it to a SimSocketServer and runs that server until the flag from
// StopOnSignals is set. Listening comes before the signal setup and the banner, so a path that
// cannot be bound exits with status 1 and a message on stderr, and no banner is printed.
const Usage kUsage = {
    "simulate",
    "usage: quorctl simulate --type N [--records N] --listen unix:PATH\n"
    "\n"
    "Serves a simulated logger of device type N (1 to 11) on the Unix socket PATH until\n"
    "interrupted, one client at a time. --records sets the stored records (default 1000).\n"
    "Other programs reach it with --device unix:PATH.\n"};

}  // namespace

int RunSimulate(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  SimLoggerOptions options;
  // Zero stands for --type not given, which the required-option check after TakeOptions tests for.
  options.type = 0;
  std::string listen;
  const std::vector<Option> known = {
      IntOption("--type", kFirstDeviceType, kLastDeviceType, options.type),
      IntOption("--records", 0, 65535, options.records),
      {"--listen", true,
       [&](const std::string& value) {
         BackendChoice entry;
         // Only the path of the parsed URI is kept; a value ParseDeviceUri rejects makes the
         // option fail.
         if (!ParseDeviceUri(value, entry)) return false;
         listen = entry.path;
         return true;
       }},
  };
  std::string error;
  if (!TakeOptions(args, known, error) || !CheckOperands(args, 0, "", error))
    return kUsage.error(error);
  if (options.type == 0) return kUsage.error("--type is required");
  if (listen.empty()) return kUsage.error("--listen is required");

  SystemClock clock;
  SimLogger logger(options, clock);
  SimSocketServer server(logger);
  if (!server.listen(listen, error)) {
    std::fprintf(stderr, "quorctl simulate: cannot listen on %s: %s\n",
                 TerminalText(listen).c_str(), error.c_str());
    return kExitFailed;
  }
  const std::atomic<bool>& stop = StopOnSignals();
  // With SIGPIPE ignored, a client that disconnects during a write makes that write fail instead
  // of ending the process.
  std::signal(SIGPIPE, SIG_IGN);

  std::printf("serving \"%s\" on unix:%s\n", logger.productString().c_str(), listen.c_str());
  // Flushed so that a program reading the banner through a pipe sees it before run blocks.
  std::fflush(stdout);
  server.run(stop);
  return kExitOk;
}

}  // namespace quor::cli
