// Loggers served by other processes over Unix domain stream sockets, one logger per
// socket path, speaking the line protocol of socket_protocol.h. A logger that serves
// another client is asked again until kSocketDefaultTimeoutMs has passed, and then
// reported busy. A connection the server closed while it was idle is greeted again
// before the next request; one closed for good is the logger being unplugged: the
// transfer fails and the backend reports the removal of "unix:PATH".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "link/hid/hid_device.h"

namespace quor {

inline constexpr char kSocketUriScheme[] = "unix:";
// Reply wait when a timeout of 0 (none given) is set, and how long a busy logger is
// waited for.
inline constexpr int kSocketDefaultTimeoutMs = 2000;

class SocketBackend final : public HidBackend {
 public:
  explicit SocketBackend(std::vector<std::string> socketPaths);

  int deviceCount() override;
  // Connects, asks HELLO and hangs up; false when the logger does not answer or is not
  // one of the family's vendor and product ids.
  bool productString(int index, std::string& out) override;
  std::unique_ptr<HidConnection> open(int index) override;
  std::vector<DeviceEvent> takeDeviceEvents() override;
  HidFailure lastFailure() const override { return failure_; }

 private:
  std::vector<std::string> paths_;
  HidFailure failure_;
  std::shared_ptr<std::vector<DeviceEvent>> events_;  // shared with open connections
};

}  // namespace quor
