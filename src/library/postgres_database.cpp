#include "library/postgres_database.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "library/sample_storage.h"

namespace quor {
namespace {

// Rows a cursor hands over at a time.
constexpr int kFetchRows = 20000;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Results come as text: numbers in the C locale's form, bytes as "\x" and hex digits.
class PostgresRow : public SqlRow {
 public:
  PostgresRow(const PGresult* result, int row) : result_(result), row_(row) {}
  bool isNull(int column) const override { return PQgetisnull(result_, row_, column) != 0; }
  int64_t integer(int column) const override {
    int64_t value = 0;
    const std::string_view t = view(column);
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
  }
  double real(int column) const override {
    double value = 0;
    const std::string_view t = view(column);
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
  }
  std::string text(int column) const override { return std::string(view(column)); }
  std::vector<uint8_t> blob(int column) const override {
    std::string_view t = view(column);
    std::vector<uint8_t> bytes;
    if (t.substr(0, 2) != "\\x") return bytes;
    t.remove_prefix(2);
    bytes.reserve(t.size() / 2);
    for (size_t i = 0; i + 1 < t.size(); i += 2)
      bytes.push_back(static_cast<uint8_t>(HexDigit(t[i]) << 4 | HexDigit(t[i + 1])));
    return bytes;
  }

