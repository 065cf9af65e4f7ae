/*
 * Checks the socket server that puts the simulated logger behind a line-based text protocol on a
 * Unix socket. HELLO answers with identification, GET id length returns an input report in hex
 * after OK, SET hex sends an output report, and anything else gets an ERR line. handleLine is
 * tested on its own. The socket tests call listen and then run the server on a thread through the
 * Running guard. They cover one client at a time, closing of idle clients, busy replies to waiting
 * clients, LoggerLink downloads and ownership of the socket file.
 */
#include "sim/sim_socket_server.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "link/hid/socket_backend.h"
#include "link/hid/socket_protocol.h"
#include "link/hid/socket_stream.h"
#include "link/protocol/logger_link.h"
#include "report_helpers.h"
#include "sim/record_generator.h"

namespace quor::test {
namespace {

constexpr int64_t kNow = 1'700'000'000;
// Limit for every single line write or read, so a stuck server fails the test instead of hanging
// it.
constexpr int kTimeoutMs = 5000;

// lstat does not follow the path, so a socket or a dangling link still counts as existing.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

class SimSocketServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so each test gets its own directory and socket
    // path.
    char pattern[] = "/tmp/quor-sim-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/logger.sock";
  }
  // Clean-up ignores failure, since most tests leave no socket file behind.
  void TearDown() override {
    ::unlink(path_.c_str());
    ::rmdir(dir_.c_str());
  }

  // Runs `server` on a thread for the lifetime of the returned guard.
  struct Running {
    // The thread runs the server until the guard's destructor sets stop and joins, so the server
    // outlives the thread.
    Running(SimSocketServer& server) : thread([&server, this] { server.run(stop); }) {}
    ~Running() {
      stop = true;
      thread.join();
    }
    // Declared before thread, so stop is set up before the thread that reads it starts.
    std::atomic<bool> stop{false};
    std::thread thread;
  };

  // A failed write or read is recorded as a non-fatal failure and returns whatever text was read.
  std::string Exchange(SocketLineStream& client, const std::string& request) {
    EXPECT_TRUE(client.writeLine(request, kTimeoutMs));
    std::string reply;
    EXPECT_EQ(client.readLine(reply, kTimeoutMs), LineStatus::Line);
    return reply;
  }

  ManualClock clock_{kNow};
  // Default options; built after clock_, which it is given.
  SimLogger logger_{SimLoggerOptions{}, clock_};
  std::string dir_;
  std::string path_;
};

TEST_F(SimSocketServerTest, AnswersEachRequest) {
  SimSocketServer server(logger_);
  EXPECT_EQ(server.handleLine("HELLO"), "OK 10c4 82cd 64 64 QuorA1 Data Logger");

  uint8_t live[64];
  // The live report over the text protocol must match, byte for byte, the one fetched straight
  // from the logger.
  ASSERT_TRUE(ParseDataReply(server.handleLine("GET 5 64"), live, sizeof live));
  Report direct;
  ASSERT_TRUE(Fetch(logger_, 5, direct));
  EXPECT_TRUE(std::equal(live, live + 64, direct.begin()));

  // A one-byte GET returns only the report id, in two hex digits.
  EXPECT_EQ(server.handleLine("GET 8 1"), "OK 08");
  // 0400 selects record block 0; 03 stops the recording.
  EXPECT_EQ(server.handleLine("SET 0400"), "OK");
  EXPECT_EQ(server.handleLine("SET 03"), "OK");
  EXPECT_FALSE(logger_.isRecording());
}

TEST_F(SimSocketServerTest, MalformedRequestsGetErr) {
  SimSocketServer server(logger_);
  // The syntax is strict: single spaces, plain decimal, length 1 to 256, id 0 to 255, an even
  // number of hex digits, no trailing space or CR, and a bound on line length.
  const std::string cases[] = {"",
                               "HELLO ",
                               "hello",
                               "FOO",
                               "GET",
                               "GET 5",
                               "GET 5 0",
                               "GET 5 257",
                               "GET 256 64",
                               "GET -1 64",
                               "GET 5 64 1",
                               "GET x 64",
                               "GET  5 64",
                               "GET 5 0x40",
                               "SET",
                               "SET ",
                               "SET 0",
                               "SET 0g",
                               "SET 03 ",
                               "SET 03\r",
                               std::string(2000, 'A'),
                               "SET " + std::string(2 * 257, '0')};
  for (const std::string& line : cases) {
    EXPECT_EQ(server.handleLine(line).rfind("ERR ", 0), 0u) << line;
  }
  // Bad requests leave the server able to answer the next one.
  EXPECT_EQ(server.handleLine("HELLO").rfind("OK ", 0), 0u);
}

