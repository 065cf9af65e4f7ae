// Line-by-line I/O on a connected Unix domain stream socket, each read and write
// bounded by a timeout so that a hung peer fails the exchange instead of blocking.
#pragma once

#include <string>
#include <string_view>

namespace quor {

enum class LineStatus {
  Line,     // a complete line was read
  TooLong,  // a line longer than kSocketMaxLineLength; its bytes up to its end are dropped
  Closed,   // the peer closed the connection
  Timeout,  // no complete line within the time allowed; what arrived is kept for the next read
  Failed,   // an I/O error
};

class SocketLineStream {
 public:
  explicit SocketLineStream(int fd);  // takes ownership of fd
  ~SocketLineStream();
  SocketLineStream(const SocketLineStream&) = delete;
  SocketLineStream& operator=(const SocketLineStream&) = delete;

  int fd() const { return fd_; }
  // Sends `line` followed by "\n". False on timeout (errno ETIMEDOUT), error or a
  // closed peer.
  bool writeLine(std::string_view line, int timeoutMs);
  // The peer has closed the connection (seen by a read or a write).
  bool peerClosed() const { return peer_closed_; }
  // Looks, without waiting, whether the peer has closed the connection since the last
  // reply; anything else waiting to be read is left for readLine.
  bool peerHungUp();
  // Reads the next line without its "\n". A timeout of 0 takes only what has arrived.
  LineStatus readLine(std::string& line, int timeoutMs);

 private:
  int fd_;
  std::string pending_;    // bytes received after the last complete line
  bool skipping_ = false;  // dropping the rest of a line that was too long
  bool peer_closed_ = false;
};

// A stream socket connected to `path`; -1 with errno set on failure. A server that
// stopped accepting (its backlog full) is waited for at most `timeoutMs`, then the
// connect fails with ETIMEDOUT.
int ConnectUnixSocket(const std::string& path, int timeoutMs);
// A socket bound to `path` and listening; -1 on failure. An existing socket file at
// `path` is not removed.
int ListenUnixSocket(const std::string& path);

}  // namespace quor
