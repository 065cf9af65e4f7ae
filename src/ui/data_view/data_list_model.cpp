#include "ui/data_view/data_list_model.h"

#include <QBrush>
#include <QColor>

#include "browser/record_stats.h"
#include "browser/table_texts.h"

namespace quor {

DataListModel::DataListModel(const TableTexts& texts, QObject* parent)
    : QAbstractTableModel(parent), texts_(texts) {}

void DataListModel::reload() {
  beginResetModel();
  limits_ = texts_.limitLines();
  endResetModel();
}

int DataListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : texts_.shownCount();
}

int DataListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(texts_.columns().size());
}

QVariant DataListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole)
    return QString::fromStdString(texts_.cellText(index.row(), index.column()));
  // A value beyond its channel's limit in red.
  if (role == Qt::ForegroundRole && BeyondLimit(texts_, limits_, index.row(), index.column()))
    return QBrush(QColor(kBeyondLimitColour));
  return {};
}

QVariant DataListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(texts_.columns()[section].header);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

}  // namespace quor
