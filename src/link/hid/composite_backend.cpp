/*
 * Chains backends into one index space. locate walks the backends in order and subtracts each
 * one's device count until the index falls inside one of them. The counts are asked afresh on each
 * lookup, so indices shift when a backend's devices change. last_ keeps the backend of the latest
 * lookup so lastFailure can report its reason.
 */
#include "link/hid/composite_backend.h"

namespace quor {

void CompositeBackend::add(std::unique_ptr<HidBackend> backend) {
  backends_.push_back(std::move(backend));
}

int CompositeBackend::deviceCount() {
  int total = 0;
  for (auto& backend : backends_) total += backend->deviceCount();
  return total;
}

// Example: counts 2 and 3, index 3: 3 - 2 = 1, so the second backend at local index 1. Index 5
// runs past both and gives nullptr.
HidBackend* CompositeBackend::locate(int& index) {
  if (index < 0) return nullptr;
  for (auto& backend : backends_) {
    // For HidapiBackend this call enumerates again and replaces its device list.
    int count = backend->deviceCount();
    if (index < count) return backend.get();
    index -= count;
  }
  return nullptr;
}

bool CompositeBackend::productString(int index, std::string& out) {
  // last_ is set even when it is nullptr, so lastFailure then reports nothing.
  last_ = locate(index);
  return last_ != nullptr && last_->productString(index, out);
}

std::unique_ptr<HidConnection> CompositeBackend::open(int index) {
  last_ = locate(index);
  return last_ != nullptr ? last_->open(index) : nullptr;
}

HidFailure CompositeBackend::lastFailure() const {
  return last_ != nullptr ? last_->lastFailure() : HidFailure{};
}

std::vector<DeviceEvent> CompositeBackend::takeDeviceEvents() {
  std::vector<DeviceEvent> events;
  for (auto& backend : backends_) {
    std::vector<DeviceEvent> more = backend->takeDeviceEvents();
    events.insert(events.end(), more.begin(), more.end());
  }
  return events;
}

}  // namespace quor
