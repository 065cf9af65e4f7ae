/*
 * Holds the record table being shown and tells listeners when it changes. open, openBytes and
 * saveDownload each get a RecordSet, return the failing FileResult when loading or saving fails,
 * and otherwise hand the set to publish. publish decodes the set into a new table and passes it to
 * publishTable; showTable passes a given table there with an empty set. After construction,
 * publishTable is where table_, path_ and hasRecordSet_ change and where the listeners are called,
 * in the order they were added.
 */
#include "document/record_document.h"

#include <utility>

#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor {

RecordDocument::RecordDocument(std::string path)
    : table_(std::make_shared<const SampleTable>()), path_(std::move(path)) {}

void RecordDocument::addListener(TableListener listener) {
  listeners_.push_back(std::move(listener));
}

FileResult RecordDocument::open(const std::string& path) {
  RecordSet loaded;
  DeviceType type = 0;
  const FileResult result = LoadRecordFile(path, loaded, type);
  if (!result) return result;
  return publish(std::move(loaded), type, path);
}

FileResult RecordDocument::openBytes(std::span<const uint8_t> bytes, const std::string& path) {
  RecordSet loaded;
  DeviceType type = 0;
  const FileResult result = LoadRecordBytes(bytes, loaded, type);
  if (!result) return result;
  return publish(std::move(loaded), type, path);
}

FileResult RecordDocument::saveDownload(const std::string& path, RecordSet downloaded,
                                        DeviceType type) {
  // The file is saved before publishing, so a failed save leaves the document as it was.
  const FileResult result = SaveRecordFile(path, downloaded, type);
  if (!result) return result;
  return publish(std::move(downloaded), type, path);
}

// Decodes into a new table, so that a table someone still shows is never changed.
FileResult RecordDocument::publish(RecordSet set, DeviceType type, const std::string& path) {
  auto table = std::make_shared<SampleTable>();
  DecodeRecords(type, set, *table);
  FileResult result = FileResult::Success();
  const int claimed = ClaimedRecordCount(set.params(), type);
  // Example: parameters claiming 500 records with 480 decoded still give success, now carrying the
  // warning with the numbers 480 and 500.
  if (table->recordCount() < claimed) {
    result.warning = Format(Tr("RecordDocument", "文件不完整:只读出%d条记录,参数中的记录数为%d条."),
                            table->recordCount(), claimed);
  }
  // The set is moved in only after its parameters have been read for the claimed count.
  set_ = std::move(set);
  publishTable(std::move(table), path);
  return result;
}

void RecordDocument::showTable(std::shared_ptr<const SampleTable> table, const std::string& path) {
  set_ = RecordSet();
  publishTable(std::move(table), path);
}

void RecordDocument::publishTable(std::shared_ptr<const SampleTable> table,
                                  const std::string& path) {
  table_ = std::move(table);
  path_ = path;
  hasRecordSet_ = true;
  // Each listener receives the shared table; one that keeps it keeps that table alive after a
  // later publish.
  for (const TableListener& listener : listeners_) listener(table_);
}

OpenOutcome OpenRecordFile(RecordDocument& document, const std::string& path) {
  const FileResult result = document.open(path);
  if (!result)
    return {false, Format(Tr("RecordDocument", "文件:%s\n不能打开!"), path.c_str()), result.reason};
  // On success the warning becomes the message, which is empty when the file was complete.
  return {true, result.warning, {}};
}

}  // namespace quor
