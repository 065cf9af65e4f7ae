/*
 * Implements the sortable parameter list. Rows are appended or replaced as texts. A sort reads
 * every cell back as text, gets a stable order from SortedRowOrder, then moves the existing items
 * into that order. rowOrder_ holds the append index of each shown row, so it is cleared whenever
 * the rows are cleared and permuted with every sort. The last sort column and direction are kept
 * so that setRows can reapply them and a repeated header click can reverse them.
 */
#include "ui/widgets/my_list_ctrl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>
#include <numeric>

#include "model/text_helpers.h"

namespace quor {

std::vector<int> SortedRowOrder(const std::vector<std::vector<std::string>>& rows, int column,
                                bool ascending) {
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  // A missing cell (a short row or a negative column) compares as empty text, so ragged rows still
  // sort.
  auto cell = [&rows, column](int row) -> const std::string& {
    static const std::string kEmpty;
    const auto& texts = rows[static_cast<size_t>(row)];
    return column >= 0 && static_cast<size_t>(column) < texts.size()
               ? texts[static_cast<size_t>(column)]
               : kEmpty;
  };
  // The stable sort keeps equal keys in their input order: for the text column values b, a, b the
  // order is 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return CompareListTexts(column, cell(a), cell(b)) < 0; });
  // Descending reverses the whole ascending result, so equal rows come out reversed too: 1, 0, 2
  // becomes 2, 0, 1.
  if (!ascending) std::reverse(order.begin(), order.end());
  return order;
}

CMyListCtrl::CMyListCtrl(QWidget* parent) : QTableWidget(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);  // Tab leaves the list; the arrow keys move inside it
  setShowGrid(true);
  setWordWrap(false);
  verticalHeader()->hide();
  horizontalHeader()->setSortIndicatorShown(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setStretchLastSection(false);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CMyListCtrl::onHeaderClicked);
}

void CMyListCtrl::setColumns(const std::vector<std::pair<QString, int>>& columns) {
  setRowCount(0);
  rowOrder_.clear();
  setColumnCount(static_cast<int>(columns.size()));
  QStringList names;
  for (const auto& column : columns) names << column.first;
  setHorizontalHeaderLabels(names);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) setColumnWidth(i, columns[i].second);
  // A new set of columns starts unsorted, so the sort indicator stays hidden until a header click.
  sortColumn_ = -1;
  horizontalHeader()->setSortIndicatorShown(false);
}

int CMyListCtrl::appendRow(const QStringList& texts) {
  // An empty list adds no row and leaves rowOrder_ unchanged.
  if (texts.isEmpty()) return -1;
  const int row = rowCount();
  insertRow(row);
  // Texts past the column count are dropped, and missing texts leave cells without items, which
  // text() reads as empty.
  for (int i = 0; i < texts.size() && i < columnCount(); ++i)
    setItem(row, i, new QTableWidgetItem(texts[i]));
  // The new row's append index equals the count before it, because appended rows always land at
  // the end.
  rowOrder_.push_back(static_cast<int>(rowOrder_.size()));
  return row;
}

void CMyListCtrl::setRows(const std::vector<std::pair<std::string, std::string>>& rows) {
  setRowCount(0);
  rowOrder_.clear();
  for (const auto& [label, text] : rows)
    appendRow({QString::fromStdString(label), QString::fromStdString(text)});
  // Rows keep the order the header shows.
  if (sortColumn_ >= 0) sortByColumn(sortColumn_, ascending_);
}

void CMyListCtrl::setListFont(const QFont& font) {
  setFont(font);
  verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
}

QString CMyListCtrl::text(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->text() : QString();
}

void CMyListCtrl::sortByColumn(int column, bool ascending) {
  // An out-of-range column, including -1 for no sort, changes nothing and emits no signal.
  if (column < 0 || column >= columnCount()) return;
  std::vector<std::vector<std::string>> texts(static_cast<size_t>(rowCount()));
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      texts[static_cast<size_t>(r)].push_back(text(r, c).toStdString());
  const std::vector<int> order = SortedRowOrder(texts, column, ascending);

  std::vector<std::vector<QTableWidgetItem*>> items(order.size());
  // All items are taken out before any is placed, so placing one cannot overwrite a cell whose
  // item has not moved yet.
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c) items[static_cast<size_t>(r)].push_back(takeItem(r, c));
  for (size_t r = 0; r < order.size(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      setItem(static_cast<int>(r), c, items[static_cast<size_t>(order[r])][static_cast<size_t>(c)]);
  std::vector<int> added(order.size());
  // rowOrder_ is permuted by the same order, so each shown row keeps its append index: 0, 1, 2
  // with order 2, 0, 1 becomes 2, 0, 1.
  for (size_t r = 0; r < order.size(); ++r) added[r] = rowOrder_[static_cast<size_t>(order[r])];
  rowOrder_ = std::move(added);

  sortColumn_ = column;
  ascending_ = ascending;
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setSortIndicator(column,
                                       ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  emit rowsSorted();
}

void CMyListCtrl::onHeaderClicked(int column) {
  // A click on the current sort column toggles the direction, and a click on any other column
  // starts ascending.
  sortByColumn(column, column == sortColumn_ ? !ascending_ : true);
}

}  // namespace quor
