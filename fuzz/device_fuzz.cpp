// A logger that answers every request with bytes from the fuzz input, including its
// product strings and report lengths, while the link identifies it and runs each
// transaction, then a download's series of record blocks.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

#include "link/protocol/logger_link.h"

namespace {

using namespace quor;

class FuzzedConnection final : public HidConnection {
 public:
  explicit FuzzedConnection(FuzzedDataProvider& data)
      : data_(data),
        input_length_(data.ConsumeIntegralInRange(-4, 600)),
        output_length_(data.ConsumeIntegralInRange(-4, 600)) {}
  std::string path() const override { return "/dev/hidraw0"; }
  bool isOpen() const override { return data_.remaining_bytes() % 7 != 0; }
  void setTimeouts(int, int) override {}
  int inputReportLength() const override { return input_length_; }
  int outputReportLength() const override { return output_length_; }
  bool getInputReport(uint8_t* buffer, size_t length) override {
    if (data_.ConsumeBool()) return false;
    std::vector<uint8_t> reply = data_.ConsumeBytes<uint8_t>(length);
    if (!reply.empty()) std::memcpy(buffer, reply.data(), reply.size());
    // Runs of 0xFF stand for "no data yet" record replies.
    if (data_.ConsumeBool()) std::memset(buffer + 1, 0xFF, length > 1 ? length - 1 : 0);
    return true;
  }
  bool setOutputReport(const uint8_t*, size_t) override { return !data_.ConsumeBool(); }
  void close() override {}

 private:
  FuzzedDataProvider& data_;
  int input_length_;
  int output_length_;
};

class FuzzedBackend final : public HidBackend {
 public:
  explicit FuzzedBackend(FuzzedDataProvider& data) : data_(data) {}
  int deviceCount() override { return data_.ConsumeIntegralInRange(0, 3); }
  bool productString(int, std::string& out) override {
    out = data_.ConsumeRandomLengthString(300);
    return data_.ConsumeBool();
  }
  std::unique_ptr<HidConnection> open(int) override {
    if (data_.ConsumeIntegralInRange(0, 15) == 0) return nullptr;
    return std::make_unique<FuzzedConnection>(data_);
  }

 private:
  FuzzedDataProvider& data_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  FuzzedBackend backend(data);
  ManualClock clock;
  LoggerLink link(backend, clock, data.ConsumeIntegral<int16_t>());
  link.IdentifyLogger([&](const std::vector<LoggerEntry>& entries) {
    return data.ConsumeIntegralInRange<int>(-1, static_cast<int>(entries.size()));
  });
  if (!link.connected()) return 0;
  link.setDeviceType(data.ConsumeIntegralInRange(0, 12));

  LiveBlock live;
  link.ReadLive(live);
  ParamBlock block;
  link.ReadParams(ParamSource::Current, block);
  link.ReadParams(ParamSource::Recording, block);
  link.ReadParams(ParamSource::StopThenRecording, block);
  link.WriteParams(block);
  link.SetLoggerClock();
  int blocks = data.ConsumeIntegralInRange(0, 40);
  int first = data.ConsumeIntegralInRange(0, 0xFFFF);
  for (int i = 0; i < blocks && data.remaining_bytes() > 0; ++i) {
    uint8_t destination[60];
    link.ReadRecordBlock(first + i, destination);
  }
  link.OnDeviceChange(data.ConsumeBool(), data.ConsumeRandomLengthString(40));
  return 0;
}
