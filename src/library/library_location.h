// Where the library is: a SQLite file (the default, in the user's data folder) or a
// PostgreSQL database named by a libpq URI, and opening it.
#pragma once

#include <memory>
#include <string>

#include "library/record_library.h"

namespace quor {

// $XDG_DATA_HOME/Pellam/Quor_CHN/library.sqlite, or ~/.local/share/... without it.
std::string DefaultLibraryPath();

// Whether `location` names a PostgreSQL database ("postgresql://" or "postgres://").
bool IsPostgresLocation(const std::string& location);

// `location` without a password, for keeping in the settings and showing in messages:
// "postgresql://user:secret@host/db" becomes "postgresql://user@host/db", and a
// "password=" parameter is dropped. A file location is returned as it is.
std::string WithoutPassword(const std::string& location);

// Opens the library at `location`: empty for the default file, "sqlite:PATH" or a path
// for a SQLite file, a PostgreSQL URI for a database. Null with `error` set to the
// message for the user ("记录库:...\n不能打开!" and the reason, or why it was refused);
// nothing is written to a library that is refused.
std::unique_ptr<RecordLibrary> OpenLibrary(const std::string& location, std::string& error);

}  // namespace quor
