#include "link/hid/socket_backend.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "link/hid/socket_protocol.h"
#include "link/hid/socket_stream.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Pause between the greetings of a logger that answered busy.
constexpr auto kBusyRetry = std::chrono::milliseconds(100);

// What the user is told of a logger that failed an exchange, after its "unix:PATH: ".
constexpr const char* kBadReply = TrNoop("SocketBackend", "记录仪的应答无效");
constexpr const char* kClosed = TrNoop("SocketBackend", "记录仪断开了连接");
constexpr const char* kNotALogger = TrNoop("SocketBackend", "不是本系列的记录仪");

std::string NoAnswer(int timeoutMs) {
  return Format(Tr("SocketBackend", "%d 毫秒内没有应答"), timeoutMs);
}

// Why no reply line came: `status` of the read, or Failed for a request that could not
// be sent (errno set).
std::string ExchangeFailure(const SocketLineStream& stream, LineStatus status, int timeoutMs) {
  if (stream.peerClosed()) return Tr("SocketBackend", kClosed);
  if (status == LineStatus::TooLong) return Tr("SocketBackend", kBadReply);
  if (status == LineStatus::Timeout || errno == ETIMEDOUT) return NoAnswer(timeoutMs);
  return std::strerror(errno);
}

// Connects and greets the logger at `path`, asking again while it answers busy, up to
// kSocketDefaultTimeoutMs. The stream and the greeting, or nullptr with `failure` set:
// the logger stayed busy, or why it could not be reached or is none of the family's.
std::unique_ptr<SocketLineStream> Greet(const std::string& path, SocketHello& hello,
                                        HidFailure& failure) {
  failure = {};
  const std::string where = std::string(kSocketUriScheme) + path + ": ";
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kSocketDefaultTimeoutMs);
  for (;;) {
    int fd = ConnectUnixSocket(path, kSocketDefaultTimeoutMs);
    if (fd < 0) {
      failure.reason = where + std::strerror(errno);
      return nullptr;
    }
    auto stream = std::make_unique<SocketLineStream>(fd);
    std::string reply;
    const bool sent = stream->writeLine(FormatHelloRequest(), kSocketDefaultTimeoutMs);
    const LineStatus status =
        sent ? stream->readLine(reply, kSocketDefaultTimeoutMs) : LineStatus::Failed;
    if (status != LineStatus::Line) {
      failure.reason = where + ExchangeFailure(*stream, status, kSocketDefaultTimeoutMs);
      return nullptr;
    }
    if (!IsBusyReply(reply)) {
      if (!ParseHelloReply(reply, hello)) {
        failure.reason = where + Tr("SocketBackend", kBadReply);
        return nullptr;
      }
      if (hello.vendorId != kLoggerVendorId || hello.productId != kLoggerProductId) {
        failure.reason = where + Tr("SocketBackend", kNotALogger);
        return nullptr;
      }
      return stream;
    }
    if (SteadyClock::now() + kBusyRetry >= deadline) {
      failure.busy = true;
      return nullptr;
    }
    std::this_thread::sleep_for(kBusyRetry);
  }
}

class SocketConnection final : public HidConnection {
 public:
  SocketConnection(std::unique_ptr<SocketLineStream> stream, std::string socketPath,
                   const SocketHello& hello, std::shared_ptr<std::vector<DeviceEvent>> events)
      : stream_(std::move(stream)),
        socket_path_(std::move(socketPath)),
        uri_(kSocketUriScheme + socket_path_),
        input_length_(hello.inputLength),
        output_length_(hello.outputLength),
        events_(std::move(events)) {}

  std::string path() const override { return uri_; }
  bool isOpen() const override { return stream_ != nullptr; }

  // The get-report timeout bounds the wait for a GET reply, the set-report timeout a
  // SET exchange; 0 stands for kSocketDefaultTimeoutMs.
  void setTimeouts(int getReportMs, int setReportMs) override {
    get_timeout_ms_ = getReportMs > 0 ? getReportMs : kSocketDefaultTimeoutMs;
    set_timeout_ms_ = setReportMs > 0 ? setReportMs : kSocketDefaultTimeoutMs;
  }

  int inputReportLength() const override { return input_length_; }
  int outputReportLength() const override { return output_length_; }

