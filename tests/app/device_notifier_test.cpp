#include "app/device_notifier.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstring>
#include <string>
#include <vector>

namespace quor {
namespace {

// Where udev runs, the notifier watches it; where it does not (containers), it is inert
// and constructing it says nothing and fails nothing.
TEST(DeviceNotifierTest, UdevNotifierIsInertWithoutUdev) {
  DeviceNotifier notifier;
  EXPECT_EQ(notifier.active(), ::access("/run/udev/control", F_OK) == 0);
}

// The notifier's loop over a socket pair: each byte written stands for one event, 'a'
// an arrival and 'r' a removal of "/dev/hidrawN" with N its position.
class DeviceNotifierLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds_), 0);
  }
  void TearDown() override {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }

  bool readEvent(DeviceEvent& event) {
    char byte = 0;
    if (::read(fds_[0], &byte, 1) != 1) return false;
    event = {byte == 'a', "/dev/hidraw" + std::to_string(read_++)};
    return true;
  }

  void send(const char* bytes) {
    ASSERT_EQ(::write(fds_[1], bytes, strlen(bytes)), ssize_t(strlen(bytes)));
  }

  // Runs the event loop until `count` events arrived or a generous deadline passed.
  void deliverUntil(size_t count) {
    const QDeadlineTimer deadline(5000);
    while (seen_.size() < count && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
  }

  int fds_[2] = {-1, -1};
  int read_ = 0;
  std::vector<DeviceEvent> seen_;
};

TEST_F(DeviceNotifierLoopTest, DeliversEveryWaitingEventInOrder) {
  DeviceNotifier notifier(fds_[0], [this](DeviceEvent& e) { return readEvent(e); });
  ASSERT_TRUE(notifier.active());
  QObject::connect(&notifier, &DeviceNotifier::deviceChanged,
                   [this](const DeviceEvent& e) { seen_.push_back(e); });
  send("ar");
  deliverUntil(2);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_TRUE(seen_[0].arrival);
  EXPECT_EQ(seen_[0].path, "/dev/hidraw0");
  EXPECT_FALSE(seen_[1].arrival);
  EXPECT_EQ(seen_[1].path, "/dev/hidraw1");

  // The notifier keeps watching after it drained the socket.
  send("a");
  deliverUntil(3);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[2].path, "/dev/hidraw2");
}

// A listener that runs the event loop again (a message box) gets no event twice and
// none out of order.
TEST_F(DeviceNotifierLoopTest, ListenerRunningTheEventLoopIsNotReentered) {
  DeviceNotifier notifier(fds_[0], [this](DeviceEvent& e) { return readEvent(e); });
  QObject::connect(&notifier, &DeviceNotifier::deviceChanged, [this](const DeviceEvent& e) {
    seen_.push_back(e);
    if (seen_.size() == 1) {
      send("r");
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      EXPECT_EQ(seen_.size(), 1u);
    }
  });
  send("a");
  deliverUntil(2);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_TRUE(seen_[0].arrival);
  EXPECT_FALSE(seen_[1].arrival);
}

}  // namespace
}  // namespace quor
