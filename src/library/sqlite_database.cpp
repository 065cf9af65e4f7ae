/*
 * Implements SqlDatabase over one SQLite connection. Each distinct SQL text is prepared once, kept
 * in statements_ and reused, so every run resets the statement and clears its bindings afterwards
 * to leave it ready for the next caller. Rows reach visitors through a SqliteRow that reads the
 * statement's current row, so a row is valid only during its visit. stream is plain run.
 * OpenSqliteDatabase sets a busy timeout on the connection, and the destructor finalises every
 * kept statement before closing it.
 */
#include "library/sqlite_database.h"

#include <sqlite3.h>

#include <map>

#include "library/sample_storage.h"

namespace quor {
namespace {

// How long a statement waits for another process's write to end.
constexpr int kBusyTimeoutMs = 30000;

// Holds no data of its own: it reads whatever row the statement was last stepped to, so one
// instance serves every row of a run.
class SqliteRow : public SqlRow {
 public:
  explicit SqliteRow(sqlite3_stmt* statement) : statement_(statement) {}
  bool isNull(int column) const override {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
  }
  int64_t integer(int column) const override { return sqlite3_column_int64(statement_, column); }
  double real(int column) const override { return sqlite3_column_double(statement_, column); }
  std::string text(int column) const override {
    // A NULL column gives a null pointer and so an empty string; the length comes from
    // sqlite3_column_bytes, taken after the text, so zero bytes inside the text are kept.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
  }
  std::vector<uint8_t> blob(int column) const override {
    // A NULL or empty blob gives a null pointer and so an empty vector.
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
    return data ? std::vector<uint8_t>(data, data + sqlite3_column_bytes(statement_, column))
                : std::vector<uint8_t>();
  }

 private:
  sqlite3_stmt* statement_;
};

class SqliteDatabase : public SqlDatabase {
 public:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}
  ~SqliteDatabase() override {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }

  Dialect dialect() const override { return Dialect::Sqlite; }

  bool run(std::string_view sql, std::span<const SqlValue> values, const RowVisitor& visit,
           std::string& error) override {
    sqlite3_stmt* statement = prepared(sql, error);
    if (statement == nullptr) return false;
    // SQLite numbers $N parameters in the order they first appear, so value i bound at index i+1
    // matches only while each number is first used in ascending order, as the interface requires.
    for (size_t i = 0; i < values.size(); ++i) {
      if (!bind(statement, static_cast<int>(i) + 1, values[i])) return fail(statement, error);
    }
    const SqliteRow row(statement);
    for (;;) {
      const int step = sqlite3_step(statement);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) return fail(statement, error);
      // The visitor may be empty for statements whose rows are not wanted; a visitor that returns
      // false stops the run, which still counts as success.
      if (visit && !visit(row)) break;
    }
    // Reset ends the statement so the kept copy can run again; clearing bindings drops the unowned
    // text and blob pointers so a later run cannot read them.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return true;
  }

  bool stream(std::string_view sql, std::span<const SqlValue> values, const RowVisitor& visit,
              std::string& error) override {
    return run(sql, values, visit, error);
  }

  // Binds all eleven parameters afresh for each sample, so no clear is needed between rows. A
  // failing step stops at that sample, and the rows before it stay inserted within the caller's
  // transaction.
  bool insertSamples(int64_t entry, const std::vector<Sample>& samples,
                     std::string& error) override {
    static constexpr char kInsert[] =
        "INSERT INTO sample_values (entry_id, record_index, temperature, humidity, derived,"
        " pressure, diff_pressure, sound, flow, gas, valid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)";
    sqlite3_stmt* statement = prepared(kInsert, error);
    if (statement == nullptr) return false;
    for (const Sample& s : samples) {
      sqlite3_bind_int64(statement, 1, entry);
      sqlite3_bind_int(statement, 2, s.index);
      for (size_t c = 0; c < s.values.size(); ++c) {
        // Channel c goes to parameter c+3, in kSampleColumns' order: temperature (c=0) to 3, gas
        // (c=7) to 10.
        const int at = static_cast<int>(c) + 3;
        if (s.values[c]) {
          // A whole number in a REAL column takes the bytes of an integer in the file.
          sqlite3_bind_double(statement, at, StoredNumber(*s.values[c], static_cast<int>(c)));
        } else {
          sqlite3_bind_null(statement, at);
        }
      }
      sqlite3_bind_int(statement, 11, s.valid ? 1 : 0);
      if (sqlite3_step(statement) != SQLITE_DONE) return fail(statement, error);
      sqlite3_reset(statement);
    }
    return true;
  }

 private:
  // The statement of `sql`, prepared once and kept.
  sqlite3_stmt* prepared(std::string_view sql, std::string& error) {
    // Keyed by the exact SQL text, so two spellings of one query get two kept statements.
    const std::string key(sql);
    if (auto found = statements_.find(key); found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    // SQLITE_PREPARE_PERSISTENT hints that the statement is kept for long. On failure nothing is
    // cached, so the next call prepares it again; finalising a null statement does nothing.
    if (sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()),
                           SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      sqlite3_finalize(statement);
      return nullptr;
    }
    statements_.emplace(key, statement);
    return statement;
  }

  // Maps each SqlValue alternative to its sqlite3_bind call. Text and blobs are bound
  // SQLITE_STATIC, so SQLite keeps the caller's pointer without copying, and the data must outlive
  // the statement's run.
  static bool bind(sqlite3_stmt* statement, int at, const SqlValue& value) {
    struct Binder {
      sqlite3_stmt* statement;
      int at;
      int operator()(std::monostate) const { return sqlite3_bind_null(statement, at); }
      int operator()(int64_t v) const { return sqlite3_bind_int64(statement, at, v); }
      int operator()(double v) const { return sqlite3_bind_double(statement, at, v); }
      int operator()(const std::string& v) const {
        return sqlite3_bind_text64(statement, at, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
      int operator()(std::span<const uint8_t> v) const {
        return sqlite3_bind_blob64(statement, at, v.data(), v.size(), SQLITE_STATIC);
      }
    };
    return std::visit(Binder{statement, at}, value) == SQLITE_OK;
  }

  // Takes the connection's message before resetting and clearing the statement, so the kept copy
  // stays usable; it always returns false, so callers can return it directly.
  bool fail(sqlite3_stmt* statement, std::string& error) {
    error = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return false;
  }

  sqlite3* db_;
  // Owns the prepared statements; the destructor finalises each of them.
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

}  // namespace

std::unique_ptr<SqlDatabase> OpenSqliteDatabase(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  const int opened =
      // One thread at a time uses a connection (its statements are kept unlocked too), so
      // SQLite need not lock each call: a list of 10 000 entries makes 230 000 of them.
      sqlite3_open_v2(path.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (opened != SQLITE_OK) {
    // A handle that failed to open carries a more specific message than the code's text alone;
    // sqlite3_close frees the handle and accepts null.
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
    sqlite3_close(db);
    return nullptr;
  }
  // Statements wait up to kBusyTimeoutMs for another process's lock instead of failing at once
  // with SQLITE_BUSY.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return std::make_unique<SqliteDatabase>(db);
}

}  // namespace quor
