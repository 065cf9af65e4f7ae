/*
 * Runs SocketBackend against a LineServer that answers each request line with one reply line or
 * hangs up, standing in for a logger behind a Unix socket. Logger() builds such a handler: it
 * answers the HELLO greeting with ids, report lengths and a product string, then counts GET and
 * SET requests and stops answering after a set number. The tests go from listing (deviceCount,
 * productString) through open() to transfers on the returned HidConnection. They check that
 * malformed, late, foreign or missing peers fail with a reason prefixed by "unix:" and the socket
 * path. A hang-up also queues a removal DeviceEvent, which LoggerLink consumes.
 */
#include "link/hid/socket_backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "line_server.h"
#include "link/hid/socket_protocol.h"
#include "link/hid/socket_stream.h"
#include "link/protocol/logger_link.h"

namespace quor {
namespace {

using test::LineServer;

// A type 1 logger: live report 5 answers with a fixed payload, SET is acknowledged, and
// after `requestsBeforeUnplug` GET/SET requests it hangs up.
LineServer::Handler Logger(std::atomic<int>& requests, int requestsBeforeUnplug,
                           uint16_t vendor = kLoggerVendorId) {
  // requests is captured by reference, so each test declares its counter before the LineServer
  // that calls this handler.
  return [&requests, requestsBeforeUnplug,
          vendor](const std::string& line) -> std::optional<std::string> {
    SocketRequest request;
    // A line that does not parse gets an ERR reply, not a hang-up, so the connection stays up.
    if (!ParseSocketRequest(line, request)) return FormatErrorReply("bad request");
    // The greeting is answered before the counter moves, so listing and opening never use up the
    // request budget.
    if (request.kind == SocketRequestKind::Hello) {
      return FormatHelloReply({vendor, kLoggerProductId, 64, 64, "QuorA1 Data Logger"});
    }
    // Pre-increment: with requestsBeforeUnplug 1, the first GET or SET is answered and the second
    // returns nullopt, the hang-up.
    if (++requests > requestsBeforeUnplug) return std::nullopt;
    if (request.kind == SocketRequestKind::Set) return FormatOkReply();
    // ParseSocketRequest refuses length 0, so report[0] exists. The reply holds exactly the
    // requested byte count, zeros with the report id echoed in byte 0. Byte 4 is set only when the
    // report reaches it.
    std::vector<uint8_t> report(static_cast<size_t>(request.length), 0);
    report[0] = static_cast<uint8_t>(request.reportId);
    if (report.size() > 4) report[4] = 0x2A;
    return FormatDataReply(report.data(), report.size());
  };
}

// One reachable logger is listed, and its greeting fixes the product string and both report
// lengths of the connection.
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
  // Byte 0 names the report to GET, here 5. The rest of the buffer starts at zero.
  uint8_t buffer[256] = {5};
  ASSERT_TRUE(connection->getInputReport(buffer, 61));
  EXPECT_EQ(buffer[0], 5);
  EXPECT_EQ(buffer[4], 0x2A);
  const uint8_t stop[3] = {3, 0, 0};
  EXPECT_TRUE(connection->setOutputReport(stop, 3));
  // A length of 257 is past the 256 that the request parser accepts, so this transfer fails.
  EXPECT_FALSE(connection->getInputReport(buffer, 257));  // beyond any report
  // A failed transfer whose peer is still there queues no device event.
  EXPECT_TRUE(backend.takeDeviceEvents().empty());
}

TEST(SocketBackend, ForeignIdsAndMissingSocketsAreNotLoggers) {
  std::atomic<int> requests{0};
  LineServer server(Logger(requests, 100, 0x1234));
  // Index 0 greets with vendor 0x1234, index 1 has no socket behind it, and index 2 is past the
  // list. None of them can be named or opened.
  SocketBackend backend({server.path(), server.path() + ".missing"});
  std::string product;
  EXPECT_FALSE(backend.productString(0, product));
  EXPECT_FALSE(backend.open(0));
  EXPECT_FALSE(backend.productString(1, product));
  EXPECT_FALSE(backend.open(1));
  EXPECT_FALSE(backend.open(2));
}

// Each report id sent below meets a different bad reply: 5 is too short, 6 echoes another id in
// byte 0, and 8 falls through to ERR.
TEST(SocketBackend, MalformedAndSilentRepliesFailTheTransfer) {
  LineServer server([](const std::string& line) -> std::optional<std::string> {
    if (line == "HELLO")
      return FormatHelloReply({kLoggerVendorId, kLoggerProductId, 8, 8, "QuorA1"});
    if (line == "GET 5 8") return std::string("OK 0500");              // too few bytes
    if (line == "GET 6 8") return std::string("OK 0700000000000000");  // another report id
    if (line == "GET 7 8") return std::string(50, 'x');                // never a line end in time
    return FormatErrorReply("no");
  });
  SocketBackend backend({server.path()});
  std::unique_ptr<HidConnection> connection = backend.open(0);
  ASSERT_TRUE(connection);
  // Both timeouts are set to 200 ms, which bounds how long each failing transfer can wait.
  connection->setTimeouts(200, 200);
  uint8_t buffer[8];
  for (uint8_t id : {5, 6, 8}) {
    buffer[0] = id;
    EXPECT_FALSE(connection->getInputReport(buffer, 8)) << int(id);
  }
  const uint8_t report[2] = {3, 0};
  EXPECT_FALSE(connection->setOutputReport(report, 2));  // ERR
  // Bad replies fail only the transfer. The connection stays open, and nothing is reported as
  // removed.
  EXPECT_TRUE(connection->isOpen());
  EXPECT_TRUE(backend.takeDeviceEvents().empty());
}

TEST(SocketBackend, PeerHangingUpIsAFailedTransferAndARemoval) {
  std::atomic<int> requests{0};
  // The handler answers one GET or SET. The first ReadLive below gets it, and the second meets the
  // hang-up.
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

  // After the hang-up the link's connection is closed, but the link still reports connected until
  // the removal event is handled.
  EXPECT_FALSE(link.ReadLive(live));
  EXPECT_FALSE(link.isOpen());
  EXPECT_TRUE(link.connected());
  std::vector<DeviceEvent> events = sockets.takeDeviceEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].arrival);
  EXPECT_EQ(events[0].path, link.devicePath());
  // The event queue was drained by the first takeDeviceEvents, and handing the removal back to the
  // link returns false.
  EXPECT_FALSE(link.OnDeviceChange(events[0].arrival, events[0].path));
  EXPECT_TRUE(sockets.takeDeviceEvents().empty());
}

