#include "ui/instrument/live_panel.h"

#include <QPainter>
#include <QString>
#include <optional>
#include <vector>

#include "ui/instrument/logger_pictures.h"

namespace quor {
namespace {

constexpr int kCellRight = 19;  // right of the "L" and "H" cells
constexpr int kLimitLeft = 18;  // left of the limit cells

struct LimitTexts {
  QString lowLetter;  // "L", or empty for the gas box
  QString low;
  QString high;
  bool lowAlarm = false;
  bool highAlarm = false;
};

struct RowTexts {
  QString value;
  QString unit;     // at the bottom right
  QString unitTop;  // at the top right (row 1: "RH")
  std::optional<LimitTexts> limits;
};

QString FromUtf8(const std::string& utf8) { return QString::fromStdString(utf8); }

LimitTexts Limits(const LiveChannelText& channel) {
  return {QStringLiteral("L"), FromUtf8(channel.low), FromUtf8(channel.high), channel.lowAlarm,
          channel.highAlarm};
}

// The texts of each row of the type, top to bottom.
std::vector<RowTexts> RowTextsOf(const LiveTexts& t, DeviceType type, int rows) {
  std::vector<RowTexts> out;
  if (IsSoundLevelOnly(type)) {
    out.push_back({FromUtf8(t.sound.value), QStringLiteral("dB"), {}, Limits(t.sound)});
  } else {
    out.push_back({FromUtf8(t.temperature.value),
                   QString::fromUtf8(TempUnitText(IsFahrenheit(t.units))),
                   {},
                   Limits(t.temperature)});
  }
  if (rows < 2) return out;
  out.push_back(
      {FromUtf8(t.humidity.value), QStringLiteral("%"), QStringLiteral("RH"), Limits(t.humidity)});
  if (rows < 3) return out;
  const QString pressureUnit =
      QString::fromUtf8(PressureUnit(PressureUnitCode(t.units), type).unit);
  if (HasGasLimit(type)) {
    const bool co2 = !MeasuresFormaldehyde(type);
    out.push_back({FromUtf8(t.gas.value),
                   co2 ? QStringLiteral("PPM") : QStringLiteral("mg/m3"),
                   {},
                   LimitTexts{{},
                              co2 ? QStringLiteral("CO2") : QStringLiteral("HCHO"),
                              FromUtf8(t.gas.high),
                              false,
                              t.gas.highAlarm}});
  } else {
    out.push_back({FromUtf8(t.pressure), pressureUnit, {}, {}});
  }
  if (rows < 6) return out;
  out.push_back({FromUtf8(t.diffPressure), pressureUnit, {}, {}});
  out.push_back({FromUtf8(t.sound.value), QStringLiteral("dB"), {}, {}});
  out.push_back({FromUtf8(t.flow), QString::fromUtf8(FlowUnitText(t.units)), {}, {}});
  return out;
}

QRect ToQRect(const PanelBox& b) {
  return QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
}

// Draws on the surface as the display's geometry counts: outlines one pixel wide
// inside their box, texts placed by their character cell and clipped to their box.
class SurfacePainter {
 public:
  SurfacePainter(QImage& surface, QColor ink) : p_(&surface), ink_(ink) {}

  // The empty display, copied as it is.
  void Background(const QImage& window) {
    p_.setCompositionMode(QPainter::CompositionMode_Source);
    p_.drawImage(0, 0, window);
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }

  // Outline through (left, top) and (right - 1, bottom - 1).
  void Outline(const PanelBox& b) {
    p_.setClipping(false);
    const int w = b.right - b.left;
    const int h = b.bottom - b.top;
    p_.fillRect(b.left, b.top, w, 1, ink_);
    p_.fillRect(b.left, b.bottom - 1, w, 1, ink_);
    p_.fillRect(b.left, b.top, 1, h, ink_);
    p_.fillRect(b.right - 1, b.top, 1, h, ink_);
  }

  void Fill(const PanelBox& b) {
    p_.setClipping(false);
    p_.fillRect(ToQRect(b), ink_);
  }

  // Horizontally left, centred or right in the box; vertically with the top of the
  // cell at the box's top, or (Qt::AlignBottom) the bottom of the cell at its bottom.
  void Text(const PanelFont& f, const PanelBox& b, const QString& text, Qt::Alignment align,
            const QColor& colour) {
    if (text.isEmpty()) return;
    const int width = f.metrics.horizontalAdvance(text);
    int x = b.left;
    if (align & Qt::AlignHCenter)
      x += (b.right - b.left - width) / 2;
    else if (align & Qt::AlignRight)
      x = b.right - width;
    const int baseline = (align & Qt::AlignBottom) ? b.bottom - f.descent : b.top + f.ascent;
    p_.setClipRect(ToQRect(b));
    p_.setFont(f.font);
    p_.setPen(colour);
    p_.drawText(x, baseline, text);
  }
  void Text(const PanelFont& f, const PanelBox& b, const QString& text, Qt::Alignment align) {
    Text(f, b, text, align, ink_);
  }

