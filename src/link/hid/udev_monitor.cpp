/*
 * Turns udev's hidraw notifications into DeviceEvent values for arrivals and removals, each with
 * its device node. Create sets up a monitor filtered to the hidraw subsystem, and the object owns
 * the udev context and monitor until it is destroyed. read drains queued notifications until it
 * finds one it can report.
 */
#include "link/hid/udev_monitor.h"

#include <libudev.h>
#include <unistd.h>

#include <cstring>

namespace quor {

std::unique_ptr<UdevMonitor> UdevMonitor::Create() {
  if (::access("/run/udev/control", F_OK) != 0) return nullptr;
  udev* context = udev_new();
  if (context == nullptr) return nullptr;
  // The "udev" source delivers events after udev's rules have run, rather than the raw kernel
  // events.
  udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
  if (monitor == nullptr ||
      udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor) < 0) {
    // When any step fails, everything made so far is released, the monitor before the context.
    if (monitor != nullptr) udev_monitor_unref(monitor);
    udev_unref(context);
    return nullptr;
  }
  return std::unique_ptr<UdevMonitor>(new UdevMonitor(context, monitor));
}

UdevMonitor::UdevMonitor(udev* context, udev_monitor* monitor)
    : context_(context), monitor_(monitor) {}

UdevMonitor::~UdevMonitor() {
  udev_monitor_unref(monitor_);
  udev_unref(context_);
}

int UdevMonitor::fd() const { return udev_monitor_get_fd(monitor_); }

bool UdevMonitor::read(DeviceEvent& event) {
  // The monitor's socket does not block: receive returns null once drained.
  while (udev_device* device = udev_monitor_receive_device(monitor_)) {
    const char* action = udev_device_get_action(device);
    const char* node = udev_device_get_devnode(device);
    // Other actions, such as "change" or "bind", and events without a device node are released and
    // skipped, and the loop takes the next one.
    bool arrival = action != nullptr && std::strcmp(action, "add") == 0;
    bool removal = action != nullptr && std::strcmp(action, "remove") == 0;
    if ((arrival || removal) && node != nullptr) {
      event = {arrival, node};
      udev_device_unref(device);
      return true;
    }
    udev_device_unref(device);
  }
  return false;
}

}  // namespace quor
