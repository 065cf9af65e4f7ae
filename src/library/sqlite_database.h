// The library's SQLite store: one file, in WAL mode with a busy timeout so that quor and
// quorctl use it at the same time.
#pragma once

#include <memory>
#include <string>

#include "library/sql_database.h"

namespace quor {

// Opens (creating when missing) the SQLite file at `path`. Null with `error` set when it
// cannot be opened; a file that is no database is found out by its first statement.
std::unique_ptr<SqlDatabase> OpenSqliteDatabase(const std::string& path, std::string& error);

}  // namespace quor
