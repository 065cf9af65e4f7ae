// Real loggers through hidapi's hidraw backend (vendor 0x10C4, product 0x82CD), in the
// order hidapi enumerates them. The device path is the hidraw node ("/dev/hidraw3"),
// the name udev reports on arrival and removal.
//
// Report lengths come from the device's report descriptor in sysfs; when it cannot be
// read or lists no such reports, kHidapiFallbackReportLength is used.
//
// Timeouts: hidraw offers none of its own. An input report is fetched by a control
// transfer and an output report sent by an interrupt transfer that the kernel bounds
// (about 5 and 10 seconds); setTimeouts has no effect.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "link/hid/hid_device.h"

namespace quor {

inline constexpr int kHidapiFallbackReportLength = 65;

// Why the hidraw node at `path` could not be opened: the path and the operating system's
// reason for `error` (an errno value), and for a permission error the hint that the
// udev rule in packaging/ gives access.
std::string HidrawOpenFailure(const std::string& path, int error);

class HidapiBackend final : public HidBackend {
 public:
  HidapiBackend();
  ~HidapiBackend() override;
  HidapiBackend(const HidapiBackend&) = delete;
  HidapiBackend& operator=(const HidapiBackend&) = delete;

  // Enumerates afresh; the other calls use the list of the last count.
  int deviceCount() override;
  bool productString(int index, std::string& out) override;
  std::unique_ptr<HidConnection> open(int index) override;
  HidFailure lastFailure() const override { return failure_; }

 private:
  struct Device {
    std::string path;
    std::string product;
    bool hasProduct = false;
  };
  bool initialised_;
  std::vector<Device> devices_;
  HidFailure failure_;
};

}  // namespace quor
