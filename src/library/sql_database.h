// The one interface of the library's two stores (SQLite and PostgreSQL): statements with
// bound values, their rows, and the bulk insert of samples. The library's own logic
// (record_library.h) is written once over it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "library/recording.h"

namespace quor {

// A bound value: NULL, an integer, a number, a text or bytes (kept by the caller until the
// statement has run).
using SqlValue =
    std::variant<std::monostate, int64_t, double, std::string, std::span<const uint8_t>>;

// One row of a result, read by column position.
class SqlRow {
 public:
  virtual ~SqlRow() = default;
  virtual bool isNull(int column) const = 0;
  virtual int64_t integer(int column) const = 0;
  virtual double real(int column) const = 0;
  virtual std::string text(int column) const = 0;
  virtual std::vector<uint8_t> blob(int column) const = 0;
};
// Called for each row; false stops the statement.
using RowVisitor = std::function<bool(const SqlRow& row)>;

class SqlDatabase {
 public:
  enum class Dialect { Sqlite, Postgres };

  virtual ~SqlDatabase() = default;
  virtual Dialect dialect() const = 0;
  // Runs one statement with its values bound to $1, $2, ... (each number first used in
  // ascending order), handing each row to `visit`. False with `error` set on failure.
  virtual bool run(std::string_view sql, std::span<const SqlValue> values, const RowVisitor& visit,
                   std::string& error) = 0;
  // run for a query of many rows, read a batch at a time (inside a transaction for
  // PostgreSQL's cursor).
  virtual bool stream(std::string_view sql, std::span<const SqlValue> values,
                      const RowVisitor& visit, std::string& error) = 0;
  // Adds the samples of entry `entry` to the sample_values table, as StoredNumber gives
  // them (inside the caller's transaction). Their times are not stored.
  virtual bool insertSamples(int64_t entry, const std::vector<Sample>& samples,
                             std::string& error) = 0;
};

}  // namespace quor
