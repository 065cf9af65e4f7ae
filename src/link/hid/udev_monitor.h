// Arrivals and removals of hidraw devices from udev, for a caller that polls fd() (or
// watches it with a QSocketNotifier) and then calls read().
#pragma once

#include <memory>

#include "link/hid/hid_device.h"

struct udev;
struct udev_monitor;

namespace quor {

class UdevMonitor {
 public:
  // nullptr where udev does not run (no /run/udev/control), as in containers.
  static std::unique_ptr<UdevMonitor> Create();
  ~UdevMonitor();
  UdevMonitor(const UdevMonitor&) = delete;
  UdevMonitor& operator=(const UdevMonitor&) = delete;

  int fd() const;
  // The next arrival or removal with its device node ("/dev/hidraw3"); false when no
  // such event is waiting. Never blocks.
  bool read(DeviceEvent& event);

 private:
  UdevMonitor(udev* context, udev_monitor* monitor);
  udev* context_;
  udev_monitor* monitor_;
};

}  // namespace quor
