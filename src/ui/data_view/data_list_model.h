// The data list's model: one row per shown record, one column per present column of
// the table texts. Cell texts are made when the list asks for them, so a table of tens
// of thousands of records costs nothing until its rows are painted.
#pragma once

#include <QAbstractTableModel>

namespace quor {

class TableTexts;

class DataListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit DataListModel(const TableTexts& texts, QObject* parent = nullptr);

  // Call after the texts were refilled: columns and rows are read again.
  void reload();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const TableTexts& texts_;
};

}  // namespace quor