TEST_F(SimSocketServerTest, FailedTransfersGetErr) {
  SimSocketServer server(logger_);
  EXPECT_EQ(server.handleLine("GET 1 64").rfind("ERR ", 0), 0u);  // an output report
  EXPECT_EQ(server.handleLine("SET 05").rfind("ERR ", 0), 0u);    // an input report
  logger_.failNextTransfers(1);
  // One injected failure makes one GET fail; the next succeeds.
  EXPECT_EQ(server.handleLine("GET 5 64").rfind("ERR ", 0), 0u);
  EXPECT_EQ(server.handleLine("GET 5 64").rfind("OK ", 0), 0u);
  logger_.unplug();
  EXPECT_EQ(server.handleLine("SET 03").rfind("ERR ", 0), 0u);
}

TEST_F(SimSocketServerTest, ServesClientsOneAfterTheOther) {
  {
    SimSocketServer server(logger_);
    std::string error;
    ASSERT_TRUE(server.listen(path_, error)) << error;
    Running running(server);
    // Two clients in turn on the same server; errors do not close a connection.
    for (int client = 0; client < 2; ++client) {
      SocketLineStream stream(ConnectUnixSocket(path_, 1000));
      ASSERT_GE(stream.fd(), 0);
      EXPECT_EQ(Exchange(stream, "HELLO").rfind("OK 10c4 82cd", 0), 0u);
      EXPECT_EQ(Exchange(stream, std::string(3000, 'x')), "ERR line too long");
      EXPECT_EQ(Exchange(stream, "NOPE"), "ERR bad request");
      EXPECT_EQ(Exchange(stream, "GET 8 3").rfind("OK 08", 0), 0u);
    }
    // Two requests in one write are answered in order.
    SocketLineStream stream(ConnectUnixSocket(path_, 1000));
    // The two requests travel in one write, separated only by a newline.
    ASSERT_TRUE(stream.writeLine("SET 0400\nGET 7 2", kTimeoutMs));
    std::string first, second;
    ASSERT_EQ(stream.readLine(first, kTimeoutMs), LineStatus::Line);
    ASSERT_EQ(stream.readLine(second, kTimeoutMs), LineStatus::Line);
    EXPECT_EQ(first, "OK");
    EXPECT_EQ(second.rfind("OK 07", 0), 0u);
  }
  EXPECT_FALSE(Exists(path_));  // the server removes its socket file
}

TEST_F(SimSocketServerTest, IdleClientIsClosedSoTheNextOneIsServed) {
  // A 200 ms idle limit lets the server drop the first client once the backend starts waiting.
  SimSocketServer server(logger_, std::chrono::milliseconds(200));
  std::string error;
  ASSERT_TRUE(server.listen(path_, error)) << error;
  Running running(server);
  SocketLineStream idle(ConnectUnixSocket(path_, 1000));
  ASSERT_EQ(Exchange(idle, "HELLO").rfind("OK ", 0), 0u);

  SocketBackend backend({path_});
  std::string product;
  EXPECT_TRUE(backend.productString(0, product));
  EXPECT_EQ(product, logger_.productString());
  std::string reply;
  // The idle client sees its connection closed rather than a reply.
  EXPECT_EQ(idle.readLine(reply, kTimeoutMs), LineStatus::Closed);
}

TEST_F(SimSocketServerTest, ClientFindingTheLoggerBusyIsToldSo) {
  // A 60-second idle limit keeps the first client connected for the whole test.
  SimSocketServer server(logger_, std::chrono::seconds(60));
  std::string error;
  ASSERT_TRUE(server.listen(path_, error)) << error;
  Running running(server);
  SocketLineStream first(ConnectUnixSocket(path_, 1000));
  ASSERT_EQ(Exchange(first, "HELLO").rfind("OK ", 0), 0u);

  // The client asks again until its timeout, then reports the logger busy.
  SocketBackend backend({path_});
  std::string product;
  EXPECT_FALSE(backend.productString(0, product));
  EXPECT_TRUE(backend.lastFailure().busy);
  LoggerLink link(backend, clock_, -480);
  // The link passes the busy state up from the backend.
  EXPECT_FALSE(link.IdentifyLogger(nullptr));
  EXPECT_TRUE(link.lastFailure().busy);
  // The client being served goes on undisturbed.
  EXPECT_EQ(Exchange(first, "GET 5 64").rfind("OK 05", 0), 0u);
}

