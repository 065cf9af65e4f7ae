// HID backend over simulated loggers owned by the backend. Device paths read
// "sim:TYPE:N", N the logger's position in the backend; an unplugged logger is not
// listed, and replugged it is listed again under the same path. Unplugs and replugs
// are reported as device events.
//
// The backend must outlive the connections it opens.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/hid/clock.h"
#include "link/hid/hid_device.h"
#include "sim/sim_logger.h"

namespace quor {

class SimBackend final : public HidBackend {
 public:
  explicit SimBackend(Clock& clock) : clock_(clock) {}

  SimLogger& add(const SimLoggerOptions& options);
  int size() const { return static_cast<int>(loggers_.size()); }
  SimLogger& logger(int position) { return *loggers_.at(position); }
  std::string pathOf(int position) const;

  // Device indices count the plugged loggers only, in order of position.
  int deviceCount() override;
  bool productString(int index, std::string& out) override;
  std::unique_ptr<HidConnection> open(int index) override;
  // Unplugs and replugs of the loggers since the last call, in position order.
  std::vector<DeviceEvent> takeDeviceEvents() override;

 private:
  int positionOfIndex(int index) const;  // -1 when no plugged logger has the index

  Clock& clock_;
  std::vector<std::unique_ptr<SimLogger>> loggers_;
  // What the last takeDeviceEvents() saw of each logger: plugged, and its plug count.
  std::vector<std::pair<bool, int>> reported_;
};

// One simulated logger of a backend made by MakeSimBackend.
struct SimChoice {
  DeviceType type = 1;
  int records = -1;            // stored records; negative gives the default
  bool externalProbe = false;  // type 2: live readings from the external probe
};

// A backend with one logger per choice, seeds 1, 2, ...
std::unique_ptr<SimBackend> MakeSimBackend(const std::vector<SimChoice>& loggers, Clock& clock);

}  // namespace quor
