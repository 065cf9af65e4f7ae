// The library window's entries as a table model: one row per entry the library listed,
// sorted by any column (numbers and times by value) without copying the entries. Cell
// texts are made only for the rows a view shows, so thousands of entries open at once.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "library/recording.h"

namespace quor {

class LibraryEntryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kId, kLogger, kName, kModel, kFirst, kLast, kCount, kBreached, kReviewed, kNote };
  static constexpr int kColumnCount = kNote + 1;

  // `headers` name the columns in order; `yes` marks a breached or reviewed entry.
  LibraryEntryModel(const QStringList& headers, const QString& yes, QObject* parent = nullptr);

  // Shows `entries`, in the order of the last sort.
  void setEntries(std::vector<EntryInfo> entries);
  const EntryInfo& entry(int row) const;
  // The row of entry `id`; -1 when it is not shown.
  int rowOf(int64_t id) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  // Orders the rows by the sort column; equal entries keep the library's order.
  void sortRows();

  QStringList headers_;
  QString yes_;
  std::vector<EntryInfo> entries_;
  std::vector<int> rows_;  // row -> position in entries_
  int sortColumn_ = -1;    // -1: the library's order
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace quor
