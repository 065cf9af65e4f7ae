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

// Waits for `fd` to become readable; false when the wait ended without input.
bool WaitReadable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, kPollMs) > 0;
}

// True when `path` is a socket file that no server accepts on any more.
bool IsStaleSocket(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  int fd = ConnectUnixSocket(path);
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
  ::unlink(path_.c_str());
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
  listen_fd_ = fd;
  path_ = path;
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

void SimSocketServer::serveClient(SocketLineStream& client, const std::atomic<bool>& stop) {
  const int fd = client.fd();
  std::string line;
  bool overlong = false;  // the line being read went past the limit: skip to its end
  while (!stop && logger_.plugged()) {
    if (!WaitReadable(fd)) continue;
    char chunk[512];
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      if (chunk[i] != '\n') {
        if (line.size() < kSocketMaxLineLength + 1) {
          line.push_back(chunk[i]);
        } else {
          overlong = true;
        }
        continue;
      }
      std::string reply = overlong ? FormatErrorReply("line too long") : handleLine(line);
      line.clear();
      overlong = false;
      if (!client.writeLine(reply, kReplyTimeoutMs) || !logger_.plugged()) return;
    }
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
