#include "sim/sim_socket_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "link/hid/hid_device.h"
#include "link/hid/socket_protocol.h"
#include "link/hid/socket_stream.h"

namespace quor {
namespace {

constexpr int kPollMs = 100;  // how often the stop flag is looked at
constexpr int kReplyTimeoutMs = 5000;
constexpr int kBusyReplyTimeoutMs = 100;

using SteadyClock = std::chrono::steady_clock;

// Waits for `fd` to become readable; false when the wait ended without input.
bool WaitReadable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, kPollMs) > 0;
}

// True when `path` is a socket file that no server accepts on any more.
bool IsStaleSocket(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  int fd = ConnectUnixSocket(path, kPollMs);  // a server that does not take it is alive
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return errno == ECONNREFUSED;
}

}  // namespace

SimSocketServer::~SimSocketServer() {
  if (listen_fd_ < 0) return;
  ::close(listen_fd_);
  // The file at the path may have been replaced meanwhile; only our own socket goes.
  struct stat st;
  if (::lstat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == socket_dev_ &&
      st.st_ino == socket_ino_) {
    ::unlink(path_.c_str());
  }
}

bool SimSocketServer::listen(const std::string& path, std::string& error) {
  if (listen_fd_ >= 0) {
    error = "already listening";
    return false;
  }
  if (IsStaleSocket(path)) ::unlink(path.c_str());
  errno = 0;
  int fd = ListenUnixSocket(path);
  if (fd < 0) {
    error = errno != 0 ? std::strerror(errno) : "not a usable socket path";
    return false;
  }
  struct stat st {};
  ::lstat(path.c_str(), &st);  // the socket just made; left unremoved if it cannot be seen
  listen_fd_ = fd;
  path_ = path;
  socket_dev_ = st.st_dev;
  socket_ino_ = st.st_ino;
  return true;
}

void SimSocketServer::run(const std::atomic<bool>& stop) {
  while (!stop && listen_fd_ >= 0) {
    if (!WaitReadable(listen_fd_)) continue;
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    SocketLineStream client(fd);
    if (logger_.plugged()) serveClient(client, stop);
  }
}

void SimSocketServer::turnAway() {
  int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  // Its request is read first, so that the reply does not meet a request still on its
  // way to a closed connection.
  SocketLineStream other(fd);
  std::string request;
  if (other.readLine(request, kBusyReplyTimeoutMs) == LineStatus::Line) {
    other.writeLine(FormatBusyReply(), kBusyReplyTimeoutMs);
  }
}

void SimSocketServer::serveClient(SocketLineStream& client, const std::atomic<bool>& stop) {
  auto lastRequest = SteadyClock::now();
  while (!stop && logger_.plugged()) {
    pollfd fds[2] = {{client.fd(), POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    const bool ready = ::poll(fds, 2, kPollMs) > 0;
    // The client's own input first: one that has left makes way for the next in turn.
    if (ready && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      lastRequest = SteadyClock::now();
      // Every line that has arrived, then back to waiting.
      std::string line;
      for (LineStatus status; (status = client.readLine(line, 0)) != LineStatus::Timeout;) {
        if (status == LineStatus::Closed || status == LineStatus::Failed) return;
        const std::string reply =
            status == LineStatus::TooLong ? FormatErrorReply("line too long") : handleLine(line);
        if (!client.writeLine(reply, kReplyTimeoutMs) || !logger_.plugged()) return;
      }
    } else if (SteadyClock::now() - lastRequest >= idle_limit_) {
      return;
    }
    if (ready && (fds[1].revents & POLLIN)) turnAway();
  }
}

std::string SimSocketServer::handleLine(std::string_view line) {
  SocketRequest request;
  if (!ParseSocketRequest(line, request)) return FormatErrorReply("bad request");
  switch (request.kind) {
    case SocketRequestKind::Hello: {
      SocketHello hello;
      hello.vendorId = kLoggerVendorId;
      hello.productId = kLoggerProductId;
      hello.inputLength = logger_.inputReportLength();
      hello.outputLength = logger_.outputReportLength();
      hello.product = logger_.productString();
      return FormatHelloReply(hello);
    }
    case SocketRequestKind::Get: {
      std::vector<uint8_t> report(static_cast<size_t>(request.length), 0);
      report[0] = static_cast<uint8_t>(request.reportId);
      if (!logger_.getInputReport(report.data(), report.size())) {
        return FormatErrorReply("transfer failed");
      }
      return FormatDataReply(report.data(), report.size());
    }
    case SocketRequestKind::Set:
      if (!logger_.setOutputReport(request.data.data(), request.data.size())) {
        return FormatErrorReply("transfer failed");
      }
      return FormatOkReply();
  }
  return FormatErrorReply("bad request");
}

}  // namespace quor
