// The library's PostgreSQL store, for several workstations sharing one library. The
// password is never ours to keep: libpq takes it from ~/.pgpass, PGPASSFILE or the
// environment.
#pragma once

#include <memory>
#include <string>

#include "library/sql_database.h"

namespace quor {

// Connects with a libpq URI ("postgresql://user@host/db",
// "postgresql://user@/db?host=/socket/dir"). Null with `error` set when the server
// cannot be reached or refuses.
std::unique_ptr<SqlDatabase> OpenPostgresDatabase(const std::string& uri, std::string& error);

}  // namespace quor