  // A box of two halves: a letter cell and a limit cell each. An alarmed limit is
  // inverted: its cell filled with the ink and its text in the window colour.
  void LimitBox(const PanelFont& f, const PanelBox& box, const LimitTexts& limits) {
    const int t = box.top;
    const int b = box.bottom;
    const int mid = (t + b) / 2;
    const int r = box.right;
    Outline(box);
    Text(f, {0, t + 2, kCellRight, mid}, limits.lowLetter, Qt::AlignHCenter);
    Outline({0, t, kCellRight, mid});
    LimitCell(f, {kLimitLeft, t, r, mid}, {kLimitLeft, t + 2, r, mid}, {kLimitLeft, t, r, mid},
              limits.low, limits.lowAlarm);
    Text(f, {0, mid + 2, kCellRight, b}, QStringLiteral("H"), Qt::AlignHCenter);
    Outline({0, mid - 1, kCellRight, b});
    LimitCell(f, {kLimitLeft, mid - 1, r, b}, {kLimitLeft, mid + 2, r, b}, {kLimitLeft, mid, r, b},
              limits.high, limits.highAlarm);
  }

 private:
  void LimitCell(const PanelFont& f, const PanelBox& cell, const PanelBox& textBox,
                 const PanelBox& fill, const QString& text, bool alarm) {
    if (alarm) Fill(fill);
    Text(f, textBox, text, Qt::AlignHCenter, alarm ? QColor(kDisplayWindowColour) : ink_);
    Outline(cell);
  }

  QPainter p_;
  QColor ink_;
};

}  // namespace

QColor PanelTextColour(PanelInk ink) {
  if (!ink.connected) return QColor(100, 120, 60);
  return ink.autoRefresh ? QColor(0, 0, 0) : QColor(60, 80, 60);
}

bool LivePanel::Resize(DeviceType type) {
  if (type == type_ && !surface_.isNull()) return false;
  type_ = type;
  layout_ = MakeLivePanelLayout(type);
  window_ = LoggerPicture(type)
                .copy(QRect(kDisplayWindowOrigin, QSize(layout_.width, layout_.height)))
                .convertToFormat(QImage::Format_RGB32);
  if (surface_.height() == layout_.height) return false;
  surface_ = window_;
  return true;
}

void LivePanel::Draw(const LiveTexts& texts, DeviceType type, PanelInk ink,
                     const PanelFonts& fonts) {
  Resize(type);
  const LivePanelLayout& l = layout_;
  const std::vector<RowTexts> rows = RowTextsOf(texts, type, static_cast<int>(l.rows.size()));
  SurfacePainter p(surface_, PanelTextColour(ink));
  p.Background(window_);

  // Header: the clock (marking an external probe), the record count (a ring's count
  // without "Rec:", it may hold the wraps too), the line.
  QString clock = FromUtf8(texts.clock);
  if (HasExternalProbe(type) && texts.externalProbe) clock += QStringLiteral(" EXT");
  const QString count = HasRecordRing(type) ? FromUtf8(texts.recordCount)
                                            : QStringLiteral("Rec:") + FromUtf8(texts.recordCount);
  p.Text(fonts.header, l.header, clock, Qt::AlignLeft);
  p.Text(fonts.header, l.header, count, Qt::AlignRight);
  p.Outline(l.headerLine);

  if (HasSpeedAndWeighting(type)) {  // sampling speed and frequency weighting under the line
    const int top = l.headerLine.top + 3;
    p.Text(fonts.header, {2, top, l.width, l.height},
           (texts.speed & 1) ? QStringLiteral("SLOW") : QStringLiteral("FAST"), Qt::AlignLeft);
    p.Text(fonts.header, {236, top, l.width, l.height},
           (texts.weighting & 1) ? QStringLiteral("C") : QStringLiteral("A"), Qt::AlignLeft);
  }

  const PanelFont& limitFont = l.largeRows ? fonts.limits : fonts.header;
  for (size_t r = 0; r < l.rows.size(); ++r) {
    if (r > 0) p.Outline(l.separators[r - 1]);
    if (l.rows[r].limitBox && rows[r].limits)
      p.LimitBox(limitFont, *l.rows[r].limitBox, *rows[r].limits);
  }

  const PanelFont& valueFont = l.largeRows ? fonts.largeValue : fonts.value;
  for (size_t r = 0; r < l.rows.size(); ++r)
    p.Text(valueFont, l.rows[r].value, rows[r].value, Qt::AlignRight);

  for (size_t r = 0; r < l.rows.size(); ++r) {
    const PanelBox& unit = l.rows[r].unit;
    // The first row's unit ("℃", "℉" or the "dB" of types 7 and 9) is the large one.
    p.Text(r == 0 ? fonts.mainUnit : fonts.unit, unit, rows[r].unit,
           Qt::AlignRight | Qt::AlignBottom);
    const int drop = l.largeRows ? 9 : 0;  // "RH" sits lower beside the large values
    p.Text(fonts.unit, {unit.left, unit.top + drop, unit.right, unit.bottom}, rows[r].unitTop,
           Qt::AlignRight);
  }
}

QPoint LivePanel::SurfaceOrigin(const QRect& area, DeviceType type) {
  const int pictureWidth = LoggerPicture(type).width();
  return {area.left() + (area.width() - pictureWidth) / 2 + kDisplayWindowOrigin.x(),
          area.top() - 1 + kDisplayWindowOrigin.y()};
}

void LivePanel::PaintBackground(QPainter& painter, const QRect& area, DeviceType type) {
  painter.save();
  painter.setBrushOrigin(area.topLeft());
  painter.fillRect(area, QBrush(BackgroundTile()));
  const QImage& picture = LoggerPicture(type);
  painter.drawImage(QPoint(area.left() + (area.width() - picture.width()) / 2, area.top() - 1),
                    picture);
  painter.restore();
}

}  // namespace quor
