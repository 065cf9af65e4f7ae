// Serves one simulated logger on a Unix domain stream socket with the line protocol
// of link/hid/socket_protocol.h, one client at a time, in the order they connect. A
// client that sends nothing for the idle limit is closed, so that one idle client
// cannot hold the logger; a client that connects while another is served is answered
// "ERR busy" and closed. While the logger is unplugged the server closes the client's
// connection, which the client takes for an unplug.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

#include "link/hid/socket_stream.h"
#include "sim/sim_logger.h"

namespace quor {

class SimSocketServer {
 public:
  static constexpr std::chrono::milliseconds kIdleLimit{3000};

  explicit SimSocketServer(SimLogger& logger, std::chrono::milliseconds idleLimit = kIdleLimit)
      : logger_(logger), idle_limit_(idleLimit) {}
  ~SimSocketServer();  // stops listening and removes its socket file, if still there
  SimSocketServer(const SimSocketServer&) = delete;
  SimSocketServer& operator=(const SimSocketServer&) = delete;

  // Listens at `path`. A socket file left behind by a server that is gone is
  // replaced; any other existing file is not. False with a reason on failure.
  bool listen(const std::string& path, std::string& error);
  // Accepts and serves clients, one after the other, until `stop` is set. The flag
  // is looked at several times a second, so a signal handler may set it.
  void run(const std::atomic<bool>& stop);

  // The reply to one request line ("\n" excluded).
  std::string handleLine(std::string_view line);

 private:
  void serveClient(SocketLineStream& client, const std::atomic<bool>& stop);
  // Accepts a client that connected while another is served and tells it the logger is busy.
  void turnAway();

  SimLogger& logger_;
  std::chrono::milliseconds idle_limit_;
  int listen_fd_ = -1;
  std::string path_;
  dev_t socket_dev_ = 0;  // the socket file made by listen, told apart from any that replaces it
  ino_t socket_ino_ = 0;
};

}  // namespace quor
