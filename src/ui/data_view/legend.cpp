/*
 * Works out which legend rows a device type shows and paints them, each with its colour, its text
 * and a sample line in its pen. LegendRows picks the rows from the type's channel mask and takes
 * each look from a fixed table by row index. LegendPanel keeps those rows, names and shows its
 * eight check boxes to match, and hands the rows with its geometry to PaintLegend on every paint.
 * Until setRows runs, the panel has no rows to show.
 */
#include "ui/data_view/legend.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace quor {

namespace {

struct RowLook {
  QColor colour;
  Qt::PenStyle pen;
};

// Indexed by LegendRow::index, so every index LegendRows adds must stay below 15: entries 0..7 are
// the channel rows and 8..14 the alarm rows.
const RowLook kRowLooks[15] = {
    {QColor(25, 28, 150), Qt::SolidLine},  {QColor(255, 128, 0), Qt::SolidLine},
    {QColor(0, 0, 255), Qt::SolidLine},    {QColor(0, 128, 0), Qt::SolidLine},
    {QColor(0, 255, 0), Qt::SolidLine},    {QColor(0, 0, 128), Qt::SolidLine},
    {QColor(128, 128, 0), Qt::SolidLine},  {QColor(0, 128, 0), Qt::SolidLine},
    {QColor(128, 120, 20), Qt::DotLine},   {QColor(200, 20, 120), Qt::DotLine},
    {QColor(150, 120, 20), Qt::DashLine},  {QColor(250, 200, 20), Qt::DashDotDotLine},
    {QColor(110, 20, 100), Qt::DashLine},  {QColor(220, 20, 100), Qt::DashDotDotLine},
    {QColor(220, 120, 100), Qt::DashLine},
};

// The fills alternate by the row's position in the list, not by its index.
const QColor kEvenFill(220, 220, 220);
const QColor kOddFill(200, 200, 200);

// The widest alarm text; sample lines start right of it.
const char* const kWidestText = "低噪报警";

}  // namespace

std::vector<LegendRow> LegendRows(DeviceType type, const std::array<std::string, 8>& channelNames) {
  std::vector<LegendRow> rows;
  // With no rows the panel is LegendHeight(0, 18) = 4 pixels high.
  if (!IsKnownDeviceType(type)) return rows;
  const uint8_t mask = GetChannelMask(type);
  const bool soundOnly = IsSoundLevelOnly(type);
  const bool gasRow = HasGasLimit(type);
  auto add = [&rows](int index, QString text) {
    rows.push_back({index, std::move(text), kRowLooks[index].colour, kRowLooks[index].pen});
  };
  auto channel = [&](int index, bool shown) {
    if (shown) add(index, QString::fromStdString(channelNames[index]));
  };
  if (soundOnly) {
    channel(kDispSound, true);
    add(12, QStringLiteral("低噪报警"));
    add(13, QStringLiteral("高噪报警"));
    return rows;
  }
  channel(kDispTemperature, mask & kChTemperature);
  channel(kDispHumidity, mask & kChHumidity);
  // The derived row follows the humidity bit. A temperature and humidity device therefore gets
  // temperature, humidity, derived and the alarm rows 8..11: seven rows, 7 × 18 + 4 = 130 pixels
  // high.
  channel(kDispDerived, mask & kChHumidity);
  channel(kDispPressure, mask & kChPressure);
  channel(kDispDiffPressure, mask & kChDiffPressure);
  channel(kDispSound, mask & kChSound);
  channel(kDispFlow, mask & kChFlow);
  channel(kDispGas, gasRow);
  if (mask & kChTemperature) {
    add(8, QStringLiteral("低温报警"));
    add(9, QStringLiteral("高温报警"));
  }
  if (mask & kChHumidity) {
    add(10, QStringLiteral("低湿报警"));
    add(11, QStringLiteral("高湿报警"));
  }
  if (gasRow)
    add(14, MeasuresFormaldehyde(type) ? QStringLiteral("甲醛报警") : QStringLiteral("CO2报警"));
  return rows;
}

void PaintLegend(QPainter& painter, const LegendGeometry& geometry,
                 const std::vector<LegendRow>& rows, const QFont& font) {
  painter.save();
  painter.setFont(font);
  painter.setBackgroundMode(Qt::TransparentMode);
  const QFontMetrics metrics(font);
  const int left = geometry.area.x() + 4;
  const int right = geometry.area.x() + geometry.area.width() - 4;
  // All sample lines share this start, just past the widest alarm text, so they line up across
  // rows.
  const int lineStart = left + metrics.horizontalAdvance(QString::fromUtf8(kWidestText)) + 4;
  int top = geometry.firstRowTop;
  for (size_t n = 0; n < rows.size(); ++n, top += geometry.pitch) {
    const LegendRow& row = rows[n];
    // Only channel rows are indented past the check box; alarm rows start at the left inset.
    const int textLeft = row.channelRow() ? left + geometry.checkWidth + 2 : left;
    const QRect rowRect(textLeft, top, right - textLeft, geometry.pitch);
    painter.fillRect(rowRect, n % 2 == 0 ? kEvenFill : kOddFill);
    painter.setPen(row.colour);
    painter.drawText(rowRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, row.text);
    // A channel name pushed right by its check box may reach past the common start;
    // the line then starts after the text instead of crossing it.
    const int textEnd = textLeft + metrics.horizontalAdvance(row.text);
    const int x1 = std::max(lineStart, textEnd + 4);
    const int middle = top + geometry.pitch / 2;
    painter.setPen(QPen(row.colour, 1, row.pen));
    // No line is drawn once its start reaches the right end less 2 pixels.
    if (x1 < right - 2) painter.drawLine(x1, middle, right - 2, middle);
  }
  painter.restore();
}

LegendPanel::LegendPanel(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("图例"));
  for (size_t k = 0; k < checks_.size(); ++k) {
    checks_[k] = new QCheckBox(this);
    // Only the first channel's box starts checked. The boxes sit one pitch apart from y = 2,
    // matching firstRowTop, and stay hidden until setRows.
    checks_[k]->setChecked(k == 0);
    checks_[k]->move(
        2, 2 + static_cast<int>(k) * kPitch + (kPitch - checks_[k]->sizeHint().height()) / 2);
    checks_[k]->resize(checks_[k]->sizeHint().width(), checks_[k]->sizeHint().height());
    checks_[k]->hide();
  }
  setFixedHeight(LegendHeight(0, kPitch));
}

void LegendPanel::setRows(std::vector<LegendRow> rows, int channelCount) {
  rows_ = std::move(rows);
  int k = 0;
  for (const LegendRow& row : rows_) {
    // Check box k takes the name of the k-th channel row; alarm rows and channel rows past the
    // eighth are skipped.
    if (!row.channelRow() || k >= static_cast<int>(checks_.size())) continue;
    checks_[static_cast<size_t>(k++)]->setAccessibleName(row.text);
  }
  for (int i = 0; i < static_cast<int>(checks_.size()); ++i)
    checks_[static_cast<size_t>(i)]->setVisible(i < channelCount);
  setFixedHeight(LegendHeight(static_cast<int>(rows_.size()), kPitch));
  update();
}

LegendGeometry LegendPanel::legendGeometry() const {
  // The area grows by 1 on each side, so with PaintLegend's 4-pixel inset the texts start 3 pixels
  // into the panel. The check width is read from the first box.
  return {rect().adjusted(-1, -1, 1, 1), 2, kPitch, checks_[0]->width()};
}

void LegendPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintLegend(painter, legendGeometry(), rows_, font());
}

}  // namespace quor
