// The data view's statistics pane "统计": the statistics of every channel of the shown
// records, their excursions and the verdict, with a button that copies them as text.
#pragma once

#include <QWidget>
#include <vector>

#include "browser/record_stats.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace quor {

class StatsPane : public QWidget {
  Q_OBJECT

 public:
  explicit StatsPane(QWidget* parent = nullptr);

  // Shows `stats` in the tables and their verdict.
  void setStats(std::vector<ChannelStats> stats);
  // The statistics, the excursions and the verdict as tab-separated text on the
  // clipboard.
  void copyText() const;

  QTableWidget* statsTable() const { return table_; }
  QTableWidget* excursionTable() const { return excursions_; }
  QLabel* verdict() const { return verdict_; }
  QPushButton* copyButton() const { return copy_; }

 private:
  std::vector<ChannelStats> stats_;
  QTableWidget* table_ = nullptr;
  QTableWidget* excursions_ = nullptr;
  QLabel* verdict_ = nullptr;
  QPushButton* copy_ = nullptr;
};

}  // namespace quor
