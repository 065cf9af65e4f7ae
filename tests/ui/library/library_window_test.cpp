// The record library's window over a SQLite library: its filters, search box and columns.
#include "ui/library/library_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>

#include "library/library_location.h"
#include "model/param_block.h"
#include "model/record_set.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

class LibraryWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    library_ = OpenLibrary(dir_.filePath("library.sqlite").toStdString(), error);
    ASSERT_TRUE(library_) << error;
  }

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

  template <typename T>
  T* Child(LibraryWindow& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  QTemporaryDir dir_;
  std::unique_ptr<RecordLibrary> library_;
};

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
  Child<QComboBox>(window, "reviewedFilter")->setCurrentIndex(1);
  EXPECT_EQ(shown(), std::vector<int64_t>{c});
  Child<QComboBox>(window, "reviewedFilter")->setCurrentIndex(2);
  EXPECT_EQ(shown(), std::vector<int64_t>{a});
  Child<QLineEdit>(window, "loggerFilter")->clear();
  Child<QComboBox>(window, "reviewedFilter")->setCurrentIndex(0);
  auto* type = Child<QComboBox>(window, "typeFilter");
  type->setCurrentIndex(type->findData(4));
  EXPECT_EQ(shown(), std::vector<int64_t>{b});
}

TEST_F(LibraryWindowTest, ColumnsSortAndADoubleClickOpensTheEntry) {
  Add(1, 40, "QA0001", 1);
  const int64_t few = Add(4, 20, "QB0002", 2);
  Add(1, 300, "QC0003", 3);
  std::vector<int64_t> opened;
  std::vector<std::string> histories;
  LibraryWindow window(
      *library_, [&opened](int64_t id) { opened.push_back(id); },
      [&histories](const std::string& number) { histories.push_back(number); });
  auto* table = Child<QTableWidget>(window, "entryList");
  const int count = 6;  // the record count's column: sorted as numbers, 20 < 40 < 300
  table->sortItems(count, Qt::AscendingOrder);
  EXPECT_EQ(table->item(0, count)->text(), "20");
  EXPECT_EQ(table->item(2, count)->text(), "300");
  table->sortItems(count, Qt::DescendingOrder);
  EXPECT_EQ(table->item(0, count)->text(), "300");

  table->sortItems(count, Qt::AscendingOrder);
  table->setCurrentCell(0, 0);
  EXPECT_EQ(window.currentId(), few);
  emit table->cellDoubleClicked(0, 0);
  EXPECT_EQ(opened, std::vector<int64_t>{few});
  Child<QPushButton>(window, "historyButton")->click();
  EXPECT_EQ(histories, std::vector<std::string>{"QB0002"});
}

}  // namespace
}  // namespace quor
