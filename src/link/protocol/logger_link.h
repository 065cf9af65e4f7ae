// The HID link to one logger: its device list, identification and the report
// transactions. Every transaction opens the device first when it is closed; a failed
// transfer closes it (the connected flag survives) and the routine returns false.
//
// The chosen logger is reopened by its device index, which names another logger once
// the chosen one is unplugged while others stay attached. So the link remembers the
// device path of its first open after identification, and an open that finds another
// path at that index fails as a failed open does, until the chosen logger is back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/hid/clock.h"
#include "link/hid/hid_device.h"
#include "model/device_types.h"
#include "model/live_block.h"
#include "model/param_block.h"

namespace quor {

enum class ParamSource { Current, Recording, StopThenRecording };

// One logger of the family found by EnumerateLoggers.
struct LoggerEntry {
  std::string name;  // product string in upper case
  int index;         // device index across all backends
};

class LoggerLink {
 public:
  LoggerLink(HidBackend& backend, Clock& clock, int16_t timeZoneMinutes);
  ~LoggerLink();

  // Discovery. `choose` picks among several entries (returns a position or -1 to
  // cancel); it is not called for a single entry.
  bool EnumerateLoggers();
  bool IdentifyLogger(const std::function<int(const std::vector<LoggerEntry>&)>& choose);
  const std::vector<LoggerEntry>& loggers() const;
  // Device change: arrival (true) or removal of the device at `path`. Returns true
  // when the arrival is the connected logger coming back (the caller reconnects);
  // a removal of the connected logger closes the link.
  bool OnDeviceChange(bool arrival, const std::string& path);
  void Disconnect();  // close, clear connected flag and device index

  // Transactions.
  bool EnsureOpen();
  void CloseDevice();
  bool ReadLive(LiveBlock& block);
  bool ReadParams(ParamSource source, ParamBlock& block);
  bool WriteParams(ParamBlock& block);  // sets the setting time in place
  bool SetLoggerClock();
  // Destination of at least 60 bytes; fills records-per-packet × record size bytes.
  bool ReadRecordBlock(int blockNumber, uint8_t* destination);

  // Why the last enumeration could not read a device, or why the last transaction failed:
  // the device could not be opened (busy, or the system's reason) or a transfer failed
  // (no answer in time, a bad reply, a closed connection). Empty when nothing is known.
  const HidFailure& lastFailure() const { return failure_; }

  bool isOpen() const;
  bool connected() const;
  int deviceIndex() const;
  DeviceType deviceType() const;
  const std::string& productString() const;
  const std::string& devicePath() const;
  int16_t timeZoneMinutes() const;
  // Sets the device type without identification (tests, and a link to a known model).
  void setDeviceType(DeviceType type);

 private:
  // Report length to pass for a report that needs at least `needed` bytes: the input
  // length capped at kReportBufferSize, or the output length, which must fit the buffer.
  // 0 when the device's length cannot carry the report.
  size_t inputLength(size_t needed) const;
  size_t outputLength(size_t needed) const;
  // False, closing the device, for a length of 0 (a report the device cannot carry).
  bool usable(size_t length);
  // One transfer; a failure closes the device.
  bool fetch(uint8_t* buffer, uint8_t id, size_t length);
  bool send(const uint8_t* buffer, size_t length);
  // Keeps why the transaction failed and closes the device; false.
  bool fail(const std::string& reason);
  // The clock value a logger of the current type keeps: UTC, or local for type 2.
  uint32_t loggerTime() const;

  HidBackend& backend_;
  Clock& clock_;
  int16_t time_zone_minutes_;
  std::unique_ptr<HidConnection> connection_;  // null while closed
  std::vector<LoggerEntry> loggers_;
  int device_index_ = -1;
  std::string device_path_;  // of the chosen logger; empty until its first open
  HidFailure failure_;
  std::string product_string_;
  bool connected_ = false;
  DeviceType device_type_ = 0;
};

// Model-string test of the product string, in identification order; 0 when none matches.
DeviceType TypeFromProductString(const std::string& product);

}  // namespace quor
