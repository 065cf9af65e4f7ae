/*
 * Checks that CompositeBackend numbers the devices of its backends in the order they were added
 * (A0, A1 and B0 as 0 to 2). It also checks that a global index opens on the owning backend by its
 * local index, and that every backend's queued events are handed out once, in order.
 */
#include "link/hid/composite_backend.h"

#include <gtest/gtest.h>

#include "scripted_hid.h"

namespace quor {
namespace {

TEST(CompositeBackend, MapsIndicesAndGathersEvents) {
  test::Script first, second;
  auto a = std::make_unique<test::ScriptedBackend>(
      first, std::vector<test::ScriptedDevice>{{"A0"}, {"A1"}});
  auto b =
      std::make_unique<test::ScriptedBackend>(second, std::vector<test::ScriptedDevice>{{"B0"}});
  a->events.push_back({false, "/dev/hidraw1"});
  b->events.push_back({true, "unix:/s"});
  CompositeBackend composite;
  composite.add(std::move(a));
  composite.add(std::move(b));
  ASSERT_EQ(composite.deviceCount(), 3);
  std::string product;
  ASSERT_TRUE(composite.productString(2, product));
  EXPECT_EQ(product, "B0");
  // Global 1 is local 1 of the first backend, and global 2 is local 0 of the second.
  ASSERT_TRUE(composite.open(1));
  ASSERT_TRUE(composite.open(2));
  EXPECT_EQ(first.opened, std::vector<int>{1});
  EXPECT_EQ(second.opened, std::vector<int>{0});
  std::vector<DeviceEvent> events = composite.takeDeviceEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].path, "/dev/hidraw1");
  EXPECT_EQ(events[1].path, "unix:/s");
  EXPECT_TRUE(composite.takeDeviceEvents().empty());
}

}  // namespace
}  // namespace quor
