/*
 * Stands in for a HID backend with simulated loggers. SimBackend owns them, numbers only the
 * plugged ones as device indices, hands out connections, and reports plug changes by comparing
 * each logger with the state it last reported. A connection remembers the logger's plug count when
 * opened, so it stops working once that logger is unplugged, even if it is plugged back in.
 */
#include "sim/sim_backend.h"

namespace quor {
namespace {

// Holds a reference to its logger, which must outlive it; timeouts are ignored.
class SimConnection final : public HidConnection {
 public:
  SimConnection(SimLogger& logger, std::string path)
      : logger_(logger), path_(std::move(path)), plug_count_(logger.plugCount()) {}

  std::string path() const override { return path_; }
  bool isOpen() const override { return open_; }
  void setTimeouts(int, int) override {}
  int inputReportLength() const override { return logger_.inputReportLength(); }
  int outputReportLength() const override { return logger_.outputReportLength(); }

  bool getInputReport(uint8_t* buffer, size_t length) override {
    return alive() && logger_.getInputReport(buffer, length);
  }
  bool setOutputReport(const uint8_t* buffer, size_t length) override {
    return alive() && logger_.setOutputReport(buffer, length);
  }
  // Closing only clears the flag, after which reads and writes fail.
  void close() override { open_ = false; }

 private:
  // A connection dies with the unplug that ends it, like a hidraw handle.
  bool alive() const { return open_ && logger_.plugCount() == plug_count_; }

  SimLogger& logger_;
  std::string path_;
  // Plug count at opening; once the logger's count differs, every transfer fails.
  int plug_count_;
  bool open_ = true;
};

SimLoggerOptions OptionsFor(const SimChoice& choice, uint32_t seed) {
  SimLoggerOptions options;
  options.type = choice.type;
  // A negative record count keeps the default of SimLoggerOptions.
  if (choice.records >= 0) options.records = choice.records;
  options.externalProbe = choice.externalProbe;
  options.seed = seed;
  return options;
}

}  // namespace

SimLogger& SimBackend::add(const SimLoggerOptions& options) {
  loggers_.push_back(std::make_unique<SimLogger>(options, clock_));
  // A new logger is entered as already reported plugged. A plugged one raises no arrival event,
  // and one that starts unplugged shows a removal at the next poll.
  reported_.emplace_back(true, loggers_.back()->plugCount());
  return *loggers_.back();
}

std::string SimBackend::pathOf(int position) const {
  // A type 2 logger at position 0 is "sim:2:0"; at() throws for a position out of range.
  return "sim:" + std::to_string(loggers_.at(position)->type()) + ":" + std::to_string(position);
}

int SimBackend::positionOfIndex(int index) const {
  // The index counts plugged loggers only. With position 0 unplugged and 1 and 2 plugged, index 1
  // is position 2. The decrement runs only for plugged loggers, because && stops first.
  if (index < 0) return -1;
  for (int position = 0; position < size(); ++position) {
    if (loggers_[position]->plugged() && index-- == 0) return position;
  }
  return -1;
}

int SimBackend::deviceCount() {
  int count = 0;
  for (const auto& logger : loggers_) count += logger->plugged() ? 1 : 0;
  return count;
}

bool SimBackend::productString(int index, std::string& out) {
  int position = positionOfIndex(index);
  if (position < 0) return false;
  out = loggers_[position]->productString();
  return true;
}

std::unique_ptr<HidConnection> SimBackend::open(int index) {
  int position = positionOfIndex(index);
  if (position < 0) return nullptr;
  return std::make_unique<SimConnection>(*loggers_[position], pathOf(position));
}

std::vector<DeviceEvent> SimBackend::takeDeviceEvents() {
  std::vector<DeviceEvent> events;
  for (int position = 0; position < size(); ++position) {
    const SimLogger& logger = *loggers_[position];
    auto& [plugged, plugCount] = reported_[position];
    // An unplug and replug between two calls shows as a removal and an arrival.
    if (plugged && (!logger.plugged() || logger.plugCount() != plugCount)) {
      events.push_back({false, pathOf(position)});
      plugged = false;
    }
    if (!plugged && logger.plugged()) events.push_back({true, pathOf(position)});
    plugged = logger.plugged();
    plugCount = logger.plugCount();
  }
  return events;
}

std::unique_ptr<SimBackend> MakeSimBackend(const std::vector<SimChoice>& loggers, Clock& clock) {
  auto backend = std::make_unique<SimBackend>(clock);
  // Seeds run 1, 2, 3… in list order, so each logger gets its own data.
  uint32_t seed = 1;
  for (const SimChoice& choice : loggers) backend->add(OptionsFor(choice, seed++));
  return backend;
}

}  // namespace quor
