/*
 * Shows per-channel statistics in two read-only tables and a verdict label, and copies them as
 * text. setStats keeps the statistics and turns them into the statistics table, the excursion
 * table and the verdict through the browser's text functions. copyText works from that kept copy,
 * so it copies what setStats last received, or an empty list before any call.
 */
#include "ui/data_view/stats_pane.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "browser/stats_texts.h"

namespace quor {
namespace {

void Fill(QTableWidget* table, const TextTable& texts) {
  // Clearing drops the old items and header labels first, so a shorter table leaves no stale
  // cells. Cells past a row's own count stay empty.
  table->clear();
  table->setColumnCount(static_cast<int>(texts.header.size()));
  table->setRowCount(static_cast<int>(texts.rows.size()));
  QStringList header;
  for (const std::string& text : texts.header) header.append(QString::fromStdString(text));
  table->setHorizontalHeaderLabels(header);
  for (int row = 0; row < table->rowCount(); ++row) {
    const std::vector<std::string>& cells = texts.rows[static_cast<size_t>(row)];
    for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
      table->setItem(row, col,
                     new QTableWidgetItem(QString::fromStdString(cells[static_cast<size_t>(col)])));
    }
  }
  table->resizeColumnsToContents();
}

QTableWidget* MakeTable(const QString& name, QWidget* parent) {
  auto* table = new QTableWidget(parent);
  table->setAccessibleName(name);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->hide();
  table->setWordWrap(false);
  return table;
}

}  // namespace

StatsPane::StatsPane(QWidget* parent) : QWidget(parent) {
  setAccessibleName(tr("统计"));
  auto* title = new QLabel(tr("统计"), this);
  verdict_ = new QLabel(this);
  verdict_->setAccessibleName(tr("结论"));
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  copy_ = new QPushButton(tr("复制"), this);
  copy_->setAccessibleName(tr("复制"));
  connect(copy_, &QPushButton::clicked, this, &StatsPane::copyText);
  table_ = MakeTable(tr("统计表"), this);
  excursions_ = MakeTable(tr("超限记录"), this);

  auto* top = new QHBoxLayout;
  top->addWidget(title);
  top->addWidget(verdict_, 1);
  top->addWidget(copy_);
  auto* tables = new QHBoxLayout;
  // The statistics table gets three fifths of the width and the excursion table two fifths.
  tables->addWidget(table_, 3);
  tables->addWidget(excursions_, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(top);
  layout->addLayout(tables, 1);
}

void StatsPane::setStats(std::vector<ChannelStats> stats) {
  stats_ = std::move(stats);
  Fill(table_, StatsTable(stats_));
  Fill(excursions_, ExcursionTable(stats_));
  const Verdict verdict = JudgeRecordStats(stats_);
  verdict_->setText(QString::fromStdString(VerdictText(verdict)));
  // An empty style sheet brings back the default colour once the verdict is within limits again;
  // otherwise the text turns red.
  verdict_->setStyleSheet(verdict.withinLimits() ? QString() : QStringLiteral("color: #dc0000"));
}

void StatsPane::copyText() const {
  QGuiApplication::clipboard()->setText(QString::fromStdString(StatsClipboardText(stats_)));
}

}  // namespace quor
