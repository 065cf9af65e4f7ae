// quorctl simulate: serves one simulated logger on a Unix socket until interrupted.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "link/backend_options.h"
#include "link/clock.h"
#include "sim/sim_logger.h"
#include "sim/sim_socket_server.h"

namespace quor::cli {
namespace {

constexpr char kUsage[] =
    "usage: quorctl simulate --type N [--records N] --listen unix:PATH\n"
    "\n"
    "Serves a simulated logger of device type N (1 to 11) on the Unix socket PATH until\n"
    "interrupted, one client at a time. --records sets the stored records (default 1000).\n"
    "Other programs reach it with --device unix:PATH.\n";

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

bool ParseInt(const std::string& text, int low, int high, int& out) {
  if (text.empty() || text.size() > 6) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return false;
  out = value;
  return true;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "quorctl simulate: %s\n%s", message.c_str(), kUsage);
  return kExitUsage;
}

}  // namespace

int RunSimulate(Args& args) {
  SimLoggerOptions options;
  options.type = 0;
  std::string listen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return kExitOk;
    }
    if (arg != "--type" && arg != "--records" && arg != "--listen") {
      return UsageError("unknown argument '" + arg + "'");
    }
    if (i + 1 >= args.size()) return UsageError(arg + " needs a value");
    const std::string& value = args[++i];
    bool ok = true;
    if (arg == "--type") {
      ok = ParseInt(value, kFirstDeviceType, kLastDeviceType, options.type);
    } else if (arg == "--records") {
      ok = ParseInt(value, 0, 65535, options.records);
    } else {
      BackendSpec spec;
      ok = ParseDeviceUri(value, spec);
      listen = spec.path;
    }
    if (!ok) return UsageError("invalid " + arg + " value '" + value + "'");
  }
  if (options.type == 0) return UsageError("--type is required");
  if (listen.empty()) return UsageError("--listen is required");

  SystemClock clock;
  SimLogger logger(options, clock);
  SimSocketServer server(logger);
  std::string error;
  if (!server.listen(listen, error)) {
    std::fprintf(stderr, "quorctl simulate: cannot listen on %s: %s\n", listen.c_str(),
                 error.c_str());
    return kExitFailed;
  }
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  std::printf("serving \"%s\" on unix:%s\n", logger.productString().c_str(), listen.c_str());
  std::fflush(stdout);
  server.run(g_stop);
  return kExitOk;
}

}  // namespace quor::cli