// A listener that stopped accepting holds connect() while its backlog is full; the
// connect gives up after its time, and the logger is neither listed nor opened.
TEST(SocketBackend, ServerThatNeverAcceptsTimesOut) {
  test::FullBacklog server;
  ASSERT_TRUE(server.full());
  // errno is cleared, so the check that follows sees only what the failed connect left behind.
  errno = 0;
  // A -1 return with ETIMEDOUT shows that the 50 ms connect gave up instead of blocking on the
  // full backlog.
  EXPECT_EQ(ConnectUnixSocket(server.path(), 50), -1);
  EXPECT_EQ(errno, ETIMEDOUT);

  // The same call against a server that accepts returns a usable descriptor.
  test::LineServer answering([](const std::string&) { return std::string("OK"); });
  const int fd = ConnectUnixSocket(answering.path(), 50);
  EXPECT_GE(fd, 0);
  SocketLineStream stream(fd);  // closes it
}

// Why a transfer failed, for the user: no answer in time, a reply that is not the
// report asked for, or a logger that hung up.
TEST(SocketBackend, FailedTransfersTellWhy) {
  // The "late" case sleeps twice the transfer timeout, so its reply arrives only after the
  // transfer has given up.
  constexpr int kTimeoutMs = 100;
  const struct {
    const char* name;
    std::function<std::optional<std::string>()> reply;
    const char* reason;
  } cases[] = {
      {"late",
       [] {
         std::this_thread::sleep_for(std::chrono::milliseconds(2 * kTimeoutMs));
         return std::optional<std::string>(FormatOkReply());
       },
       "100 毫秒内没有应答"},
      {"garbage", [] { return std::optional<std::string>("\x1b[2J garbage"); }, "记录仪的应答无效"},
      {"error", [] { return std::optional<std::string>(FormatErrorReply("no")); },
       "记录仪的应答无效"},
      {"too long", [] { return std::optional<std::string>(std::string(2000, '0')); },
       "记录仪的应答无效"},
      {"hang-up", [] { return std::optional<std::string>(); }, "记录仪断开了连接"},
  };
  // Each case gets its own server and backend. Every request line except HELLO receives that
  // case's reply.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineServer server([&c](const std::string& line) -> std::optional<std::string> {
      if (line == "HELLO")
        return FormatHelloReply({kLoggerVendorId, kLoggerProductId, 8, 8, "QuorA1"});
      return c.reply();
    });
    SocketBackend backend({server.path()});
    // The reason text is appended to the connection path, so the expected string is "unix:" + path
    // + ": " + reason.
    const std::string expected = "unix:" + server.path() + ": " + c.reason;
    // Both directions are tried, each on a fresh connection: a GET of report 5 and a SET of report
    // 3. Both must give the same reason.
    for (bool get : {true, false}) {
      std::unique_ptr<HidConnection> connection = backend.open(0);
      ASSERT_TRUE(connection);
      connection->setTimeouts(kTimeoutMs, kTimeoutMs);
      // Only byte 0, the report id, is set. The other seven bytes are zero.
      uint8_t report[8] = {static_cast<uint8_t>(get ? 5 : 3)};
      EXPECT_FALSE(get ? connection->getInputReport(report, 8)
                       : connection->setOutputReport(report, 8));
      EXPECT_EQ(connection->failureReason(), expected) << (get ? "GET" : "SET");
    }
  }
}

// A greeting that is not a logger's says why, where the backend knows.
TEST(SocketBackend, FailedGreetingsTellWhy) {
  // The first reply has only three fields after OK, too few for a greeting. The second is well
  // formed but carries vendor 0x1234.
  const struct {
    std::string reply;
    const char* reason;
  } cases[] = {
      {"OK 10c4 82cd 8", "记录仪的应答无效"},
      {FormatHelloReply({0x1234, kLoggerProductId, 8, 8, "QuorA1"}), "不是本系列的记录仪"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // The same reply answers every line, the greeting included.
    LineServer server([&c](const std::string&) { return c.reply; });
    SocketBackend backend({server.path()});
    std::string product;
    EXPECT_FALSE(backend.productString(0, product));
    // lastFailure keeps the reason from the greeting that productString rejected.
    EXPECT_EQ(backend.lastFailure().reason, "unix:" + server.path() + ": " + c.reason);
    EXPECT_FALSE(backend.lastFailure().busy);
  }
}

}  // namespace
}  // namespace quor
