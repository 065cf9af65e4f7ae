/*
 * Wraps a connected socket so that whole lines can be sent and received against a deadline. Each
 * call turns its timeout into one deadline, and every wait goes through poll(), which is retried
 * on EINTR with the time left. Bytes read past a line's end stay in `pending_` for the next
 * readLine. `peer_closed_` records a hang-up seen by a write, a read or peerHungUp.
 * ConnectUnixSocket and ListenUnixSocket make the descriptors for the client and server ends.
 */
#include "link/hid/socket_stream.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "link/hid/socket_protocol.h"

namespace quor {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Time left before `deadline`, never negative, so a passed deadline makes poll() return at once.
int RemainingMs(SteadyClock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until fd is ready for `events`; false on timeout (errno ETIMEDOUT) or error.
bool WaitReady(int fd, short events, SteadyClock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    int n = ::poll(&p, 1, RemainingMs(deadline));
    if (n > 0) return true;
    // poll() returning 0 does not set errno, so it is set here for callers that report it.
    if (n == 0) errno = ETIMEDOUT;
    if (n == 0 || errno != EINTR) return false;
  }
}

// Sets how long a blocking send or connect may wait; 0 waits without a limit.
bool SetSendTimeout(int fd, int timeoutMs) {
  // 1500 ms becomes 1 second and 500000 microseconds.
  timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  return ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0;
}

// False with errno set when `path` does not fit a socket address.
bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The copy must leave at least one zero byte at the end of `sun_path`, hence the `>=`.
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    errno = path.empty() ? ENOENT : ENAMETOOLONG;
    return false;
  }
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

}  // namespace

SocketLineStream::SocketLineStream(int fd) : fd_(fd) {}

SocketLineStream::~SocketLineStream() {
  if (fd_ >= 0) ::close(fd_);
}

bool SocketLineStream::writeLine(std::string_view line, int timeoutMs) {
  std::string data(line);
  // The line and its terminator go out as one buffer, and a partial send resumes at `sent`.
  data.push_back('\n');
  auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  size_t sent = 0;
  while (sent < data.size()) {
    if (!WaitReady(fd_, POLLOUT, deadline)) return false;
    // MSG_NOSIGNAL turns a write to a closed peer into EPIPE instead of a SIGPIPE that would end
    // the process.
    ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EPIPE || errno == ECONNRESET)) peer_closed_ = true;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

bool SocketLineStream::peerHungUp() {
  // With bytes buffered, or a hang-up already seen, no probe is made. Otherwise a zero-timeout
  // poll and a one-byte MSG_PEEK leave any waiting data in the socket for readLine, and a read of
  // 0 means the peer has shut down.
  if (!peer_closed_ && pending_.empty()) {
    pollfd p{fd_, POLLIN, 0};
    char byte;
    if (::poll(&p, 1, 0) > 0) {
      ssize_t n = ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
      peer_closed_ = n == 0 || (n < 0 && errno == ECONNRESET);
    }
  }
  return peer_closed_;
}

LineStatus SocketLineStream::readLine(std::string& line, int timeoutMs) {
  auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Buffered lines are returned before any new wait, so two lines that arrive in one chunk take
    // two calls but only one recv.
    const size_t end = pending_.find('\n');
    if (skipping_) {
      // The rest of a line that was too long, up to its end.
      pending_.erase(0, end == std::string::npos ? pending_.size() : end + 1);
      skipping_ = end == std::string::npos;
      if (!skipping_) continue;
    } else if (end != std::string::npos) {
      // A line of exactly kSocketMaxLineLength bytes passes; one byte more is TooLong and is
      // dropped together with its newline.
      const bool tooLong = end > kSocketMaxLineLength;
      if (!tooLong) line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return tooLong ? LineStatus::TooLong : LineStatus::Line;
    } else if (pending_.size() > kSocketMaxLineLength) {
      pending_.clear();
      skipping_ = true;
      return LineStatus::TooLong;
    }
    // With a timeout of 0, RemainingMs is 0 and poll only reports what is already there.
    if (!WaitReady(fd_, POLLIN, deadline)) return LineStatus::Timeout;
    char chunk[512];
    ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (n < 0 && errno == ECONNRESET)) {
      peer_closed_ = true;
      return LineStatus::Closed;
    }
    if (n < 0) return LineStatus::Failed;
    pending_.append(chunk, static_cast<size_t>(n));
  }
}

int ConnectUnixSocket(const std::string& path, int timeoutMs) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // connect() on a Unix domain socket waits while the listener's backlog is full; the
  // send timeout bounds that wait. Writes wait in poll(), so it is cleared afterwards.
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // An SO_SNDTIMEO of zero means no limit, so at least 1 ms is set even when the deadline has
    // passed.
    const int limitMs = std::max(RemainingMs(deadline), 1);  // a zero timeout waits forever
    if (!SetSendTimeout(fd, limitMs)) break;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      if (SetSendTimeout(fd, 0)) return fd;
      break;
    }
    // Only an interrupted connect is tried again, and only while time is left; an expired send
    // timeout shows as EAGAIN and is reported as ETIMEDOUT.
    if (errno != EINTR || RemainingMs(deadline) == 0) {
      if (errno == EAGAIN || errno == EINTR) errno = ETIMEDOUT;
      break;
    }
  }
  // close() may change errno, so the cause from connect is saved and restored for the caller.
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

int ListenUnixSocket(const std::string& path) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // bind fails when a file already exists at `path`; a full backlog of 4 pending connections is
  // what ConnectUnixSocket waits on.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 4) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace quor
