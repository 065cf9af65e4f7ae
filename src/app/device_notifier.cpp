#include "app/device_notifier.h"

namespace quor {

DeviceNotifier::DeviceNotifier(QObject* parent) : QObject(parent) {}

}  // namespace quor
