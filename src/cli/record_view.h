// A record file opened as the data view opens it, for the commands that read one.
#pragma once

#include <string>

#include "browser/table_texts.h"
#include "document/record_document.h"

namespace quor::cli {

// The opened record file and the texts shown of its table.
struct RecordView {
  RecordDocument document;
  TableTexts view;
};

// Opens the record file at `path`, shows it and runs `query` at the current time. On
// failure prints "文件:<path>\n不能打开!" and the reason on stderr and returns false;
// a warning of the open goes to stderr too.
bool OpenRecordView(const std::string& path, const Query& query, RecordView& out);

// False, with `error` set, when `out` names the record file `path` itself, which
// writing the output would destroy.
bool CheckOutputPath(const std::string& path, const std::string& out, std::string& error);

}  // namespace quor::cli
