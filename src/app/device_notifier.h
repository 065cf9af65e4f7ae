// Arrivals and removals of loggers from udev, delivered on the GUI thread through the
// event loop. Where udev does not run (containers) the notifier stays inert and silent;
// simulated and socket loggers report through their backends instead.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "link/hid/hid_device.h"

class QSocketNotifier;

namespace quor {

class UdevMonitor;

class DeviceNotifier : public QObject {
  Q_OBJECT
 public:
  // Reads the next waiting event into its argument; false when none is waiting.
  using EventReader = std::function<bool(DeviceEvent&)>;

  // Watches udev's hidraw devices.
  explicit DeviceNotifier(QObject* parent = nullptr);
  // Watches `fd`: once it is readable, `read` is called until it has no more events.
  DeviceNotifier(int fd, EventReader read, QObject* parent = nullptr);
  ~DeviceNotifier() override;

  // False where there is nothing to watch.
  bool active() const { return notifier_ != nullptr; }

 signals:
  void deviceChanged(const quor::DeviceEvent& event);

 private:
  void watch(int fd);
  void drain();

  std::unique_ptr<UdevMonitor> monitor_;
  EventReader read_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quor
