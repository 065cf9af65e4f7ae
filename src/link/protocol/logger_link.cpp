/*
 * Talks to a logger through HID reports. EnumerateLoggers lists devices whose product string
 * begins with QUOR, and IdentifyLogger picks one and derives its device type from that string.
 * Each transaction (live read, parameter read or write, clock, record block) starts with
 * EnsureOpen, which opens the device lazily and checks that the path still matches. Report lengths
 * are checked against the device's lengths before each transfer. A failed transfer records
 * failure_.reason and closes the connection through fail(), so the next transaction opens the
 * device again. connected_ means a logger has been chosen, not that a connection is open.
 */
#include "link/protocol/logger_link.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "link/protocol/protocol_constants.h"
#include "link/protocol/wire_format.h"
#include "model/device_types.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor {
namespace {

constexpr size_t kParamReportBytes = 2 + kParamPacketPayload;  // id, packet number, payload
constexpr size_t kRecordReportBytes = 1 + kRecordPayloadSize;
constexpr int kReadAttempts = 4;
constexpr int kOpenWaitMs = 300;
constexpr int kGetReportTimeoutMs = 0;
constexpr int kSetReportTimeoutMs = 1000;
constexpr size_t kProductStringMax = 259;  // a 260-byte buffer with its terminating zero

using ReportBuffer = std::array<uint8_t, kReportBufferSize>;

// Only ASCII letters change; other bytes, including those of multibyte characters, pass through.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (UpperAscii(text[i]) != UpperAscii(prefix[i])) return false;
  }
  return true;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

}  // namespace

// With model strings "QuorA1" and "QuorA1B", a product string "QUORA1B-X" matches both
// case-insensitively and the longer one wins. A match must be longer than the model name of type
// 0, the starting value. The loop stops at the first type that IsKnownDeviceType rejects.
DeviceType TypeFromProductString(const std::string& product) {
  // The longest model string the product string begins with, so that a model string
  // that begins with another ("QuorA1B", "QuorA1") wins over it.
  DeviceType found = 0;
  for (DeviceType type = kFirstDeviceType; IsKnownDeviceType(type); ++type) {
    const std::string model = GetModelName(type);
    if (StartsWithIgnoringCase(product, model) && model.size() > GetModelName(found).size())
      found = type;
  }
  return found;
}

LoggerLink::LoggerLink(HidBackend& backend, Clock& clock, int16_t timeZoneMinutes)
    : backend_(backend), clock_(clock), time_zone_minutes_(timeZoneMinutes) {}

LoggerLink::~LoggerLink() { CloseDevice(); }

bool LoggerLink::EnumerateLoggers() {
  loggers_.clear();
  failure_ = {};
  // A device whose product string cannot be read is skipped. Busy flags are ORed across devices
  // and the first reason is kept, so one busy logger marks the whole enumeration busy.
  int count = backend_.deviceCount();
  for (int i = 0; i < count; ++i) {
    std::string product;
    if (!backend_.productString(i, product)) {
      const HidFailure failure = backend_.lastFailure();
      failure_.busy = failure_.busy || failure.busy;
      if (failure_.reason.empty()) failure_.reason = failure.reason;
      continue;
    }
    // The name is cut at the first NUL and at most kProductStringMax characters are kept; when
    // there is no NUL, find gives npos and the cap applies.
    product = product.substr(0, std::min(product.find('\0'), kProductStringMax));
    if (product.empty()) continue;
    // The stored name is the uppercased one, which later comparisons such as same() in
    // logger_identity rely on.
    std::transform(product.begin(), product.end(), product.begin(), UpperAscii);
    if (product.rfind("QUOR", 0) == 0) loggers_.push_back({product, i});
  }
  return true;
}

bool LoggerLink::IdentifyLogger(const std::function<int(const std::vector<LoggerEntry>&)>& choose) {
  // The state is reset before enumerating, so any failure below leaves the link unconnected with
  // type 0 and no index.
  CloseDevice();
  connected_ = false;
  device_index_ = -1;
  device_path_.clear();
  device_type_ = 0;
  EnumerateLoggers();
  if (loggers_.empty()) return false;
  size_t position = 0;
  // The chooser is called only when there is more than one logger; a missing chooser, a negative
  // choice or one past the end fails.
  if (loggers_.size() > 1) {
    int chosen = choose ? choose(loggers_) : -1;
    if (chosen < 0 || static_cast<size_t>(chosen) >= loggers_.size()) return false;
    position = static_cast<size_t>(chosen);
  }
  device_index_ = loggers_[position].index;
  product_string_ = loggers_[position].name;
  device_type_ = TypeFromProductString(product_string_);
  // Nothing is opened here; EnsureOpen opens the device on the first transaction.
  connected_ = true;
  return true;
}

const std::vector<LoggerEntry>& LoggerLink::loggers() const { return loggers_; }

