#include "app/device_notifier.h"

#include <QSocketNotifier>

#include "link/hid/udev_monitor.h"

namespace quor {

DeviceNotifier::DeviceNotifier(QObject* parent) : QObject(parent), monitor_(UdevMonitor::Create()) {
  if (monitor_ == nullptr) return;
  read_ = [monitor = monitor_.get()](DeviceEvent& event) { return monitor->read(event); };
  watch(monitor_->fd());
}

DeviceNotifier::DeviceNotifier(int fd, EventReader read, QObject* parent)
    : QObject(parent), read_(std::move(read)) {
  watch(fd);
}

DeviceNotifier::~DeviceNotifier() = default;

void DeviceNotifier::watch(int fd) {
  notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &DeviceNotifier::drain);
}

// A listener may open a message box, whose event loop would call here again in the
// middle of the loop; the notifier rests until the events at hand are delivered.
void DeviceNotifier::drain() {
  notifier_->setEnabled(false);
  DeviceEvent event;
  while (read_(event)) emit deviceChanged(event);
  notifier_->setEnabled(true);
}

}  // namespace quor
