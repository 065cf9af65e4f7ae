// The record document: the one RecordSet, its decoded SampleTable, the current record
// file path and HasRecordSet. Opens and saves record files and tells its listeners
// when a new table is in place. OpenRecordFile is how both programs open one.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/device_types.h"
#include "model/file_result.h"
#include "model/record_set.h"
#include "model/sample_table.h"

namespace quor {

class RecordDocument {
 public:
  // Told each time a new table is in place, with that table.
  using TableListener = std::function<void(const std::shared_ptr<const SampleTable>&)>;

  // `path` is the record file path remembered from an earlier run (the save dialog
  // starts there); it may be empty.
  explicit RecordDocument(std::string path = {});
  RecordDocument(const RecordDocument&) = delete;
  RecordDocument& operator=(const RecordDocument&) = delete;

  void addListener(TableListener listener);

  // Loads the record file at `path` and decodes it with the file's device type; the
  // path becomes the current path and HasRecordSet is set. A file shorter than its
  // record count opens with the records it holds and a warning saying how many were
  // read of how many. A failure changes nothing.
  FileResult open(const std::string& path);
  // open on a record file's bytes kept elsewhere (an entry of the record library), shown
  // as the file at `path`.
  FileResult openBytes(std::span<const uint8_t> bytes, const std::string& path);
  // Shows a table made elsewhere (one logger's records across the recordings of the
  // record library) under the name `path`. The record set is emptied: the table is
  // shown, exported and printed, never saved.
  void showTable(std::shared_ptr<const SampleTable> table, const std::string& path);
  // Saves a downloaded record set to `path` for the attached logger's `type`; on
  // success it becomes the document's record set, decoded with `type`, and `path`
  // the current path. A failure changes nothing.
  FileResult saveDownload(const std::string& path, RecordSet downloaded, DeviceType type);

  const RecordSet& recordSet() const { return set_; }
  // The current table, never null (an empty table of type 0 before the first record
  // set). A table handed out is never changed: a new record set makes a new table.
  const std::shared_ptr<const SampleTable>& table() const { return table_; }
  const std::string& path() const { return path_; }
  bool hasRecordSet() const { return hasRecordSet_; }

 private:
  FileResult publish(RecordSet set, DeviceType type, const std::string& path);
  void publishTable(std::shared_ptr<const SampleTable> table, const std::string& path);

  RecordSet set_;
  std::shared_ptr<const SampleTable> table_;
  std::string path_;
  bool hasRecordSet_ = false;
  std::vector<TableListener> listeners_;
};

// What opening a record file tells the user.
struct OpenOutcome {
  bool opened = false;
  // A failure: "文件:<path>\n不能打开!"; a file that opened: what the user should know
  // of it (a file shorter than its record count), or empty.
  std::string message;
  std::string reason;  // the operating system's reason of a failure; empty when none
};

// OpenRecordFile for the desktop program and quorctl alike: opens the file at `path` in
// `document`, whose listeners show the new table, and says what the user is to be told
// once it is shown.
OpenOutcome OpenRecordFile(RecordDocument& document, const std::string& path);

}  // namespace quor