bool LoggerLink::OnDeviceChange(bool arrival, const std::string& path) {
  // device_path_ is filled only by a successful open, so events before the first transaction are
  // ignored. Paths compare case-insensitively. An arrival returns true for the caller to
  // reconnect; a removal closes the connection but leaves connected_ set.
  if (!connected_ || path.empty() || !EqualIgnoringCase(path, device_path_)) return false;
  if (arrival) return true;
  CloseDevice();
  return false;
}

// Keeps device_path_ and device_type_; only IdentifyLogger clears them.
void LoggerLink::Disconnect() {
  CloseDevice();
  connected_ = false;
  device_index_ = -1;
}

bool LoggerLink::EnsureOpen() {
  // Clearing failure_ here makes lastFailure describe only the latest transaction.
  failure_ = {};  // every transaction starts here
  if (connection_) return true;
  if (device_index_ < 0) return false;
  std::unique_ptr<HidConnection> connection = backend_.open(device_index_);
  if (!connection) {
    failure_ = backend_.lastFailure();
    return false;
  }
  std::string path = connection->path();
  // The reopened device answers under a different path than before, so it is closed and the
  // transaction fails with an empty failure record.
  if (!path.empty() && !device_path_.empty() && !EqualIgnoringCase(path, device_path_)) {
    connection->close();  // another logger took the chosen one's index
    return false;
  }
  if (!path.empty()) device_path_ = path;
  // Input reads use a 0 ms timeout and output writes 1000 ms; the 300 ms wait comes before the
  // first report on a new connection.
  connection->setTimeouts(kGetReportTimeoutMs, kSetReportTimeoutMs);
  clock_.waitMs(kOpenWaitMs);
  connection_ = std::move(connection);
  return true;
}

void LoggerLink::CloseDevice() {
  if (connection_) {
    connection_->close();
    connection_.reset();
  }
}

// The device's input length is capped at the buffer size and returned only when it covers
// `needed`; for example, a length of 40 serves a need of 33, while 20 gives 0. Lengths below 2
// give 0.
size_t LoggerLink::inputLength(size_t needed) const {
  int length = connection_->inputReportLength();
  if (length < 2) return 0;
  size_t capped = std::min(static_cast<size_t>(length), kReportBufferSize);
  return capped >= needed ? capped : 0;
}

// Unlike the input length, an output length above the buffer size gives 0 instead of being capped.
size_t LoggerLink::outputLength(size_t needed) const {
  int length = connection_->outputReportLength();
  if (length < 2 || static_cast<size_t>(length) > kReportBufferSize) return 0;
  return static_cast<size_t>(length) >= needed ? static_cast<size_t>(length) : 0;
}

// A length of 0 becomes a failure that names the device path and closes the connection.
bool LoggerLink::usable(size_t length) {
  return length != 0 ||
         fail(Format(Tr("LoggerLink", "%s: 记录仪的报告长度不够"), device_path_.c_str()));
}

// The whole kReportBufferSize is cleared, so `buffer` must be at least that long; byte 0 carries
// the report id.
bool LoggerLink::fetch(uint8_t* buffer, uint8_t id, size_t length) {
  std::memset(buffer, 0, kReportBufferSize);
  buffer[0] = id;
  return connection_->getInputReport(buffer, length) || fail(connection_->failureReason());
}

bool LoggerLink::send(const uint8_t* buffer, size_t length) {
  return connection_->setOutputReport(buffer, length) || fail(connection_->failureReason());
}

// Always false, so callers can write `step || fail(reason)`.
bool LoggerLink::fail(const std::string& reason) {
  failure_.reason = reason;
  CloseDevice();
  return false;
}

uint32_t LoggerLink::loggerTime() const {
  int64_t now = clock_.nowSeconds();
  // For types that shift the clock, the zone is subtracted: 480 minutes removes 28800 s. The
  // result is truncated to 32 bits.
  if (ShiftsClockByZone(device_type_)) now -= static_cast<int64_t>(time_zone_minutes_) * 60;
  return static_cast<uint32_t>(now);
}

bool LoggerLink::ReadLive(LiveBlock& block) {
  if (!EnsureOpen()) return false;
  size_t length = inputLength(1 + LiveBlock::kSize);
  ReportBuffer report;
  if (!usable(length) || !fetch(report.data(), kReportLive, length)) return false;
  LiveBlockFromWire(report.data() + 1, device_type_, block);
  return true;
}

