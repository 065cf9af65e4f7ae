/*
 * A frame document backed by a record file: open loads the file, decodes its records into the
 * sample table and remembers the path. A failed load leaves the previous record set, path and flag
 * in place.
 */
#include "app/frame_document.h"

#include "model/record_set.h"
#include "model/sample_table.h"

namespace quor {

namespace {

class RecordFileDocument final : public FrameDocument {
 public:
  bool open(const std::string& path, std::string& reason) override {
    // Load into a scratch buffer so a failed load leaves the shown record set intact.
    auto loaded = std::make_unique<RecordSet>();
    const DeviceType type = LoadRecordFile(path, *loaded);
    // A device type of 0 from LoadRecordFile is treated as a failed load.
    if (type == 0) {
      reason.clear();
      return false;
    }
    set_ = std::move(loaded);
    DecodeRecords(type, *set_, table_);
    path_ = path;
    hasRecordSet_ = true;
    return true;
  }
  const std::string& path() const override { return path_; }
  bool hasRecordSet() const override { return hasRecordSet_; }

 private:
  std::unique_ptr<RecordSet> set_;
  SampleTable table_;
  std::string path_;
  bool hasRecordSet_ = false;
};

}  // namespace

std::unique_ptr<FrameDocument> MakeRecordFileDocument() {
  return std::make_unique<RecordFileDocument>();
}

}  // namespace quor
