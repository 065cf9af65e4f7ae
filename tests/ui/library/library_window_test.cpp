// The record library's window over a SQLite library: its filters, search box and columns.
#include "ui/library/library_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "library/library_location.h"
#include "model/param_block.h"
#include "model/record_set.h"
#include "sim/record_generator.h"
#include "ui/line_edit_check.h"

namespace quor {
namespace {

// Each test gets a fresh temporary directory holding its own SQLite library file. An ASSERT
// failure in SetUp stops the test before its body runs.
class LibraryWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    library_ = OpenLibrary(dir_.filePath("library.sqlite").toStdString(), error);
    ASSERT_TRUE(library_) << error;
  }

  // Generates a record set from the seed and overrides its instrument number. It saves the set to
  // a file named after the seed, reads it back as a recording, adds it to the library and returns
  // the new id. The seeds within a test must differ, or a later file would overwrite an earlier
  // one.
  int64_t Add(DeviceType type, int records, const std::string& number, uint32_t seed) {
    GeneratorOptions options;
    options.type = type;
    options.records = records;
    options.seed = seed;
    RecordSet set = GenerateRecordSet(options);
    ParamBlock params = set.params();
    params.setInstrumentNumber(number);
    set.setParams(params);
    const std::string path = dir_.filePath(QString::number(seed)).toStdString();
    EXPECT_TRUE(SaveRecordFile(path, set, type));
    Recording recording;
    std::string reason;
    EXPECT_TRUE(ReadRecording(path, {}, recording, reason)) << reason;
    return library_->add(recording).id;
  }

