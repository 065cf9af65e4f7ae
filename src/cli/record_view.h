// A record file opened as the data view opens it, for the commands that read one.
#pragma once

#include <string>

#include "browser/table_view.h"
#include "model/record_set.h"
#include "model/sample_table.h"

namespace quor::cli {

// The loaded file, its decoded table and the view over it. The view points into the
// table, so the object stays where it was made.
struct RecordView {
  RecordSet set;
  SampleTable table;
  TableView view;

  RecordView() = default;
  RecordView(const RecordView&) = delete;
  RecordView& operator=(const RecordView&) = delete;
};

// Loads and decodes the record file at `path`, shows it and runs `query` at the
// current time. On failure prints "文件:<path>\n不能打开!" on stderr and returns false.
bool OpenRecordView(const std::string& path, const Query& query, RecordView& out);

// False, with `error` set, when `out` names the record file `path` itself, which
// writing the output would destroy.
bool CheckOutputPath(const std::string& path, const std::string& out, std::string& error);

}  // namespace quor::cli
