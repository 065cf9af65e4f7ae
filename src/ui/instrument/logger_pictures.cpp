/*
 * Renders SVG resources into fixed-size transparent images, each held in a function-local static
 * so it is rendered on first use and shared afterwards.
 */
#include "ui/instrument/logger_pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace quor {
namespace {

QImage Render(const QString& resource, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(resource);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace

// Each picture is drawn the first time its kind of logger is shown.
const QImage& LoggerPicture(DeviceType type) {
  // Tall types get the 300 × 300 picture; every other type shares the 300 × 197 one.
  if (HasTallPicture(type)) {
    static const QImage tall = Render(QStringLiteral(":/panel/logger_tall.svg"), 300, 300);
    return tall;
  }
  static const QImage regular = Render(QStringLiteral(":/panel/logger.svg"), 300, 197);
  return regular;
}

const QImage& BackgroundTile() {
  static const QImage tile = Render(QStringLiteral(":/panel/panel_tile.svg"), 30, 38);
  return tile;
}

}  // namespace quor