  // Finds the child by object name and records a failure when it is missing.
  template <typename T>
  T* Child(LibraryWindow& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  QTemporaryDir dir_;
  std::unique_ptr<RecordLibrary> library_;
};

// a and c share instrument number QA0001, and only b has type 4 and a note containing "冷库". Only c
// is reviewed. Each filter is reset before the next one is tried, so every check isolates one
// filter; the logger and reviewed filters are also combined.
TEST_F(LibraryWindowTest, FiltersAndTheSearchBoxSelectTheEntries) {
  const int64_t a = Add(1, 40, "QA0001", 1);
  const int64_t b = Add(4, 20, "QB0002", 2);
  const int64_t c = Add(1, 30, "QA0001", 3);
  std::string error;
  ASSERT_TRUE(library_->setNote(b, "冷库 door", error));
  ASSERT_TRUE(library_->review(c, "审核", error));
  std::vector<int64_t> opened;
  std::vector<std::string> histories;
  LibraryWindow window(
      *library_, [&opened](int64_t id) { opened.push_back(id); },
      [&histories](const std::string& number) { histories.push_back(number); });
  // Sorting makes the check independent of the table's display order.
  const auto shown = [&window] {
    std::vector<int64_t> ids = window.shownIds();
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  EXPECT_EQ(shown(), (std::vector<int64_t>{a, b, c}));

  Child<QLineEdit>(window, "searchBox")->setText(QStringLiteral("冷库"));
  EXPECT_EQ(shown(), std::vector<int64_t>{b});
  Child<QLineEdit>(window, "searchBox")->clear();
  Child<QLineEdit>(window, "loggerFilter")->setText(QStringLiteral("QA0001"));
  EXPECT_EQ(shown(), (std::vector<int64_t>{a, c}));
  // Index 1 of the reviewed filter keeps only reviewed entries and index 2 only unreviewed ones,
  // so with the QA0001 filter they leave c and a.
  Child<QComboBox>(window, "reviewedFilter")->setCurrentIndex(1);
  EXPECT_EQ(shown(), std::vector<int64_t>{c});
  Child<QComboBox>(window, "reviewedFilter")->setCurrentIndex(2);
  EXPECT_EQ(shown(), std::vector<int64_t>{a});
  Child<QLineEdit>(window, "loggerFilter")->clear();
  Child<QComboBox>(window, "reviewedFilter")->setCurrentIndex(0);
  auto* type = Child<QComboBox>(window, "typeFilter");
  // The type filter is found by item data rather than position.
  type->setCurrentIndex(type->findData(4));
  EXPECT_EQ(shown(), std::vector<int64_t>{b});
}

// The three entries differ in record count (40, 20, 300), instrument number and note, so each
// sorted column yields a different order. many has the largest id, so it comes first by default.
TEST_F(LibraryWindowTest, ColumnsSortAndADoubleClickOpensTheEntry) {
  const int64_t middle = Add(1, 40, "QA0001", 1);
  const int64_t few = Add(4, 20, "QB0002", 2);
  const int64_t many = Add(1, 300, "QC0003", 3);
  std::string error;
  ASSERT_TRUE(library_->setNote(many, "b", error));
  ASSERT_TRUE(library_->setNote(few, "a", error));
  std::vector<int64_t> opened;
  std::vector<std::string> histories;
  LibraryWindow window(
      *library_, [&opened](int64_t id) { opened.push_back(id); },
      [&histories](const std::string& number) { histories.push_back(number); });
  window.show();
  auto* table = Child<QTableView>(window, "entryList");
  const QAbstractItemModel& model = *table->model();
  const auto column = [&model](int column) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
      texts << model.index(row, column).data().toString();
    return texts;
  };
  // Numbers sort as numbers (20 < 40 < 300), texts and times as themselves; the newest
  // entry comes first until a column is chosen.
  EXPECT_EQ(window.shownIds(), (std::vector<int64_t>{many, few, middle}));
  struct Case {
    int column;
    Qt::SortOrder order;
    std::vector<int64_t> ids;
  };
  const Case cases[] = {
      {6, Qt::AscendingOrder, {few, middle, many}},  // record count
      {6, Qt::DescendingOrder, {many, middle, few}},
      {1, Qt::DescendingOrder, {many, few, middle}},  // instrument number
      {9, Qt::AscendingOrder, {middle, few, many}},   // note: none, "a", "b"
      {0, Qt::AscendingOrder, {middle, few, many}},   // id
  };
  for (const Case& c : cases) {
    table->sortByColumn(c.column, c.order);
    EXPECT_EQ(window.shownIds(), c.ids) << c.column << " " << c.order;
  }
  table->sortByColumn(6, Qt::AscendingOrder);
  EXPECT_EQ(column(6), (QStringList{"20", "40", "300"}));

  // The current entry stays current when the order changes and when the list is read again.
  table->setCurrentIndex(model.index(0, 0));
  EXPECT_EQ(window.currentId(), few);
  table->sortByColumn(6, Qt::DescendingOrder);
  EXPECT_EQ(window.currentId(), few);
  window.refresh();
  EXPECT_EQ(window.currentId(), few);
  // refresh keeps the last chosen sort, descending by count.
  EXPECT_EQ(window.shownIds(), (std::vector<int64_t>{many, middle, few}));  // still by count

  // A double click on a row opens its entry.
  const QRect cell = table->visualRect(model.index(1, 1));
  ASSERT_TRUE(cell.isValid());
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(opened, std::vector<int64_t>{middle});
  Child<QPushButton>(window, "historyButton")->click();
  EXPECT_EQ(histories, std::vector<std::string>{"QA0001"});
}

// At the minimum size hint, the logger filter must show its whole placeholder. Each date box's
// line edit must have more room than its date text needs.
TEST_F(LibraryWindowTest, TheFiltersShowTheirTextsWholeAtTheSmallestSize) {
  LibraryWindow window(
      *library_, [](int64_t) {}, [](const std::string&) {});
  window.show();
  window.resize(window.minimumSizeHint());
  QApplication::processEvents();
  auto* logger = Child<QLineEdit>(window, "loggerFilter");
  EXPECT_EQ(test::ShownPlaceholder(*logger), logger->placeholderText());
  // The date boxes show their whole date beside their calendar buttons.
  for (const QDateEdit* edit : window.findChildren<QDateEdit*>()) {
    const auto* line = edit->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // A line edit scrolls a text that leaves no pixel for its cursor.
    EXPECT_GT(test::TextRoom(*line), line->fontMetrics().horizontalAdvance(edit->text()))
        << edit->text().toStdString();
  }
}

}  // namespace
}  // namespace quor
