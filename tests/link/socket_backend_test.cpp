#include "link/hid/socket_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include "link/hid/socket_protocol.h"
#include "link/hid/socket_stream.h"
#include "link/protocol/logger_link.h"

namespace quor {
namespace {

// Answers each request line with the handler's reply; a nullopt reply hangs up.
// Serves one connection after another until destroyed.
class LineServer {
 public:
  using Handler = std::function<std::optional<std::string>(const std::string&)>;

  explicit LineServer(Handler handler) : handler_(std::move(handler)) {
    char dir[] = "/tmp/quor-link-XXXXXX";
    dir_ = ::mkdtemp(dir);
    path_ = dir_ + "/logger.sock";
    listen_fd_ = ListenUnixSocket(path_);
    thread_ = std::thread([this] { serve(); });
  }
  ~LineServer() {
    stop_ = true;
    thread_.join();
    ::close(listen_fd_);
    ::unlink(path_.c_str());
    ::rmdir(dir_.c_str());
  }
  const std::string& path() const { return path_; }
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

  Handler handler_;
  std::string dir_, path_;
  int listen_fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A type 1 logger: live report 5 answers with a fixed payload, SET is acknowledged, and
// after `requestsBeforeUnplug` GET/SET requests it hangs up.
LineServer::Handler Logger(std::atomic<int>& requests, int requestsBeforeUnplug,
                           uint16_t vendor = kLoggerVendorId) {
  return [&requests, requestsBeforeUnplug, vendor](const std::string& line)
             -> std::optional<std::string> {
    SocketRequest request;
    if (!ParseSocketRequest(line, request)) return FormatErrorReply("bad request");
    if (request.kind == SocketRequestKind::Hello) {
      return FormatHelloReply({vendor, kLoggerProductId, 64, 64, "QuorA1 Data Logger"});
    }
    if (++requests > requestsBeforeUnplug) return std::nullopt;
    if (request.kind == SocketRequestKind::Set) return FormatOkReply();
    std::vector<uint8_t> report(static_cast<size_t>(request.length), 0);
    report[0] = static_cast<uint8_t>(request.reportId);
    if (report.size() > 4) report[4] = 0x2A;
    return FormatDataReply(report.data(), report.size());
  };
}

TEST(SocketBackend, ListsOpensAndTransfers) {
  std::atomic<int> requests{0};
  LineServer server(Logger(requests, 100));
  ASSERT_TRUE(server.listening());
  SocketBackend backend({server.path()});
  ASSERT_EQ(backend.deviceCount(), 1);
  std::string product;
  ASSERT_TRUE(backend.productString(0, product));
  EXPECT_EQ(product, "QuorA1 Data Logger");

  std::unique_ptr<HidConnection> connection = backend.open(0);
  ASSERT_TRUE(connection);
  EXPECT_EQ(connection->path(), "unix:" + server.path());
  EXPECT_EQ(connection->inputReportLength(), 64);
  EXPECT_EQ(connection->outputReportLength(), 64);
  uint8_t buffer[256] = {5};
  ASSERT_TRUE(connection->getInputReport(buffer, 61));
  EXPECT_EQ(buffer[0], 5);
  EXPECT_EQ(buffer[4], 0x2A);
  const uint8_t stop[3] = {3, 0, 0};
  EXPECT_TRUE(connection->setOutputReport(stop, 3));
  EXPECT_FALSE(connection->getInputReport(buffer, 257));  // beyond any report
  EXPECT_TRUE(backend.takeDeviceEvents().empty());
}

TEST(SocketBackend, ForeignIdsAndMissingSocketsAreNotLoggers) {
  std::atomic<int> requests{0};
  LineServer server(Logger(requests, 100, 0x1234));
  SocketBackend backend({server.path(), server.path() + ".missing"});
  std::string product;
  EXPECT_FALSE(backend.productString(0, product));
  EXPECT_FALSE(backend.open(0));
  EXPECT_FALSE(backend.productString(1, product));
  EXPECT_FALSE(backend.open(1));
  EXPECT_FALSE(backend.open(2));
}

TEST(SocketBackend, MalformedAndSilentRepliesFailTheTransfer) {
  LineServer server([](const std::string& line) -> std::optional<std::string> {
    if (line == "HELLO") return FormatHelloReply({kLoggerVendorId, kLoggerProductId, 8, 8, "QuorA1"});
    if (line == "GET 5 8") return std::string("OK 0500");        // too few bytes
    if (line == "GET 6 8") return std::string("OK 0700000000000000");  // another report id
    if (line == "GET 7 8") return std::string(50, 'x');           // never a line end in time
    return FormatErrorReply("no");
  });
  SocketBackend backend({server.path()});
  std::unique_ptr<HidConnection> connection = backend.open(0);
  ASSERT_TRUE(connection);
  connection->setTimeouts(200, 200);
  uint8_t buffer[8];
  for (uint8_t id : {5, 6, 8}) {
    buffer[0] = id;
    EXPECT_FALSE(connection->getInputReport(buffer, 8)) << int(id);
  }
  const uint8_t report[2] = {3, 0};
  EXPECT_FALSE(connection->setOutputReport(report, 2));  // ERR
  EXPECT_TRUE(connection->isOpen());
  EXPECT_TRUE(backend.takeDeviceEvents().empty());
}

TEST(SocketBackend, PeerHangingUpIsAFailedTransferAndARemoval) {
  std::atomic<int> requests{0};
  LineServer server(Logger(requests, 1));
  auto backend = std::make_unique<SocketBackend>(std::vector<std::string>{server.path()});
  SocketBackend& sockets = *backend;
  ManualClock clock;
  LoggerLink link(sockets, clock, -480);
  ASSERT_TRUE(link.IdentifyLogger(nullptr));
  EXPECT_EQ(link.deviceType(), 1);
  LiveBlock live;
  ASSERT_TRUE(link.ReadLive(live));
  EXPECT_EQ(link.devicePath(), "unix:" + server.path());

  EXPECT_FALSE(link.ReadLive(live));
  EXPECT_FALSE(link.isOpen());
  EXPECT_TRUE(link.connected());
  std::vector<DeviceEvent> events = sockets.takeDeviceEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].arrival);
  EXPECT_EQ(events[0].path, link.devicePath());
  EXPECT_FALSE(link.OnDeviceChange(events[0].arrival, events[0].path));
  EXPECT_TRUE(sockets.takeDeviceEvents().empty());
}

}  // namespace
}  // namespace quor
