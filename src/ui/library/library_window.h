// The record library's window: the entries with their filters, a search box and sortable
// columns, and the commands on the chosen entry (open, export, note, review, remove) and
// on the whole library (verify). It shows and forwards: opening an entry in the data view
// is the program's.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "library/record_library.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableView;

namespace quor {

class LibraryEntryModel;

class LibraryWindow : public QDialog {
  Q_OBJECT
 public:
  // `openEntry` shows entry `id` in the data view, `openHistory` the records of the
  // logger with that instrument number across its recordings.
  LibraryWindow(RecordLibrary& library, std::function<void(int64_t id)> openEntry,
                std::function<void(const std::string& number)> openHistory,
                QWidget* parent = nullptr);

  // Reads the entries the filters select again; the current entry stays current.
  void refresh();
  // The ids of the rows shown, in their order.
  std::vector<int64_t> shownIds() const;
  // The entry of the current row; 0 when none.
  int64_t currentId() const;

 private:
  EntryFilter filter() const;
  // The entry of the current row; null when none.
  const EntryInfo* current() const;
  void openCurrent();
  void openHistory();
  void exportCurrent();
  void noteCurrent();
  void reviewCurrent();
  void removeCurrent();
  void verifyAll();
  void warn(const QString& text, const std::string& reason);

  RecordLibrary& library_;
  std::function<void(int64_t)> openEntry_;
  std::function<void(const std::string&)> openHistory_;
  QLineEdit* logger_ = nullptr;
  QComboBox* type_ = nullptr;
  QCheckBox* dated_ = nullptr;
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  QCheckBox* breached_ = nullptr;
  QComboBox* reviewed_ = nullptr;
  QLineEdit* search_ = nullptr;
  LibraryEntryModel* entries_ = nullptr;
  QTableView* table_ = nullptr;
};

}  // namespace quor
