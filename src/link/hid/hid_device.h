// The HID operations the logger protocol needs, behind one interface so that real
// loggers (hidapi), simulated ones (in process) and ones served by another process
// (Unix socket) look the same to the link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor {

inline constexpr uint16_t kLoggerVendorId = 0x10C4;
inline constexpr uint16_t kLoggerProductId = 0x82CD;
inline constexpr size_t kReportBufferSize = 256;

// Why a device could not be read or opened, for the user.
struct HidFailure {
  bool busy = false;   // the logger serves another program and did not come free in time
  std::string reason;  // the operating system's reason, with a hint where one helps
};

// Arrival or removal of a logger, named by its device path.
struct DeviceEvent {
  bool arrival = false;
  std::string path;
};

// One opened device. Report buffers carry the report id in byte 0.
class HidConnection {
 public:
  virtual ~HidConnection() = default;
  // Device path: the hidraw node for real loggers, "unix:PATH" for socket loggers.
  virtual std::string path() const = 0;
  virtual bool isOpen() const = 0;
  virtual void setTimeouts(int getReportMs, int setReportMs) = 0;
  // Report lengths with the id byte included.
  virtual int inputReportLength() const = 0;
  virtual int outputReportLength() const = 0;
  // Fetches input report buffer[0] into buffer (length bytes). False on failure.
  virtual bool getInputReport(uint8_t* buffer, size_t length) = 0;
  // Sends output report buffer[0] (length bytes). False on failure.
  virtual bool setOutputReport(const uint8_t* buffer, size_t length) = 0;
  // Why the last getInputReport() or setOutputReport() failed (no answer in time, a
  // reply that is not a report, a closed connection), naming the device; empty when the
  // backend has nothing to tell.
  virtual std::string failureReason() const { return {}; }
  virtual void close() = 0;
};

// A source of loggers. Device indices 0..deviceCount()-1 name its devices.
class HidBackend {
 public:
  virtual ~HidBackend() = default;
  virtual int deviceCount() = 0;
  // Product string of a device; false when it cannot be read.
  virtual bool productString(int index, std::string& out) = 0;
  // Opens a device; nullptr on failure.
  virtual std::unique_ptr<HidConnection> open(int index) = 0;
  // What made the last productString() or open() fail; empty when the backend has
  // nothing to tell (or the call succeeded).
  virtual HidFailure lastFailure() const { return {}; }
  // Arrivals and removals the backend noticed itself since the last call (e.g. a socket
  // logger whose connection dropped); udev reports those of real loggers.
  virtual std::vector<DeviceEvent> takeDeviceEvents() { return {}; }
};

}  // namespace quor
