/*
 * Presents the table texts to a Qt view as a flat table with no child rows: rows are the shown
 * records, columns are the texts' columns, and every display text is read from the texts on
 * request, so this model holds no copy of them.
 */
#include "ui/data_view/data_list_model.h"

#include "browser/table_texts.h"

namespace quor {

DataListModel::DataListModel(const TableTexts& texts, QObject* parent)
    : QAbstractTableModel(parent), texts_(texts) {}

void DataListModel::reload() {
  // An empty reset is enough: views drop every index and read counts, headers and cells from the
  // texts again.
  beginResetModel();
  endResetModel();
}

int DataListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : texts_.shownCount();
}

int DataListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(texts_.columns().size());
}

QVariant DataListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return QString::fromStdString(texts_.cellText(index.row(), index.column()));
}

QVariant DataListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(texts_.columns()[section].header);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

}  // namespace quor