  bool getInputReport(uint8_t* buffer, size_t length) override {
    failure_.clear();
    if (length == 0 || length > static_cast<size_t>(kSocketMaxReportLength)) return false;
    uint8_t id = buffer[0];
    std::string reply;
    if (!exchange(FormatGetRequest(id, static_cast<int>(length)), get_timeout_ms_, reply)) {
      return false;
    }
    uint8_t report[kSocketMaxReportLength];
    if (!ParseDataReply(reply, report, length) || report[0] != id)
      return fail(Tr("SocketBackend", kBadReply));
    std::copy(report, report + length, buffer);
    return true;
  }

  bool setOutputReport(const uint8_t* buffer, size_t length) override {
    failure_.clear();
    if (length == 0 || length > static_cast<size_t>(kSocketMaxReportLength)) return false;
    std::string reply;
    if (!exchange(FormatSetRequest(buffer, length), set_timeout_ms_, reply)) return false;
    return IsOkReply(reply) || fail(Tr("SocketBackend", kBadReply));
  }

  std::string failureReason() const override { return failure_; }

  void close() override { stream_.reset(); }

 private:
  // One request and its reply line. A server that hung up while the connection was idle
  // (it serves clients in turn) is greeted again first; a peer that hung up for good
  // makes the connection dead and is reported as the logger's removal.
  bool exchange(const std::string& request, int timeoutMs, std::string& reply) {
    if (!stream_) return false;
    if (stream_->peerHungUp() && !reconnect()) return lost();
    const bool sent = stream_->writeLine(request, timeoutMs);
    const LineStatus status = sent ? stream_->readLine(reply, timeoutMs) : LineStatus::Failed;
    if (status == LineStatus::Line) return true;
    return stream_->peerClosed() ? lost() : fail(ExchangeFailure(*stream_, status, timeoutMs));
  }

  // A new connection to the same logger with the same report lengths.
  bool reconnect() {
    SocketHello hello;
    HidFailure failure;
    std::unique_ptr<SocketLineStream> stream = Greet(socket_path_, hello, failure);
    if (!stream || hello.inputLength != input_length_ || hello.outputLength != output_length_) {
      return false;
    }
    stream_ = std::move(stream);
    return true;
  }

  bool lost() {
    stream_.reset();
    events_->push_back({false, uri_});
    return fail(Tr("SocketBackend", kClosed));
  }

  // Keeps why the transfer failed; false.
  bool fail(const std::string& reason) {
    failure_ = uri_ + ": " + reason;
    return false;
  }

  std::unique_ptr<SocketLineStream> stream_;  // null once closed
  std::string socket_path_;
  std::string uri_;
  int input_length_;
  int output_length_;
  int get_timeout_ms_ = kSocketDefaultTimeoutMs;
  int set_timeout_ms_ = kSocketDefaultTimeoutMs;
  std::shared_ptr<std::vector<DeviceEvent>> events_;
  std::string failure_;  // why the last transfer failed
};

}  // namespace

SocketBackend::SocketBackend(std::vector<std::string> socketPaths)
    : paths_(std::move(socketPaths)), events_(std::make_shared<std::vector<DeviceEvent>>()) {}

int SocketBackend::deviceCount() { return static_cast<int>(paths_.size()); }

bool SocketBackend::productString(int index, std::string& out) {
  failure_ = {};
  if (index < 0 || index >= deviceCount()) return false;
  SocketHello hello;
  if (!Greet(paths_[static_cast<size_t>(index)], hello, failure_)) return false;
  out = hello.product;
  return true;
}

std::unique_ptr<HidConnection> SocketBackend::open(int index) {
  failure_ = {};
  if (index < 0 || index >= deviceCount()) return nullptr;
  const std::string& path = paths_[static_cast<size_t>(index)];
  SocketHello hello;
  std::unique_ptr<SocketLineStream> stream = Greet(path, hello, failure_);
  if (!stream) return nullptr;
  return std::make_unique<SocketConnection>(std::move(stream), path, hello, events_);
}

std::vector<DeviceEvent> SocketBackend::takeDeviceEvents() {
  std::vector<DeviceEvent> events;
  events.swap(*events_);
  return events;
}

}  // namespace quor
