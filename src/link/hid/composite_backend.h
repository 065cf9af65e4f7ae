// Several backends listed as one: the devices of the first backend, then those of the
// second, and so on. Indices follow the backends' current device counts.
#pragma once

#include <memory>
#include <vector>

#include "link/hid/hid_device.h"

namespace quor {

class CompositeBackend final : public HidBackend {
 public:
  void add(std::unique_ptr<HidBackend> backend);

  int deviceCount() override;
  bool productString(int index, std::string& out) override;
  std::unique_ptr<HidConnection> open(int index) override;
  std::vector<DeviceEvent> takeDeviceEvents() override;
  HidFailure lastFailure() const override;

 private:
  // The backend that holds device `index`, with `index` made local to it; nullptr when
  // no backend holds it.
  HidBackend* locate(int& index);

  std::vector<std::unique_ptr<HidBackend>> backends_;
  HidBackend* last_ = nullptr;  // the backend of the last productString() or open()
};

}  // namespace quor
