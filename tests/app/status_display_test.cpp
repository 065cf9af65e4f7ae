/*
 * Checks the status bar helpers: the pane text built from device type, link flags and device
 * index, a latch that reports changed texts, and an image picker driven by two flags and a
 * millisecond clock.
 */
#include "app/status_display.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

TEST(StatusPaneTextTest, TextPerLinkState) {
  struct Case {
    DeviceType type;
    bool connected, commOk;
    int deviceIndex;
    QString text;
  };
  const QString g8 = QString::fromStdString(GetDisplayName(8));
  const QString g1 = QString::fromStdString(GetDisplayName(1));
  // A negative device index gives the no-device text whatever commOk is; otherwise the display
  // name is followed by the disconnected text, or by the connected text marked online or offline
  // by commOk.
  for (const Case& c :
       {Case{8, true, false, 0, g8 + ":连接<未联机>"}, Case{8, true, true, 2, g8 + ":连接<联机>"},
        Case{1, false, false, -1, "没发现设备"}, Case{1, false, true, -1, "没发现设备"},
        Case{1, false, false, 0, g1 + ":断开"}}) {
    EXPECT_EQ(StatusPaneText(c.type, c.connected, c.commOk, c.deviceIndex), c.text)
        << c.type << c.connected << c.commOk << c.deviceIndex;
  }
  // A non-empty name keeps the cases from passing on the suffix alone.
  EXPECT_FALSE(g8.isEmpty());
}

TEST(StatusTextLatchTest, TextDifferingOnlyInCaseIsNotSetAgain) {
  StatusTextLatch latch;
  EXPECT_TRUE(latch.set("QuorG5Meter:断开"));
  // The comparison ignores case: set returns false and the first spelling stays stored.
  EXPECT_FALSE(latch.set("QUORG5METER:断开"));
  EXPECT_EQ(latch.text(), "QuorG5Meter:断开");
  EXPECT_FALSE(latch.set("QuorG5Meter:断开"));
  EXPECT_TRUE(latch.set("没发现设备"));
  EXPECT_EQ(latch.text(), "没发现设备");
}

TEST(StatusBlinkerTest, TalkingAlternates500And300Milliseconds) {
  StatusBlinker blinker;
  struct Step {
    int64_t now;
    int image;
  };
  // Each phase is timed from the call that saw it start: the 7 first seen at 2350 lasts until
  // 2650, not 2600, so 2649 still gives 7.
  for (const Step& s : {Step{1000, 1}, Step{1499, 1}, Step{1500, 7}, Step{1799, 7}, Step{1800, 1},
                        Step{2299, 1}, Step{2350, 7}, Step{2649, 7}, Step{2700, 1}}) {
    EXPECT_EQ(blinker.next(true, true, s.now), s.image) << s.now;
  }
}

TEST(StatusBlinkerTest, SilenceIsSteadyAndRestartsThePhases) {
  StatusBlinker blinker;
  EXPECT_EQ(blinker.next(true, true, 0), 1);
  EXPECT_EQ(blinker.next(true, true, 600), 7);
  EXPECT_EQ(blinker.next(false, true, 650), 7);
  // With both flags false the image is 8.
  EXPECT_EQ(blinker.next(false, false, 700), 8);
  // Talking again starts with a full image-1 phase.
  EXPECT_EQ(blinker.next(true, true, 5000), 1);
  EXPECT_EQ(blinker.next(true, true, 5499), 1);
  EXPECT_EQ(blinker.next(true, true, 5500), 7);
}

}  // namespace
}  // namespace quor
