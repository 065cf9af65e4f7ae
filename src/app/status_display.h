// The rules of the status pane: its text, the case rule for setting it and the
// blinking of the status image.
#pragma once

#include <QString>

#include <cstdint>

#include "model/device_types.h"

namespace quor {

// "%s:连接<联机>" / "%s:连接<未联机>" while connected, "没发现设备" when no logger was
// chosen (device index -1), "%s:断开" otherwise; %s is the type's display name.
QString StatusPaneText(DeviceType type, bool connected, bool commOk, int deviceIndex);

// Remembers the text last set; a text that differs from it only in letter case is not
// set again.
class StatusTextLatch {
 public:
  // True when `text` is to be shown (and is now the text set last).
  bool set(const QString& text);
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// The status image of timer 2. Without communication the image is steady: 7 while
// connected, 8 otherwise. With communication it alternates: image 1 for 500 ms, then
// image 7 for 300 ms.
class StatusBlinker {
 public:
  static constexpr int kOnImage = 1;
  static constexpr int kOffImage = 7;
  static constexpr int kConnectedImage = 7;
  static constexpr int kNoDeviceImage = 8;
  static constexpr int64_t kOnMs = 500;
  static constexpr int64_t kOffMs = 300;

  // The image to show at `nowMs` (milliseconds since program start).
  int next(bool commOk, bool connected, int64_t nowMs);

 private:
  int64_t onSince_ = -1;   // start of the image-1 phase, or -1
  int64_t offSince_ = -1;  // start of the image-7 phase, or -1
};

}  // namespace quor
