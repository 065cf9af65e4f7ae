// The parameter list's header sorting.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "ui/widgets/my_list_ctrl.h"

namespace quor {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(SortedRowOrder, ColumnZeroAsNumbersOthersAsTextsWithoutCase) {
  const Rows rows = {
      {"10", "beta"}, {" 9", "Alpha"}, {"x", "gamma"}, {"-3", "ALPHA"}, {"9", "Beta"}};
  // "x" reads as 0; the tie of " 9" and "9" keeps the list order ascending.
  EXPECT_EQ(SortedRowOrder(rows, 0, true), (std::vector<int>{3, 2, 1, 4, 0}));
  // Descending is the ascending order reversed, ties included.
  EXPECT_EQ(SortedRowOrder(rows, 0, false), (std::vector<int>{0, 4, 1, 2, 3}));
  EXPECT_EQ(SortedRowOrder(rows, 1, true), (std::vector<int>{1, 3, 0, 4, 2}));
  EXPECT_EQ(SortedRowOrder(rows, 1, false), (std::vector<int>{2, 4, 0, 3, 1}));
  // A column a row lacks reads as empty.
  EXPECT_EQ(SortedRowOrder({{"b", "z"}, {"a"}}, 1, true), (std::vector<int>{1, 0}));
}

TEST(CMyListCtrl, HeaderClicksSortAscendingThenDescending) {
  CMyListCtrl list;
  list.resize(300, 200);
  list.setColumns({{"记录的参数", 110}, {"内容", 160}});
  EXPECT_EQ(list.columnWidth(0), 110);
  EXPECT_EQ(list.model()->headerData(1, Qt::Horizontal).toString(), "内容");
  EXPECT_EQ(list.appendRow({}), -1);
  EXPECT_EQ(list.appendRow({"2", "b"}), 0);
  EXPECT_EQ(list.appendRow({"10", "A"}), 1);
  EXPECT_EQ(list.appendRow({"1"}), 2);

  QHeaderView* header = list.horizontalHeader();
  auto clickHeader = [header](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  auto column = [&list](int c) {
    return QStringList{list.text(0, c), list.text(1, c), list.text(2, c)};
  };
  clickHeader(0);  // as numbers
  EXPECT_EQ(column(0), (QStringList{"1", "2", "10"}));
  EXPECT_EQ(column(1), (QStringList{"", "b", "A"}));  // rows move whole
  EXPECT_TRUE(list.sortAscending());
  clickHeader(0);
  EXPECT_EQ(column(0), (QStringList{"10", "2", "1"}));
  EXPECT_FALSE(list.sortAscending());
  clickHeader(1);  // a new column starts ascending, texts without regard to case
  EXPECT_TRUE(list.sortAscending());
  EXPECT_EQ(column(1), (QStringList{"", "A", "b"}));
  EXPECT_EQ(column(0), (QStringList{"1", "10", "2"}));
}

// The list tells where each shown row was added, after every sort and new rows.
TEST(CMyListCtrl, RowOrderFollowsTheSorts) {
  CMyListCtrl list;
  QSignalSpy sorted(&list, &CMyListCtrl::rowsSorted);
  list.setColumns({{"记录的参数", 110}, {"内容", 160}});
  list.setRows({{"b", "2"}, {"c", "1"}, {"a", "3"}});
  EXPECT_EQ(list.rowOrder(), (std::vector<int>{0, 1, 2}));
  list.sortByColumn(1, true);
  EXPECT_EQ(list.rowOrder(), (std::vector<int>{1, 0, 2}));
  list.sortByColumn(0, false);  // column 0 reads these labels as equal numbers
  EXPECT_EQ(list.rowOrder(), (std::vector<int>{2, 0, 1}));
  list.appendRow({"d", "0"});
  EXPECT_EQ(list.rowOrder(), (std::vector<int>{2, 0, 1, 3}));
  EXPECT_EQ(sorted.count(), 2);
  // New rows take the header's order at once.
  list.sortByColumn(1, false);
  list.setRows({{"x", "1"}, {"y", "3"}, {"z", "2"}});
  EXPECT_EQ(list.rowOrder(), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(sorted.count(), 4);
  list.setColumns({{"设置的参数", 160}});
  EXPECT_TRUE(list.rowOrder().empty());
}

TEST(CMyListCtrl, NewRowsKeepTheOrderTheHeaderShows) {
  CMyListCtrl list;
  list.setColumns({{"设置的参数", 160}, {"内容", 200}});
  list.setRows({{"b", "1"}, {"a", "2"}});
  EXPECT_EQ(list.text(0, 0), "b");  // unsorted: as given
  list.sortByColumn(1, false);
  list.setRows({{"x", "1"}, {"y", "3"}, {"z", "2"}});
  EXPECT_EQ(list.rowCount(), 3);
  EXPECT_EQ((QStringList{list.text(0, 1), list.text(1, 1), list.text(2, 1)}),
            (QStringList{"3", "2", "1"}));
  EXPECT_EQ(list.text(0, 0), "y");
  list.setRows({});
  EXPECT_EQ(list.rowCount(), 0);
}

// Tab moves on to the next control instead of walking the cells.
TEST(CMyListCtrl, TabLeavesTheList) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* list = new CMyListCtrl(&window);
  auto* next = new QPushButton(QStringLiteral("下一个"), &window);
  layout->addWidget(list);
  layout->addWidget(next);
  list->setColumns({{"记录的参数", 110}, {"内容", 160}});
  list->setRows({{"编号", "QA0001"}, {"测量名", "仓库1"}});
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  list->setFocus(Qt::TabFocusReason);
  list->setCurrentCell(0, 0);
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(list->currentColumn(), 0);
}

}  // namespace
}  // namespace quor
