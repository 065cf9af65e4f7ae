// Loads quor-postgres.so at the first connection to a PostgreSQL library.
#include "browser/module_loader.h"
#include "library/postgres_database.h"

namespace quor {

std::unique_ptr<SqlDatabase> OpenPostgresDatabase(const std::string& uri, std::string& error) {
  static std::string loadError;
  static const auto entry = reinterpret_cast<decltype(&QuorOpenPostgresDatabase)>(LoadModuleEntry(
      QUOR_POSTGRES_MODULE, QUOR_POSTGRES_MODULE_BUILT, "QuorOpenPostgresDatabase", loadError));
  if (entry == nullptr) {
    error = loadError;
    return nullptr;
  }
  return std::unique_ptr<SqlDatabase>(entry(uri, error));
}

}  // namespace quor
