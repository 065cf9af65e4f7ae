/*
 * Supplies the program's pictures: command, view and application icons are SVGs from compiled-in
 * resources, registered the first time one is loaded, while the ten status images are lamps
 * painted at run time. A command or view index without a picture gets a null icon, and an
 * out-of-range status index gets a transparent pixmap of the usual size.
 */
#include "app/app_icons.h"

#include <QPainter>
#include <QRadialGradient>

#include "app/command_ids.h"

// The pictures are compiled into this static library; register them before first use.
static void RegisterIconResources() { Q_INIT_RESOURCE(icons); }

namespace quor {

namespace {

// Both print commands share one picture; any other unlisted id yields nullptr, which CommandIcon
// turns into a null QIcon.
const char* CommandIconName(int id) {
  switch (id) {
    case cmd::kConnect:
      return "connect";
    case cmd::kDisconnect:
      return "disconnect";
    case cmd::kReadParams:
      return "read_params";
    case cmd::kSetParams:
      return "set_params";
    case cmd::kSetClock:
      return "set_clock";
    case cmd::kReceiveData:
      return "receive_data";
    case cmd::kRefresh:
      return "refresh";
    case cmd::kStopRecording:
      return "stop_recording";
    case cmd::kFileOpen:
      return "open";
    case cmd::kExport:
      return "export";
    case cmd::kCopyChart:
      return "copy_chart";
    case cmd::kFilePrint:
    case cmd::kFilePrintDirect:
      return "print";
    case cmd::kFilePrintPreview:
      return "print_preview";
    case cmd::kLibrary:
      return "library";
    case cmd::kAppAbout:
      return "about";
    default:
      return nullptr;
  }
}

QIcon Svg(const char* name) {
  // A function-local static is initialised once, even across threads, so the resources are
  // registered before the first icon loads and never again.
  static const bool registered = (RegisterIconResources(), true);
  (void)registered;
  return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
}

}  // namespace

QIcon CommandIcon(int id) {
  const char* name = CommandIconName(id);
  return name ? Svg(name) : QIcon();
}

QIcon ViewIcon(int view) {
  static const char* const kNames[] = {"view_instrument", "view_data", "view_help"};
  return view >= 0 && view < 3 ? Svg(kNames[view]) : QIcon();
}

QIcon AppIcon() { return Svg("quor"); }

QPixmap StatusImage(int index, qreal dpr) {
  // Lamp colours of the ten images.
  static const QRgb kLamp[10] = {0x9e9e9e, 0x2ee82e, 0xffd600, 0xff9100, 0xff1744,
                                 0x2979ff, 0x00e5ff, 0x1b7a1b, 0x757575, 0xd500f9};
  // The pixmap holds 16 × dpr physical pixels but paints in 16 × 16 logical units, so the
  // coordinates below need no scaling; at dpr 2 it is 32 × 32 pixels.
  QPixmap pixmap(QSize(16, 16) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  if (index < 0 || index > 9) return pixmap;
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor lamp(kLamp[index]);
  // The ellipse's centre is (8, 8); placing the gradient's centre up and to the left puts the
  // highlight off-centre on the lamp.
  QRadialGradient glow(QPointF(6.5, 6.5), 7);
  glow.setColorAt(0, lamp.lighter(170));
  glow.setColorAt(1, lamp);
  p.setPen(QPen(lamp.darker(180), 1));
  p.setBrush(glow);
  p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
  if (index == 8) {  // no logger: a cross over the dark lamp
    p.setPen(QPen(QColor(0xd50000), 1.6));
    p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
  }
  return pixmap;
}

}  // namespace quor