TEST_F(SimSocketServerTest, LinkGreetsAgainWhenTheServerClosedItsIdleConnection) {
  // 100 ms idle limit, much shorter than the one-second sleep below.
  SimSocketServer server(logger_, std::chrono::milliseconds(100));
  std::string error;
  ASSERT_TRUE(server.listen(path_, error)) << error;
  Running running(server);
  SocketBackend backend({path_});
  LoggerLink link(backend, clock_, -480);
  ASSERT_TRUE(link.IdentifyLogger(nullptr));
  LiveBlock live;
  ASSERT_TRUE(link.ReadLive(live));
  std::this_thread::sleep_for(std::chrono::seconds(1));  // longer than the idle limit
  // The link opens a new connection and greets again, so the read still succeeds.
  EXPECT_TRUE(link.ReadLive(live));
  EXPECT_TRUE(link.isOpen());
  EXPECT_TRUE(backend.takeDeviceEvents().empty());  // not taken for an unplug
}

TEST_F(SimSocketServerTest, UnpluggedLoggerClosesTheConnection) {
  // The server closes each connection when the logger is unplugged; no reply comes at all.
  logger_.unplug();
  SimSocketServer server(logger_);
  std::string error;
  ASSERT_TRUE(server.listen(path_, error)) << error;
  Running running(server);
  SocketLineStream stream(ConnectUnixSocket(path_, 1000));
  ASSERT_GE(stream.fd(), 0);
  stream.writeLine("HELLO", kTimeoutMs);
  std::string reply;
  EXPECT_EQ(stream.readLine(reply, kTimeoutMs), LineStatus::Closed);
}

TEST_F(SimSocketServerTest, ReplacesAStaleSocketButNoOtherFile) {
  // Creates a socket file and closes its only listener, leaving a stale file behind.
  int stale = ListenUnixSocket(path_);
  ASSERT_GE(stale, 0);
  ::close(stale);  // the file stays behind with nobody listening
  {
    SimSocketServer server(logger_);
    std::string error;
    EXPECT_TRUE(server.listen(path_, error)) << error;
    SimSocketServer second(logger_);
    // A second server fails while the first is still listening on the path.
    EXPECT_FALSE(second.listen(path_, error));  // in use
  }
  std::ofstream(path_) << "keep";
  SimSocketServer server(logger_);
  std::string error;
  // A regular file at the path is refused with an error message, and its contents are kept.
  EXPECT_FALSE(server.listen(path_, error));
  EXPECT_FALSE(error.empty());
  std::ifstream in(path_);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "keep");
}

TEST_F(SimSocketServerTest, RemovesOnlyItsOwnSocketWhenItEnds) {
  {
    SimSocketServer server(logger_);
    std::string error;
    ASSERT_TRUE(server.listen(path_, error)) << error;
  }
  // The server deletes its own socket file when it is destroyed.
  EXPECT_FALSE(Exists(path_));

  // What took the socket's place while the server ran stays: a file, another socket.
  for (const bool socket : {false, true}) {
    SCOPED_TRACE(socket);
    int other = -1;
    {
      SimSocketServer server(logger_);
      std::string error;
      ASSERT_TRUE(server.listen(path_, error)) << error;
      // Something else takes the path while the server runs: either a plain file or a new
      // listening socket.
      ASSERT_EQ(::unlink(path_.c_str()), 0);
      if (socket) {
        other = ListenUnixSocket(path_);
        ASSERT_GE(other, 0);
      } else {
        std::ofstream(path_) << "keep";
      }
    }
    // Whatever took the path is left in place when the server ends.
    EXPECT_TRUE(Exists(path_));
    if (other >= 0) ::close(other);
    ::unlink(path_.c_str());
  }
}

TEST_F(SimSocketServerTest, LoggerLinkDownloadsOverTheSocket) {
  SimLoggerOptions options;
  options.type = 5;
  options.records = 30;
  options.seed = 9;
  SimLogger logger(options, clock_);
  SimSocketServer server(logger);
  std::string error;
  ASSERT_TRUE(server.listen(path_, error)) << error;
  Running running(server);

  SocketBackend backend({path_});
  ManualClock linkClock(kNow);
  LoggerLink link(backend, linkClock, -480);
  ASSERT_TRUE(link.IdentifyLogger(nullptr));
  EXPECT_EQ(link.deviceType(), 5);
  ParamBlock recording;
  // The recording block must show all 30 records before they are downloaded.
  ASSERT_TRUE(link.ReadParams(ParamSource::StopThenRecording, recording));
  ASSERT_EQ(recording.u16(param::kStoredCount), 30);
  GeneratorOptions generator;
  generator.type = 5;
  generator.records = 30;
  generator.seed = 9;
  const RecordSet expected = GenerateRecordSet(generator);
  for (int block = 0; block < 3; ++block) {
    uint8_t destination[60];
    ASSERT_TRUE(link.ReadRecordBlock(block, destination));
    // Type 5 records take 5 bytes, so the 150 bytes fill blocks of 60, 60 and 30 bytes.
    const int bytes = std::min(60, 30 * 5 - 60 * block);
    EXPECT_TRUE(std::equal(destination, destination + bytes, expected.records() + 60 * block));
  }
}

}  // namespace
}  // namespace quor::test