bool LoggerLink::ReadParams(ParamSource source, ParamBlock& block) {
  if (!EnsureOpen()) return false;
  // For StopThenRecording, a stop output report goes out first and the recording block is read
  // after it. For other sources the stop length simply repeats the input length, so its check adds
  // nothing.
  bool stop = source == ParamSource::StopThenRecording;
  size_t length = inputLength(kParamReportBytes);
  size_t stopLength = stop ? outputLength(2) : length;
  if (!usable(length) || !usable(stopLength)) return false;
  ReportBuffer report;
  if (stop) {
    report.fill(0);
    report[0] = kReportStop;
    if (!send(report.data(), stopLength)) return false;
  }
  uint8_t id = source == ParamSource::Current ? kReportCurrentParams : kReportRecordingParams;
  std::array<uint8_t, kParamWireImageSize> image{};
  // The block arrives as two packets; each is fetched up to kReadAttempts times until byte 1
  // equals the packet number. Packet p's payload lands at offset p times kParamPacketPayload of
  // the image.
  for (uint8_t packet = 0; packet < 2; ++packet) {
    bool arrived = false;
    for (int attempt = 0; attempt < kReadAttempts && !arrived; ++attempt) {
      if (!fetch(report.data(), id, length)) return false;
      arrived = report[1] == packet;
    }
    if (!arrived)
      return fail(
          Format(Tr("LoggerLink", "%s: 记录仪没有送来参数包 %d"), device_path_.c_str(), packet));
    std::memcpy(image.data() + kParamPacketPayload * packet, report.data() + 2,
                kParamPacketPayload);
  }
  ParamBlockFromWire(image.data(), device_type_, block);
  return true;
}

bool LoggerLink::WriteParams(ParamBlock& block) {
  if (!EnsureOpen()) return false;
  size_t length = inputLength(kParamReportBytes);
  if (!usable(length)) return false;
  // The logger time is written into the caller's block before encoding, so the caller keeps the
  // stamped value.
  block.setU32(param::kSettingTime, loggerTime());
  std::array<uint8_t, kParamWireImageSize> image{};
  ParamBlockToWire(block, device_type_, image.data());
  ReportBuffer report;
  for (uint8_t packet = 0; packet < 2; ++packet) {
    report.fill(0);
    report[0] = kReportWriteParams;
    report[1] = packet;
    std::memcpy(report.data() + 2, image.data() + kParamPacketPayload * packet,
                kParamPacketPayload);
    if (!send(report.data(), length)) return false;
  }
  return true;
}

bool LoggerLink::SetLoggerClock() {
  if (!EnsureOpen()) return false;
  if (!connection_->isOpen()) return false;
  ReportBuffer report{};
  report[0] = kReportClock;
  PutBigEndian32(report.data() + 1, loggerTime());
  // The report is the id plus a big-endian 32-bit time, 5 bytes. Types that send the zone add it
  // as 16 bits for 7 bytes, a negative zone going out as its two's-complement value.
  size_t needed = 5;
  if (SendsClockTimeZone(device_type_)) {
    PutBigEndian16(report.data() + 5, static_cast<uint16_t>(time_zone_minutes_));
    needed = 7;
  }
  size_t length = inputLength(needed);
  return usable(length) && send(report.data(), length);
}

bool LoggerLink::ReadRecordBlock(int blockNumber, uint8_t* destination) {
  // The block number travels as an unsigned 16-bit big-endian value, so numbers outside 0 to 65535
  // are refused before any transfer.
  if (blockNumber < 0 || blockNumber > 0xFFFF) return false;
  if (!EnsureOpen()) return false;
  // Only the records that fill a payload are copied, which can be fewer bytes than the payload.
  size_t bytes = static_cast<size_t>(RecordsPerPayload(device_type_) * GetRecordSize(device_type_));
  size_t requestLength = outputLength(3);
  size_t length = inputLength(kRecordReportBytes);
  if (!usable(requestLength) || !usable(length)) return false;
  ReportBuffer report{};
  report[0] = kReportBlockRequest;
  PutBigEndian16(report.data() + 1, static_cast<uint16_t>(blockNumber));
  if (!send(report.data(), requestLength)) return false;
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    if (!fetch(report.data(), kReportRecords, length)) return false;
    const uint8_t* payload = report.data() + 1;
    // A payload made entirely of kNoDataByte counts as not ready and is fetched again; after
    // kReadAttempts such replies the read fails, naming the block.
    bool empty = std::all_of(payload, payload + kRecordPayloadSize,
                             [](uint8_t b) { return b == kNoDataByte; });
    if (!empty) {
      std::memcpy(destination, payload, bytes);
      return true;
    }
  }
  return fail(
      Format(Tr("LoggerLink", "%s: 记录仪没有送来数据块 %d"), device_path_.c_str(), blockNumber));
}

bool LoggerLink::isOpen() const { return connection_ != nullptr; }
bool LoggerLink::connected() const { return connected_; }
int LoggerLink::deviceIndex() const { return device_index_; }
DeviceType LoggerLink::deviceType() const { return device_type_; }
const std::string& LoggerLink::productString() const { return product_string_; }
const std::string& LoggerLink::devicePath() const { return device_path_; }
int16_t LoggerLink::timeZoneMinutes() const { return time_zone_minutes_; }
void LoggerLink::setDeviceType(DeviceType type) { device_type_ = type; }

}  // namespace quor
