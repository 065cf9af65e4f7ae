// Loggers served by other processes over Unix domain stream sockets, one logger per
// socket path, speaking the line protocol of socket_protocol.h. A connection closed by
// the peer is the logger being unplugged: the transfer fails and the backend reports
// the removal of "unix:PATH".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "link/hid/hid_device.h"

namespace quor {

inline constexpr char kSocketUriScheme[] = "unix:";
// Reply wait when a timeout of 0 (none given) is set.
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

 private:
  std::vector<std::string> paths_;
  std::shared_ptr<std::vector<DeviceEvent>> events_;  // shared with open connections
};

}  // namespace quor
