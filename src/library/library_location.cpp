#include "library/library_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "library/library_texts.h"
#include "library/postgres_database.h"
#include "library/sqlite_database.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor {
namespace {

constexpr char kSqlitePrefix[] = "sqlite:";

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string DefaultLibraryPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string folder = data != nullptr && data[0] == '/' ? data
                       : home != nullptr                 ? std::string(home) + "/.local/share"
                                                         : std::string(".local/share");
  return folder + "/Pellam/Quor_CHN/library.sqlite";
}

bool IsPostgresLocation(const std::string& location) {
  return StartsWith(location, "postgresql://") || StartsWith(location, "postgres://");
}

std::string WithoutPassword(const std::string& location) {
  if (!IsPostgresLocation(location)) return location;
  std::string uri = location;
  // The user information ends at the first '@' of the authority (before any '/' or '?').
  const size_t authority = uri.find("://") + 3;
  const size_t authorityEnd = uri.find_first_of("/?", authority);
  const size_t at = uri.rfind('@', authorityEnd == std::string::npos ? uri.size() : authorityEnd);
  if (at != std::string::npos && at >= authority) {
    const size_t colon = uri.find(':', authority);
    if (colon != std::string::npos && colon < at) uri.erase(colon, at - colon);
  }
  // A "password=" parameter of the query part.
  const size_t query = uri.find('?');
  if (query == std::string::npos) return uri;
  std::string kept;
  size_t start = query + 1;
  while (start <= uri.size()) {
    size_t end = uri.find('&', start);
    if (end == std::string::npos) end = uri.size();
    const std::string parameter = uri.substr(start, end - start);
    if (!parameter.empty() && !StartsWith(parameter, "password="))
      kept += (kept.empty() ? "" : "&") + parameter;
    start = end + 1;
  }
  return uri.substr(0, query) + (kept.empty() ? "" : "?" + kept);
}

std::unique_ptr<RecordLibrary> OpenLibrary(const std::string& location, std::string& error) {
  std::string reason;
  std::unique_ptr<SqlDatabase> db;
  const std::string shown = WithoutPassword(location.empty() ? DefaultLibraryPath() : location);
  if (IsPostgresLocation(location)) {
    db = OpenPostgresDatabase(location, reason);
  } else {
    std::string path =
        StartsWith(location, kSqlitePrefix) ? location.substr(sizeof kSqlitePrefix - 1) : location;
    if (path.empty()) {
      path = DefaultLibraryPath();
      std::error_code ignored;  // a folder that cannot be made fails the open, with its reason
      std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    }
    db = OpenSqliteDatabase(path, reason);
  }
  if (!db) {
    error = Format(Tr("LibraryText", library_text::kCannotOpen), shown.c_str()) + "\n" + reason;
    return nullptr;
  }
  return RecordLibrary::Open(std::move(db), shown, error);
}

}  // namespace quor
