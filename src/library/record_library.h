// The record library: every record file downloaded or opened, kept with its checksum,
// its logger's identity, statistics and records, in a SQLite file or a PostgreSQL
// database (one schema, one behaviour), with an audit trail the program only appends to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/recording.h"
#include "library/sql_database.h"

namespace quor {

// The schema version this program writes; an older library is upgraded, a newer one
// refused.
inline constexpr int kLibrarySchemaVersion = 2;

// Which entries a list shows; an empty or unset field does not filter.
struct EntryFilter {
  std::string instrumentNumber;
  DeviceType deviceType = 0;
  std::optional<int64_t> from, to;  // entries with records in this time range (UTC)
  bool breachedOnly = false;
  std::optional<bool> reviewed;
  std::string text;  // in the number, name, product, path, note or review comment
};

struct AddOutcome {
  enum class Kind { Added, AlreadyPresent, Failed };
  Kind kind = Kind::Failed;
  int64_t id = 0;      // the new or the existing entry
  std::string reason;  // why it failed
};

struct AuditRecord {
  int64_t id = 0;
  int64_t at = 0;  // UTC seconds
  std::string host, user;
  std::string action;  // "add", "note", "review", "remove"
  int64_t entry = 0;
  std::string sha256;
  std::string detail;  // the note or review comment
};

// What the user is told of an add: "已加入记录库,编号%lld.", "记录库中已有此记录文件,编号%lld."
// or "不能加入记录库!" with the reason.
std::string AddOutcomeText(const AddOutcome& outcome);

// An entry whose bytes no longer match the checksum taken when it was added.
struct VerifyMismatch {
  int64_t id = 0;
  std::string expected, actual;
};

// Records of one logger across its recordings; a record two downloads both hold comes
// once.
struct SampleQuery {
  std::string instrumentNumber;
  std::optional<int64_t> from, to;  // UTC seconds, inclusive
};
struct LoggerSample {
  int64_t entry = 0;
  Sample sample;
};

// Who does what, for the audit trail.
struct Actor {
  std::string host, user;
};
// This process's host name and user.
Actor CurrentActor();

class RecordLibrary {
 public:
  // Takes an opened store and brings its schema to the current version (creating it in
  // an empty one, upgrading an older one in one transaction). Null with `error` set when
  // the store is newer, not a library, or unreadable; nothing is written then.
  static std::unique_ptr<RecordLibrary> Open(std::unique_ptr<SqlDatabase> db,
                                             const std::string& location, std::string& error);

  const std::string& location() const { return location_; }
  void setActor(Actor actor) { actor_ = std::move(actor); }

  // Adds a recording in one transaction: the entry, its channels, its samples and the
  // audit record. The same bytes again add nothing (AlreadyPresent), also when another
  // process adds them at the same time.
  AddOutcome add(const Recording& recording);

  bool list(const EntryFilter& filter, std::vector<EntryInfo>& out, std::string& error);
  // False with `error` empty when there is no such entry.
  bool entry(int64_t id, EntryInfo& out, std::string& error);
  bool entryBytes(int64_t id, std::vector<uint8_t>& out, std::string& error);
  bool setNote(int64_t id, const std::string& note, std::string& error);
  bool review(int64_t id, const std::string& comment, std::string& error);
  bool remove(int64_t id, std::string& error);
  // Recomputes every entry's checksum; the mismatches in `out`.
  bool verify(std::vector<VerifyMismatch>& out, std::string& error);
  bool audit(std::vector<AuditRecord>& out, std::string& error);
  // Each record of the query in time order, once per time.
  bool samples(const SampleQuery& query, const std::function<void(const LoggerSample&)>& visit,
               std::string& error);

 private:
  RecordLibrary(std::unique_ptr<SqlDatabase> db, std::string location);
  bool bringSchemaUp(std::string& error);
  bool transaction(const std::function<bool(std::string& error)>& work, std::string& error);
  // Moves the samples table of version 1 into sample_values.
  bool moveVersion1Samples(std::string& error);
  bool appendAudit(const std::string& action, int64_t entry, const std::string& sha256,
                   const std::string& detail, std::string& error);
  // A statement with its bound values.
  struct SqlStatement {
    std::string_view sql;
    std::vector<SqlValue> values;
  };
  // Runs the statements on entry `id` and appends its audit record in one transaction;
  // false, with `error` empty, when there is no such entry.
  bool changeEntry(int64_t id, const std::vector<SqlStatement>& statements,
                   const std::string& action, const std::string& detail, std::string& error);
  bool run(std::string_view sql, const std::vector<SqlValue>& values, std::string& error,
           const RowVisitor& visit = {});

  std::unique_ptr<SqlDatabase> db_;
  std::string location_;
  Actor actor_;
};

}  // namespace quor
