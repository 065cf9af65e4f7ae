// Reply lines from the fuzz input, as a logger served over a socket sends them, read by
// the client's line stream and parsed as the socket backend parses them: the greeting
// first, then each line as the data reply of a GET of the greeted input length and as
// the "OK" of a SET. Whatever parses must format back to the line it came from.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "link/hid/socket_protocol.h"
#include "link/hid/socket_stream.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quor;
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) std::abort();
  // The logger's side sends what the socket buffer takes and hangs up.
  fcntl(fds[1], F_SETFL, O_NONBLOCK);
  for (size_t sent = 0; sent < size;) {
    const ssize_t n = send(fds[1], data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  close(fds[1]);

  SocketLineStream stream(fds[0]);
  std::string line;
  SocketHello hello;
  if (stream.readLine(line, 0) != LineStatus::Line || !ParseHelloReply(line, hello)) return 0;
  SocketHello again;
  if (hello.inputLength < 1 || hello.inputLength > kSocketMaxReportLength ||
      hello.outputLength < 1 || hello.outputLength > kSocketMaxReportLength ||
      !ParseHelloReply(FormatHelloReply(hello), again) || again.vendorId != hello.vendorId ||
      again.productId != hello.productId || again.inputLength != hello.inputLength ||
      again.outputLength != hello.outputLength) {
    std::abort();
  }
  const size_t length = static_cast<size_t>(hello.inputLength);
  while (stream.readLine(line, 0) == LineStatus::Line) {
    if (IsOkReply(line) && line != FormatOkReply()) std::abort();
    uint8_t report[kSocketMaxReportLength];
    if (ParseDataReply(line, report, length) &&
        FormatDataReply(report, length) != "OK " + Lower(line.substr(3))) {
      std::abort();
    }
  }
  return 0;
}
