/*
 * Computes the status pane's text, skips setting a text that differs from the last one only in
 * letter case, and times the blinking status image from the clock readings the caller passes in.
 */
#include "app/status_display.h"

#include <QCoreApplication>

namespace quor {

QString StatusPaneText(DeviceType type, bool connected, bool commOk, int deviceIndex) {
  const QString name = QString::fromStdString(GetDisplayName(type));
  if (connected) {
    return QCoreApplication::translate("StatusDisplay", "%1:连接<%2>")
        .arg(name, commOk ? QCoreApplication::translate("StatusDisplay", "联机")
                          : QCoreApplication::translate("StatusDisplay", "未联机"));
  }
  if (deviceIndex == -1) return QCoreApplication::translate("StatusDisplay", "没发现设备");
  return QCoreApplication::translate("StatusDisplay", "%1:断开").arg(name);
}

bool StatusTextLatch::set(const QString& text) {
  // A text such as "COM:OK" after "com:ok" returns false and keeps the old text.
  if (text.compare(text_, Qt::CaseInsensitive) == 0) return false;
  text_ = text;
  return true;
}

int StatusBlinker::next(bool commOk, bool connected, int64_t nowMs) {
  if (!commOk) {
    onSince_ = offSince_ = -1;
    return connected ? kConnectedImage : kNoDeviceImage;
  }
  // Both phases at -1 means communication has just begun or resumed, so a fresh image-1 phase
  // starts.
  if (onSince_ == -1 && offSince_ == -1) {
    onSince_ = nowMs;
    return kOnImage;
  }
  if (onSince_ != -1) {
    // Started at 0, a call at 499 still shows image 1, and a call at 500 switches to image 7 until
    // 800.
    if (nowMs - onSince_ < kOnMs) return kOnImage;
    offSince_ = nowMs;
    onSince_ = -1;
    return kOffImage;
  }
  if (nowMs - offSince_ < kOffMs) return kOffImage;
  onSince_ = nowMs;
  offSince_ = -1;
  return kOnImage;
}

}  // namespace quor
