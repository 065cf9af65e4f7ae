// Local stand-in until the device notifier lands on main: the same API, inert.
#pragma once

#include <QObject>

#include "link/hid/hid_device.h"

namespace quor {

class DeviceNotifier : public QObject {
  Q_OBJECT
 public:
  explicit DeviceNotifier(QObject* parent = nullptr);
 signals:
  void deviceChanged(const quor::DeviceEvent& event);
};

}  // namespace quor
