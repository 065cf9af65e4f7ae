// Loggers served from a thread of the test over a Unix domain socket, for the socket
// backend and quorctl: a line server that answers each request through a handler (a
// well-behaved logger, or one that answers late, with garbage or not at all), and a
// listener that never accepts, its backlog full, as a suspended server's is.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "link/hid/socket_stream.h"

namespace quor::test {

// A socket path in a fresh folder of its own, removed with the object.
class SocketFolder {
 public:
  SocketFolder() {
    char dir[] = "/tmp/quor-link-XXXXXX";
    if (::mkdtemp(dir) != nullptr) dir_ = dir;
    path_ = dir_ + "/logger.sock";
  }
  ~SocketFolder() {
    ::unlink(path_.c_str());
    ::rmdir(dir_.c_str());
  }
  SocketFolder(const SocketFolder&) = delete;
  SocketFolder& operator=(const SocketFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string dir_, path_;
};

// Answers each request line with the handler's reply; a nullopt reply hangs up.
// Serves one connection after another until destroyed.
class LineServer {
 public:
  using Handler = std::function<std::optional<std::string>(const std::string&)>;

  explicit LineServer(Handler handler) : handler_(std::move(handler)) {
    listen_fd_ = ListenUnixSocket(folder_.path());
    thread_ = std::thread([this] { serve(); });
  }
  ~LineServer() {
    stop_ = true;
    thread_.join();
    ::close(listen_fd_);
  }
  const std::string& path() const { return folder_.path(); }
  bool listening() const { return listen_fd_ >= 0; }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{listen_fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(listen_fd_, nullptr, nullptr);
      if (fd < 0) continue;
      SocketLineStream stream(fd);
      std::string line;
      while (!stop_) {
        LineStatus status = stream.readLine(line, 20);
        if (status == LineStatus::Closed) break;
        if (status != LineStatus::Line) continue;
        std::optional<std::string> reply = handler_(line);
        if (!reply || !stream.writeLine(*reply, 1000)) break;
      }
    }
  }

  SocketFolder folder_;
  Handler handler_;
  int listen_fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Listens and never accepts; its backlog is full, so a further connect() waits.
class FullBacklog {
 public:
  FullBacklog() {
    listen_fd_ = ListenUnixSocket(folder_.path());
    if (listen_fd_ < 0 || ::listen(listen_fd_, 0) != 0) return;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, folder_.path().c_str(), sizeof address.sun_path - 1);
    // Connections that are never accepted, until the listener takes no more.
    for (int i = 0; i < 64 && !full_; ++i) {
      int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        waiting_.push_back(fd);
        continue;
      }
      full_ = errno == EAGAIN;
      ::close(fd);
    }
  }
  ~FullBacklog() {
    for (int fd : waiting_) ::close(fd);
    if (listen_fd_ >= 0) ::close(listen_fd_);
  }
  FullBacklog(const FullBacklog&) = delete;
  FullBacklog& operator=(const FullBacklog&) = delete;
  const std::string& path() const { return folder_.path(); }
  bool full() const { return full_; }

 private:
  SocketFolder folder_;
  int listen_fd_ = -1;
  std::vector<int> waiting_;
  bool full_ = false;
};

}  // namespace quor::test
