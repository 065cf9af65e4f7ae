/*
 * Defines the nine colour sets the application can take and turns a look id into a palette over
 * Fusion, plus a proxy style that paints the toolbar extension arrows itself. LookOf maps an id to
 * its kLooks entry, LookText and LookPalette read that entry, and ApplyLook installs the resulting
 * palette application-wide.
 */
#include "app/visual_style.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include "app/command_ids.h"

namespace quor {

namespace {

// One entry of kLooks: the untranslated menu text that LookText translates, and the colours
// LookPalette assigns to palette roles.
struct Look {
  const char* text;
  QRgb window;  // frame, bars and dialogs
  QRgb base;    // lists and entry fields
  QRgb button;
  QRgb highlight;  // selection and hovered menu entries
  QRgb highlightedText;
  bool dark;  // light texts on dark surfaces
};

// Colours after the looks they are named for: classic grey, the Office XP/2003 and
// Visual Studio looks, and the blue, black, silver and aqua colour sets.
constexpr Look kLooks[] = {
    {"Windows 2000(&2)", 0xd4d0c8, 0xffffff, 0xd4d0c8, 0x0a246a, 0xffffff, false},
    {"Office XP(&X)", 0xf5f4f0, 0xffffff, 0xe8e6df, 0xb6bdd2, 0x000000, false},
    {"Windows XP(&W)", 0xece9d8, 0xffffff, 0xf4f3ee, 0x316ac5, 0xffffff, false},
    {"Office 2003(&3)", 0xc4daf7, 0xffffff, 0xdbe8fa, 0xffc67a, 0x000000, false},
    {"Visual Studio.NET 2005(&5)", 0xeeede5, 0xffffff, 0xf7f6f0, 0xc1d2ee, 0x000000, false},
    {QT_TRANSLATE_NOOP("VisualStyle", "蓝色样式(&B)"), 0xcfddee, 0xffffff, 0xe3edf8, 0xfbd67e,
     0x000000, false},
    {QT_TRANSLATE_NOOP("VisualStyle", "黑色样式(&L)"), 0x3b3b3b, 0x262626, 0x4a4a4a, 0xe7b54c,
     0x000000, true},
    {QT_TRANSLATE_NOOP("VisualStyle", "银色样式(&S)"), 0xdfe2e7, 0xffffff, 0xeceef1, 0xa8b8cf,
     0x000000, false},
    {QT_TRANSLATE_NOOP("VisualStyle", "水绿色样式(&A)"), 0xc6e3e3, 0xffffff, 0xdcf0ef, 0x4aa7a8,
     0xffffff, false},
};

// "»" pointing along the bar (`vertical`: down), as Fusion's pictures do, at 16 and 32
// pixels for ordinary and high-density screens.
QIcon ExtensionIcon(bool vertical, bool rightToLeft) {
  QIcon icon;
  for (const int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Paths are drawn in a 16-unit space; at 32 pixels the scale of 2 also doubles the pen width.
    painter.scale(size / 16.0, size / 16.0);
    if (vertical) {
      // Translating by 16 before rotating 90 degrees keeps the turned picture inside the pixmap: a
      // point (x, y) lands at (16 - y, x), so the chevrons point down.
      painter.translate(16, 0);
      painter.rotate(90);
    } else if (rightToLeft) {
      // Mirrors about the centre, x to 16 - x, so the chevrons point left; a tip at 7.5 lands at
      // 8.5.
      painter.translate(16, 0);
      painter.scale(-1, 1);
    }
    QPainterPath chevrons;
    // Two chevrons, each running from (x, 4.5) to a tip 3 units to the right at height 8, and back
    // to (x, 11.5).
    for (const qreal x : {4.5, 8.5}) {
      chevrons.moveTo(x, 4.5);
      chevrons.lineTo(x + 3, 8);
      chevrons.lineTo(x, 11.5);
    }
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevrons);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

class AppStyle : public QProxyStyle {
 public:
  AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    // Only the two extension arrows are drawn here; every other standard icon comes from Fusion.
    // Without a widget, the application's layout direction decides the mirroring.
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
      return QProxyStyle::standardIcon(icon, option, widget);
    const Qt::LayoutDirection direction =
        widget != nullptr ? widget->layoutDirection() : QGuiApplication::layoutDirection();
    return ExtensionIcon(icon == SP_ToolBarVerticalExtensionButton, direction == Qt::RightToLeft);
  }
};

const Look& LookOf(int look) {
  // An id outside kLookFirst..kLookLast is replaced by 215 before the subtraction, so it reads a
  // table entry instead of one past either end.
  if (look < cmd::kLookFirst || look > cmd::kLookLast) look = 215;
  return kLooks[look - cmd::kLookFirst];
}

}  // namespace

QString LookText(int look) { return QCoreApplication::translate("VisualStyle", LookOf(look).text); }

QPalette LookPalette(int id) {
  const Look& look = LookOf(id);
  const QColor text = look.dark ? QColor(0xf0f0f0) : QColor(Qt::black);
  // The two-colour constructor derives the remaining roles from button and window; the lines below
  // override the roles each look fixes.
  QPalette p(QColor(look.button), QColor(look.window));
  p.setColor(QPalette::Base, look.base);
  // Alternate rows use the window colour lightened by 30 % on dark looks and by 8 % on light ones.
  p.setColor(QPalette::AlternateBase, QColor(look.window).lighter(look.dark ? 130 : 108));
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::ToolTipBase, look.dark ? QColor(0x505050) : QColor(0xffffe1));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::Highlight, look.highlight);
  p.setColor(QPalette::HighlightedText, look.highlightedText);
  p.setColor(QPalette::Link, look.dark ? QColor(0x8ab4f8) : QColor(0x0b57d0));
  p.setColor(QPalette::PlaceholderText, look.dark ? QColor(0xa0a0a0) : QColor(0x707070));
  const QColor disabled = look.dark ? QColor(0x808080) : QColor(0x8c8c8c);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, disabled);
  }
  return p;
}

QStyle* MakeAppStyle() { return new AppStyle; }

void ApplyLook(int look) { QApplication::setPalette(LookPalette(look)); }

}  // namespace quor