 private:
  std::string_view view(int column) const {
    return {PQgetvalue(result_, row_, column),
            static_cast<size_t>(PQgetlength(result_, row_, column))};
  }
  const PGresult* result_;
  int row_;
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

std::string NumberText(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return {buffer, end};
}

// Appends a number in the text COPY form: the shortest text that reads back the same.
void AppendNumber(std::string& out, double value) {
  char buffer[32];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void AppendInt(std::string& out, int64_t value) {
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

class PostgresDatabase : public SqlDatabase {
 public:
  explicit PostgresDatabase(PGconn* connection) : connection_(connection) {}
  ~PostgresDatabase() override { PQfinish(connection_); }

  Dialect dialect() const override { return Dialect::Postgres; }

  bool run(std::string_view sql, std::span<const SqlValue> values, const RowVisitor& visit,
           std::string& error) override {
    Result result = execute(sql, values);
    if (!succeeded(result.get(), error)) return false;
    visitRows(result.get(), visit);
    return true;
  }

  bool stream(std::string_view sql, std::span<const SqlValue> values, const RowVisitor& visit,
              std::string& error) override {
    // A cursor lives in a transaction: its own, unless one is open.
    const bool own = PQtransactionStatus(connection_) == PQTRANS_IDLE;
    if (own && !run("BEGIN", {}, {}, error)) return false;
    const bool done = [&] {
      if (!run("DECLARE quor_rows NO SCROLL CURSOR FOR " + std::string(sql), values, {}, error))
        return false;
      for (;;) {
        Result batch = execute("FETCH " + std::to_string(kFetchRows) + " FROM quor_rows", {});
        if (!succeeded(batch.get(), error)) return false;
        if (!visitRows(batch.get(), visit) || PQntuples(batch.get()) < kFetchRows) break;
      }
      return run("CLOSE quor_rows", {}, {}, error);
    }();
    if (!own) return done;
    if (done) return run("COMMIT", {}, {}, error);
    std::string ignored;
    run("ROLLBACK", {}, {}, ignored);
    return false;
  }

  bool insertSamples(int64_t entry, const std::vector<Sample>& samples,
                     std::string& error) override {
    Result started(PQexec(connection_,
                          "COPY sample_values (entry_id, record_index, temperature, humidity,"
                          " derived, pressure, diff_pressure, sound, flow, gas, valid) FROM STDIN"),
                   &PQclear);
    if (PQresultStatus(started.get()) != PGRES_COPY_IN) return succeeded(started.get(), error);
    std::string data;
    data.reserve(samples.size() * 48);
    for (const Sample& s : samples) {
      AppendInt(data, entry);
      data += '\t';
      AppendInt(data, s.index);
      for (size_t c = 0; c < s.values.size(); ++c) {
        data += '\t';
        if (s.values[c]) {
          AppendNumber(data, StoredNumber(*s.values[c], static_cast<int>(c)));
        } else {
          data += "\\N";
        }
      }
      data += s.valid ? "\t1\n" : "\t0\n";
    }
    if (PQputCopyData(connection_, data.data(), static_cast<int>(data.size())) != 1 ||
        PQputCopyEnd(connection_, nullptr) != 1) {
      error = PQerrorMessage(connection_);
      return false;
    }
    return copyEnded(error);
  }

 private:
  // The outcome of the COPY that just ended.
  bool copyEnded(std::string& error) {
    Result ended(PQgetResult(connection_), &PQclear);
    const bool ok = succeeded(ended.get(), error);
    while (PGresult* more = PQgetResult(connection_)) PQclear(more);
    return ok;
  }

  Result execute(std::string_view sql, std::span<const SqlValue> values) {
    // Every value goes as text but bytes, which go as they are; the server infers types.
    std::vector<std::string> texts(values.size());
    std::vector<const char*> pointers(values.size(), nullptr);
    std::vector<int> lengths(values.size(), 0);
    std::vector<int> formats(values.size(), 0);
    for (size_t i = 0; i < values.size(); ++i) {
      const SqlValue& v = values[i];
      if (const auto* number = std::get_if<int64_t>(&v)) {
        texts[i] = std::to_string(*number);
      } else if (const auto* real = std::get_if<double>(&v)) {
        texts[i] = NumberText(*real);
      } else if (const auto* text = std::get_if<std::string>(&v)) {
        texts[i] = *text;
      } else if (const auto* bytes = std::get_if<std::span<const uint8_t>>(&v)) {
        pointers[i] = reinterpret_cast<const char*>(bytes->data());
        lengths[i] = static_cast<int>(bytes->size());
        formats[i] = 1;
        continue;
      } else {
        continue;  // NULL
      }
      pointers[i] = texts[i].c_str();
      lengths[i] = static_cast<int>(texts[i].size());
    }
    return Result(
        PQexecParams(connection_, std::string(sql).c_str(), static_cast<int>(values.size()),
                     nullptr, pointers.data(), lengths.data(), formats.data(), 0),
        &PQclear);
  }

  bool succeeded(const PGresult* result, std::string& error) {
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return true;
    error = result ? PQresultErrorMessage(result) : PQerrorMessage(connection_);
    while (!error.empty() && error.back() == '\n') error.pop_back();
    return false;
  }

  // False when the visitor stopped.
  static bool visitRows(const PGresult* result, const RowVisitor& visit) {
    if (!visit) return true;
    const int rows = PQntuples(result);
    for (int r = 0; r < rows; ++r) {
      if (!visit(PostgresRow(result, r))) return false;
    }
    return true;
  }

  PGconn* connection_;
};

void IgnoreNotice(void*, const char*) {}

}  // namespace

}  // namespace quor

extern "C" quor::SqlDatabase* QuorOpenPostgresDatabase(const std::string& uri, std::string& error) {
  // A server that does not answer fails the connection after kConnectTimeout seconds;
  // libpq alone would wait for ever (or, for a host that is down, the system's TCP
  // timeout of about two minutes). The URI's own connect_timeout, and PGCONNECT_TIMEOUT
  // where set, come first.
  static const char* const kConnectTimeout = "10";
  const char* const keywords[] = {"connect_timeout", "dbname", nullptr};
  const char* const values[] = {getenv("PGCONNECT_TIMEOUT") != nullptr ? nullptr : kConnectTimeout,
                                uri.c_str(), nullptr};
  PGconn* connection = PQconnectdbParams(keywords, values, /*expand_dbname=*/1);
  if (PQstatus(connection) != CONNECTION_OK) {
    error = PQerrorMessage(connection);
    while (!error.empty() && error.back() == '\n') error.pop_back();
    PQfinish(connection);
    return nullptr;
  }
  // The server's notices ("relation exists, skipping") are not for the user.
  PQsetNoticeProcessor(connection, quor::IgnoreNotice, nullptr);
  // The library's tables are small and stay in the server's memory, where a page read out
  // of order costs about what one in order does. At the default cost (4) the planner sorts
  // the 10 000 entries of the list itself, several times slower than reading them in the
  // order of their index. Should the setting fail, the plans are only slower.
  PQclear(PQexec(connection, "SET random_page_cost = 1.1"));
  return new quor::PostgresDatabase(connection);
}
