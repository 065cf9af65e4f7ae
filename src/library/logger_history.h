// One logger's records across the recordings of the record library, as one table for the
// data view: each recording decoded as a record file is, its records after the last
// time already taken, so that a record two downloads both hold comes once.
#pragma once

#include <string>

#include "library/record_library.h"
#include "model/sample_table.h"

namespace quor {

// The table of the logger with instrument number `number`: the header (parameters) of
// its earliest recording, and the records of its recordings of that device type in time
// order, each with its own time. False with `error` set when the library fails; a table
// without rows when it holds no recording of the logger.
bool LoggerHistory(RecordLibrary& library, const std::string& number, SampleTable& out,
                   std::string& error);

}  // namespace quor
