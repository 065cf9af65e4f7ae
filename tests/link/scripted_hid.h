// A HidBackend whose devices answer from a script and record every transfer, for
// pinning the bytes of the link's transactions.
#pragma once

#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/hid/hid_device.h"

namespace quor::test {

struct Transfer {
  bool get;                    // input report fetched, else output report sent
  std::vector<uint8_t> bytes;  // the `length` bytes passed (sent bytes, or the request)
};

// Shared by the backend and its connections.
struct Script {
  int inputLength = 65;
  int outputLength = 65;
  std::string path = "/dev/hidraw3";
  // Input report replies in order; nullopt fails the transfer, as does an empty queue.
  std::deque<std::optional<std::vector<uint8_t>>> replies;
  // Results of output reports in order; success once empty.
  std::deque<bool> sendResults;
  bool reportsOpen = true;
  std::vector<Transfer> log;
  std::vector<int> opened;  // device index of each open
  int closes = 0;
  int getTimeoutMs = -1;
  int setTimeoutMs = -1;

  void reply(std::vector<uint8_t> report) { replies.push_back(std::move(report)); }
  void failNextGet() { replies.push_back(std::nullopt); }
  std::vector<Transfer> sent() const {
    std::vector<Transfer> out;
    for (const Transfer& t : log)
      if (!t.get) out.push_back(t);
    return out;
  }
  int gets() const {
    int n = 0;
    for (const Transfer& t : log) n += t.get ? 1 : 0;
    return n;
  }
};

class ScriptedConnection final : public HidConnection {
 public:
  explicit ScriptedConnection(Script& script) : script_(script) {}
  std::string path() const override { return script_.path; }
  bool isOpen() const override { return script_.reportsOpen; }
  void setTimeouts(int getMs, int setMs) override {
    script_.getTimeoutMs = getMs;
    script_.setTimeoutMs = setMs;
  }
  int inputReportLength() const override { return script_.inputLength; }
  int outputReportLength() const override { return script_.outputLength; }
  bool getInputReport(uint8_t* buffer, size_t length) override {
    script_.log.push_back({true, std::vector<uint8_t>(buffer, buffer + length)});
    if (script_.replies.empty()) return false;
    std::optional<std::vector<uint8_t>> reply = std::move(script_.replies.front());
    script_.replies.pop_front();
    if (!reply) return false;
    std::memset(buffer, 0, length);
    std::memcpy(buffer, reply->data(), std::min(length, reply->size()));
    return true;
  }
  bool setOutputReport(const uint8_t* buffer, size_t length) override {
    script_.log.push_back({false, std::vector<uint8_t>(buffer, buffer + length)});
    if (script_.sendResults.empty()) return true;
    bool ok = script_.sendResults.front();
    script_.sendResults.pop_front();
    return ok;
  }
  void close() override { ++script_.closes; }

 private:
  Script& script_;
};

struct ScriptedDevice {
  std::optional<std::string> product;  // nullopt: the string cannot be read
  bool opens = true;
  HidFailure failure{};  // what a failed read of the product string or open tells
};

class ScriptedBackend final : public HidBackend {
 public:
  explicit ScriptedBackend(Script& script,
                           std::vector<ScriptedDevice> devices = {{"QuorA1 Logger"}})
      : script_(script), devices_(std::move(devices)) {}
  int deviceCount() override { return static_cast<int>(devices_.size()); }
  bool productString(int index, std::string& out) override {
    failure_ = {};
    if (index < 0 || index >= deviceCount()) return false;
    if (!devices_[index].product) {
      failure_ = devices_[index].failure;
      return false;
    }
    out = *devices_[index].product;
    return true;
  }
  std::unique_ptr<HidConnection> open(int index) override {
    failure_ = {};
    if (index < 0 || index >= deviceCount()) return nullptr;
    if (!devices_[index].opens) {
      failure_ = devices_[index].failure;
      return nullptr;
    }
    script_.opened.push_back(index);
    return std::make_unique<ScriptedConnection>(script_);
  }
  HidFailure lastFailure() const override { return failure_; }
  std::vector<DeviceEvent> takeDeviceEvents() override {
    std::vector<DeviceEvent> out;
    out.swap(events);
    return out;
  }
  std::vector<ScriptedDevice>& devices() { return devices_; }
  std::vector<DeviceEvent> events;

 private:
  Script& script_;
  std::vector<ScriptedDevice> devices_;
  HidFailure failure_;
};

// An input report: the id followed by `payload`.
inline std::vector<uint8_t> Report(uint8_t id, std::vector<uint8_t> payload) {
  payload.insert(payload.begin(), id);
  return payload;
}

}  // namespace quor::test
