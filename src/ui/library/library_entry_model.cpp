/*
 * Keeps the listed entries in library order in entries_, plus a permutation rows_ that maps each
 * view row to an entry position, so sorting moves only integers. setEntries resets the model and
 * reapplies the last sort; sort reorders rows_ and moves the views' persistent indexes so they
 * keep pointing at the same entries. data formats a cell only when a view asks for its display
 * text, turning times into local date text and flags into the yes_ text or blank.
 */
#include "ui/library/library_entry_model.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>

namespace quor {
namespace {

// Entries without a time show a blank cell; otherwise seconds since the epoch are shown in local
// time.
QString TimeText(const std::optional<int64_t>& seconds) {
  return seconds ? QDateTime::fromSecsSinceEpoch(*seconds).toString(
                       QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                 : QString();
}

// Whether `a` comes before `b` in `column`, ascending.
bool Before(const EntryInfo& a, const EntryInfo& b, int column) {
  switch (column) {
    case LibraryEntryModel::kId:
      return a.id < b.id;
    case LibraryEntryModel::kLogger:
      return a.instrumentNumber < b.instrumentNumber;
    case LibraryEntryModel::kName:
      return a.measurementName < b.measurementName;
    case LibraryEntryModel::kModel:
      return a.model < b.model;
    case LibraryEntryModel::kFirst:
      return a.firstTime < b.firstTime;  // entries without records first
    case LibraryEntryModel::kLast:
      // As with the first time, entries without a last time sort first when ascending.
      return a.lastTime < b.lastTime;
    case LibraryEntryModel::kCount:
      return a.recordCount < b.recordCount;
    case LibraryEntryModel::kBreached:
      // false sorts before true, so unflagged entries come first in ascending order.
      return a.breached < b.breached;
    case LibraryEntryModel::kReviewed:
      return a.reviewed < b.reviewed;
    default:
      // kNote and any other column compare by note text.
      return a.note < b.note;
  }
}

}  // namespace

LibraryEntryModel::LibraryEntryModel(const QStringList& headers, const QString& yes,
                                     QObject* parent)
    : QAbstractTableModel(parent), headers_(headers), yes_(yes) {}

void LibraryEntryModel::setEntries(std::vector<EntryInfo> entries) {
  // A full reset, since both the row count and the row contents change; sortRows must run inside
  // it so views never see unsorted rows.
  beginResetModel();
  entries_ = std::move(entries);
  sortRows();
  endResetModel();
}

const EntryInfo& LibraryEntryModel::entry(int row) const {
  // rows_.at checks the row against the shown rows before mapping it to an entry position.
  return entries_[static_cast<size_t>(rows_.at(static_cast<size_t>(row)))];
}

int LibraryEntryModel::rowOf(int64_t id) const {
  // A linear scan in shown order, so the result is the row under the current sort.
  for (int row = 0; row < rowCount(); ++row) {
    if (entry(row).id == id) return row;
  }
  return -1;
}

int LibraryEntryModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LibraryEntryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant LibraryEntryModel::data(const QModelIndex& index, int role) const {
  // Only display text is provided; other roles, invalid indexes and rows past the end get an empty
  // QVariant.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  const EntryInfo& e = entry(index.row());
  switch (index.column()) {
    case kId:
      // Wrapped as qlonglong so the QVariant keeps the full 64-bit id.
      return QVariant::fromValue<qlonglong>(e.id);
    case kLogger:
      return QString::fromStdString(e.instrumentNumber);
    case kName:
      return QString::fromStdString(e.measurementName);
    case kModel:
      return QString::fromStdString(e.model);
    case kFirst:
      return TimeText(e.firstTime);
    case kLast:
      return TimeText(e.lastTime);
    case kCount:
      return e.recordCount;
    case kBreached:
      return e.breached ? yes_ : QString();
    case kReviewed:
      return e.reviewed ? yes_ : QString();
    case kNote:
      return QString::fromStdString(e.note);
    default:
      return {};
  }
}

QVariant LibraryEntryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < headers_.size()) {
    return headers_[section];
  }
  // Sections without a header text, and vertical headers, fall back to the base class.
  return QAbstractTableModel::headerData(section, orientation, role);
}

void LibraryEntryModel::sort(int column, Qt::SortOrder order) {
  // Columns outside the table leave the order and the stored sort unchanged.
  if (column < 0 || column >= kColumnCount) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Each persistent index is matched to the entry under it before the reorder; afterwards the
  // inverse of rows_ gives that entry's new row. Example: rows_ goes from [2, 0, 1] to [0, 1, 2];
  // an index on row 0 stood on position 2, rowOfPosition[2] is 2, so it moves to row 2.
  const QModelIndexList before = persistentIndexList();
  std::vector<int> positions;  // the entries the persistent indexes stand on
  for (const QModelIndex& index : before)
    positions.push_back(rows_[static_cast<size_t>(index.row())]);
  sortColumn_ = column;
  sortOrder_ = order;
  sortRows();
  std::vector<int> rowOfPosition(rows_.size());
  for (size_t row = 0; row < rows_.size(); ++row)
    rowOfPosition[static_cast<size_t>(rows_[row])] = static_cast<int>(row);
  QModelIndexList after;
  for (int i = 0; i < before.size(); ++i) {
    after << index(rowOfPosition[static_cast<size_t>(positions[static_cast<size_t>(i)])],
                   before[i].column());
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void LibraryEntryModel::sortRows() {
  rows_.resize(entries_.size());
  // Starts from the identity, so with no sort column (-1) the rows stay in library order.
  std::iota(rows_.begin(), rows_.end(), 0);
  if (sortColumn_ < 0) return;
  const auto ascending = [this](int a, int b) {
    return Before(entries_[static_cast<size_t>(a)], entries_[static_cast<size_t>(b)], sortColumn_);
  };
  // Equal entries keep the library's order either way.
  if (sortOrder_ == Qt::AscendingOrder) {
    std::stable_sort(rows_.begin(), rows_.end(), ascending);
  } else {
    // Swapping the arguments instead of reversing an ascending result keeps stable_sort's tie
    // order, so equal entries stay in library order in descending sorts too.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&ascending](int a, int b) { return ascending(b, a); });
  }
}

}  // namespace quor
