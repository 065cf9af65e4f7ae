// CMyListCtrl: the list of parameter texts of the data view and the instrument view,
// with the list helpers (grid, full-row selection, columns, rows). A header click sorts
// the rows by that column: column 0 as integers, the others as texts without regard to
// case; a second click on the same column reverses the order. Tab leaves the list.
#pragma once

#include <QStringList>
#include <QTableWidget>
#include <string>
#include <utility>
#include <vector>

namespace quor {

// Row order after sorting `rows` by `column` with the list comparison; descending is
// the ascending order reversed (the comparison ranks ties "after", so negating it is
// no order at all).
std::vector<int> SortedRowOrder(const std::vector<std::vector<std::string>>& rows, int column,
                                bool ascending);

class CMyListCtrl : public QTableWidget {
  Q_OBJECT

 public:
  explicit CMyListCtrl(QWidget* parent = nullptr);

  // Removes all rows and columns, then adds left-aligned columns of the given names
  // and widths in pixels.
  void setColumns(const std::vector<std::pair<QString, int>>& columns);
  // Appends a row; returns its index, or -1 for no texts.
  int appendRow(const QStringList& texts);
  // Replaces the rows by label and text pairs, in the order the header shows.
  void setRows(const std::vector<std::pair<std::string, std::string>>& rows);
  // The list's font, with rows as high as its lines.
  void setListFont(const QFont& font);
  void sortByColumn(int column, bool ascending);

  QString text(int row, int column) const;
  int sortColumn() const { return sortColumn_; }
  bool sortAscending() const { return ascending_; }
  // Where each shown row was added: shown row i is the rowOrder()[i]-th row appended
  // since the rows or columns were last set.
  const std::vector<int>& rowOrder() const { return rowOrder_; }

 signals:
  // The rows were sorted; rowOrder() tells their new order.
  void rowsSorted();

 private:
  void onHeaderClicked(int column);

  int sortColumn_ = -1;
  bool ascending_ = true;
  std::vector<int> rowOrder_;
};

}  // namespace quor
