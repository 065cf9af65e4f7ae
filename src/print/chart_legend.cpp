/*
 * Builds the legend's entries from the chart state, one for each visible series followed by one
 * for each of its enabled limit lines, and lays them out row by row in equal-width cells 1.5 ch
 * apart. The height, text and drawing functions each rebuild the same list, so the height reserved
 * for a state matches what is drawn for it.
 */
#include "print/chart_legend.h"

#include <QPen>
#include <QString>
#include <algorithm>
#include <vector>

#include "chart/plain_text.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor {
namespace {

// Texts of the limit line entries: the series name and the side.
constexpr const char* kLowLimit = TrNoop("ChartLegend", "下限");
constexpr const char* kHighLimit = TrNoop("ChartLegend", "上限");

// An entry cell is kEntryChars × ch / 2 wide: 384 units for ch 32, so a 2000-unit row holds 5
// entries.
constexpr int kEntryChars = 24;  // width of an entry in character heights / 2
// The sample line spans (kSampleChars − 1) ch, leaving one ch before the text.
constexpr int kSampleChars = 3;  // the sample line, in character heights

struct Entry {
  QPen pen;
  QString text;
};

// Style indexes 0..4 select a Qt pen style; any other value draws a solid line.
Qt::PenStyle PenStyleOf(int style) {
  constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                      Qt::DashDotDotLine};
  return style >= 0 && style < 5 ? kStyles[style] : Qt::SolidLine;
}

std::vector<Entry> Entries(const ChartState& state, int ch) {
  std::vector<Entry> entries;
  for (int i = 0; i < state.seriesCount(); ++i) {
    const TrendSeries& s = state.series(i);
    if (!s.visible) continue;
    const QString name = s.unit.isEmpty() ? s.name : s.name + "(" + s.unit + ")";
    // Series lines get a pen ch / 6 wide; limit lines get a thinner one, ch / 8.
    entries.push_back({QPen(QColor(s.colour), ch / 6.0, PenStyleOf(s.penStyle)), name});
    for (int k = 0; k < 2; ++k) {
      const ChartLimitLine& line = s.limits[k];
      if (!line.enabled) continue;
      const QString text = s.name +
                           QString::fromUtf8(Tr("ChartLegend", k == 0 ? kLowLimit : kHighLimit)) +
                           " " + QString::fromStdString(FormatGeneral(line.level));
      entries.push_back({QPen(QColor(line.colour), ch / 8.0, PenStyleOf(line.penStyle)), text});
    }
  }
  return entries;
}

// At least one entry per row, even when the row is narrower than one cell.
int PerRow(int width, int ch) { return std::max(1, width / (kEntryChars * ch / 2)); }

}  // namespace

std::vector<QString> ChartLegendTexts(const ChartState& state) {
  std::vector<QString> texts;
  // The texts do not depend on the cell height, so 1 serves.
  for (const Entry& entry : Entries(state, 1)) texts.push_back(entry.text);
  return texts;
}

int ChartLegendHeight(const ChartState& state, int width, int ch) {
  const int count = static_cast<int>(Entries(state, ch).size());
  const int perRow = PerRow(width, ch);
  // Rows are rounded up, 1.5 ch each: 7 entries at 5 per row with ch 32 give 2 rows, 96 units.
  return (count + perRow - 1) / perRow * ch * 3 / 2;
}

void DrawChartLegend(QPainter& painter, const ChartState& state, const QRect& box, int ch) {
  const std::vector<Entry> entries = Entries(state, ch);
  const int perRow = PerRow(box.width(), ch);
  const int entryWidth = box.width() / perRow;
  painter.save();
  for (size_t i = 0; i < entries.size(); ++i) {
    const int x = box.left() + static_cast<int>(i) % perRow * entryWidth;
    const int y = box.top() + static_cast<int>(i) / perRow * ch * 3 / 2;
    painter.setPen(entries[i].pen);
    painter.drawLine(x, y + ch / 2, x + (kSampleChars - 1) * ch, y + ch / 2);
    painter.setPen(Qt::black);
    DrawPlainText(painter, QRect(x + kSampleChars * ch, y, entryWidth - kSampleChars * ch, ch),
                  Qt::AlignLeft | Qt::AlignVCenter, entries[i].text);
  }
  painter.restore();
}

}  // namespace quor
