// The library's PostgreSQL store, for several workstations sharing one library. The
// password is never ours to keep: libpq takes it from ~/.pgpass, PGPASSFILE or the
// environment. The store and libpq, which brings TLS, Kerberos and LDAP libraries with
// it, sit in a module of their own (quor-postgres.so), loaded at the first connection.
#pragma once

#include <memory>
#include <string>

#include "library/sql_database.h"

namespace quor {

// Connects with a libpq URI ("postgresql://user@host/db",
// "postgresql://user@/db?host=/socket/dir"). Null with `error` set when the server
// cannot be reached or refuses, or the module cannot be loaded.
std::unique_ptr<SqlDatabase> OpenPostgresDatabase(const std::string& uri, std::string& error);

}  // namespace quor

// The module's one exported symbol: OpenPostgresDatabase, the store owned by the caller.
extern "C" quor::SqlDatabase* QuorOpenPostgresDatabase(const std::string& uri, std::string& error);
