// The data view's legend: which rows a device type shows, and their painting beside
// the channel check boxes.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "model/device_types.h"

class QCheckBox;
class QPainter;

namespace quor {

struct LegendRow {
  int index = 0;  // 0..7 channel rows (display channel), 8..14 alarm rows
  QString text;
  QColor colour;
  Qt::PenStyle pen = Qt::SolidLine;
  bool channelRow() const { return index < kDisplayChannelCount; }
};

// The rows shown for a device type, in row order. `channelNames` are the value names
// of the display channels ("温度", "湿度", "露点" or "空气密度", ...). Types 7 and 9 show
// the sound level row and its two alarm rows only; an unknown type shows none.
std::vector<LegendRow> LegendRows(DeviceType type, const std::array<std::string, 8>& channelNames);

// Where the rows go: `area` is the legend's rectangle grown by 1 on every side; rows
// start at `firstRowTop` and are `pitch` high (the pitch of the channel check boxes);
// channel rows sit right of their check boxes, `checkWidth` wide.
struct LegendGeometry {
  QRect area;
  int firstRowTop = 0;
  int pitch = 20;
  int checkWidth = 16;
};

// Height of a legend area holding `rows` rows.
inline int LegendHeight(int rows, int pitch) { return rows * pitch + 4; }

// Paints the rows: alternating grey fills, the text in the row colour, and a sample
// line in the row's pen right of the texts.
void PaintLegend(QPainter& painter, const LegendGeometry& geometry,
                 const std::vector<LegendRow>& rows, const QFont& font);

// The legend area with the channel check boxes down its left edge, one beside each
// channel row.
class LegendPanel : public QWidget {
 public:
  static constexpr int kPitch = 18;  // row height and check box pitch

  explicit LegendPanel(QWidget* parent = nullptr);

  // Shows the rows and the first `channelCount` check boxes; the panel's height follows.
  void setRows(std::vector<LegendRow> rows, int channelCount);
  QCheckBox* check(int k) const { return checks_[static_cast<size_t>(k)]; }
  const std::vector<LegendRow>& rows() const { return rows_; }
  LegendGeometry legendGeometry() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<QCheckBox*, 8> checks_{};
  std::vector<LegendRow> rows_;
};

}  // namespace quor
