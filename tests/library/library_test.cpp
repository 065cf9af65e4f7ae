// The record library against both stores: every case runs on a SQLite file and on a
// PostgreSQL database of a throwaway server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "library/library_location.h"
#include "library/library_texts.h"
#include "library/logger_history.h"
#include "library/pg_server.h"
#include "library/postgres_database.h"
#include "library/record_library.h"
#include "library/sqlite_database.h"
#include "model/param_block.h"
#include "model/record_set.h"
#include "model/text_helpers.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

enum class Store { Sqlite, Postgres };

std::string StoreName(const testing::TestParamInfo<Store>& info) {
  return info.param == Store::Sqlite ? "Sqlite" : "Postgres";
}

struct RecordingPlan {
  DeviceType type = 1;
  int records = 100;
  uint32_t start = 1'600'000'000;
  int interval = 60;
  std::string number = "QA0001";
  std::string name = "仓库1";
  uint32_t seed = 1;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LibraryTest : public testing::TestWithParam<Store> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quor_library_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    if (GetParam() == Store::Sqlite) {
      location_ = dir_ + "/library.sqlite";
    } else {
      test::PgServer& server = test::SharedPgServer();
      // A server that does not start is a failure of the run, with its reason.
      ASSERT_TRUE(server.ok()) << "the PostgreSQL test server did not start: " << server.error();
      static int databases = 0;
      location_ = server.uri("library_" + std::to_string(++databases));
    }
    std::string error;
    library_ = OpenLibrary(location_, error);
    ASSERT_TRUE(library_) << error;
  }
  void TearDown() override {
    library_.reset();
    fs::remove_all(dir_);
  }

  // A record file made up as the plan says, saved in the test folder.
  std::string WriteFile(const RecordingPlan& plan, const std::string& name) {
    GeneratorOptions options;
    options.type = plan.type;
    options.records = plan.records;
    options.startTime = plan.start;
    options.intervalSeconds = plan.interval;
    options.seed = plan.seed;
    RecordSet set = GenerateRecordSet(options);
    ParamBlock params = set.params();
    params.setInstrumentNumber(plan.number);
    params.setMeasurementName(plan.name);
    set.setParams(params);
    const std::string path = dir_ + "/" + name;
    EXPECT_TRUE(SaveRecordFile(path, set, plan.type));
    return path;
  }

  Recording Read(const std::string& path) {
    Recording recording;
    std::string reason;
    EXPECT_TRUE(ReadRecording(path, {}, recording, reason)) << reason;
    return recording;
  }

  int64_t Add(const RecordingPlan& plan, const std::string& name) {
    const AddOutcome outcome = library_->add(Read(WriteFile(plan, name)));
    EXPECT_EQ(outcome.kind, AddOutcome::Kind::Added) << outcome.reason;
    return outcome.id;
  }

  std::vector<int64_t> Ids(const EntryFilter& filter) {
    std::vector<EntryInfo> entries;
    std::string error;
    EXPECT_TRUE(library_->list(filter, entries, error)) << error;
    std::vector<int64_t> ids;
    for (const EntryInfo& e : entries) ids.push_back(e.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // The store itself, as another program would reach it.
  std::unique_ptr<SqlDatabase> Raw() {
    std::string error;
    auto db = GetParam() == Store::Sqlite ? OpenSqliteDatabase(location_, error)
                                          : OpenPostgresDatabase(location_, error);
    EXPECT_TRUE(db) << error;
    return db;
  }
  int64_t Count(const std::string& sql, std::vector<SqlValue> values = {}) {
    int64_t count = -1;
    std::string error;
    EXPECT_TRUE(Raw()->run(
        sql, values,
        [&count](const SqlRow& row) {
          count = row.integer(0);
          return true;
        },
        error))
        << error;
    return count;
  }

  std::string dir_;
  std::string location_;
  std::unique_ptr<RecordLibrary> library_;
};

TEST_P(LibraryTest, AnEntryDescribesItsRecordingAndTheSameBytesAddNothing) {
  RecordingPlan plan;
  plan.records = 500;
  const std::string path = WriteFile(plan, "a.QuorRec");
  const Recording recording = Read(path);
  const AddOutcome added = library_->add(recording);
  ASSERT_EQ(added.kind, AddOutcome::Kind::Added) << added.reason;

  EntryInfo e;
  std::string error;
  ASSERT_TRUE(library_->entry(added.id, e, error)) << error;
  const std::string bytes = ReadAll(path);
  EXPECT_EQ(e.size, static_cast<int64_t>(bytes.size()));
  EXPECT_EQ(e.sha256, recording.info.sha256);
  EXPECT_EQ(e.instrumentNumber, "QA0001");
  EXPECT_EQ(e.measurementName, "仓库1");
  EXPECT_EQ(e.model, "QuorA1");
  EXPECT_EQ(e.recordCount, 500);
  EXPECT_EQ(e.intervalSeconds, 60);
  EXPECT_EQ(e.firstTime, recording.samples.front().time);
  EXPECT_EQ(e.lastTime, e.firstTime.value() + 499 * 60);
  EXPECT_EQ(e.source, EntrySource::Imported);
  EXPECT_EQ(e.sourcePath, path);
  ASSERT_EQ(e.channels.size(), 3u);  // temperature, humidity, dew point
  for (const ChannelSummary& c : e.channels) {
    float low = INFINITY, high = -INFINITY;
    for (const Sample& s : recording.samples) {
      if (const auto& v = s.values[static_cast<size_t>(c.channel)]) {
        low = std::min(low, *v);
        high = std::max(high, *v);
      }
    }
    EXPECT_FLOAT_EQ(static_cast<float>(c.min), low) << c.name;
    EXPECT_FLOAT_EQ(static_cast<float>(c.max), high) << c.name;
  }
  EXPECT_TRUE(e.channels[0].mkt.has_value());
  EXPECT_TRUE(e.channels[0].lowLimit && e.channels[0].highLimit);

  std::vector<uint8_t> stored;
  ASSERT_TRUE(library_->entryBytes(added.id, stored, error)) << error;
  EXPECT_EQ(std::string(stored.begin(), stored.end()), bytes);

  const AddOutcome again = library_->add(Read(path));
  EXPECT_EQ(again.kind, AddOutcome::Kind::AlreadyPresent);
  EXPECT_EQ(again.id, added.id);
  EXPECT_EQ(AddOutcomeText(again), Format(library_text::kAlreadyPresent, (long long)added.id));
  EXPECT_EQ(Ids({}), std::vector<int64_t>{added.id});
  EXPECT_EQ(Count("SELECT count(*) FROM samples"), 500);
}

TEST_P(LibraryTest, QuotesAndWildcardsInTextsAreValuesNotSql) {
  RecordingPlan plan;
  plan.number = "Q'1\"%_";
  plan.name = "O'Brien\"; DROP";
  const int64_t id = Add(plan, "a.QuorRec");
  const std::string note = "it's \"fine\"'); DROP TABLE entries; --";
  std::string error;
  ASSERT_TRUE(library_->setNote(id, note, error)) << error;
  ASSERT_TRUE(library_->review(id, "审核 'ok'", error)) << error;
  EntryInfo e;
  ASSERT_TRUE(library_->entry(id, e, error)) << error;
  EXPECT_EQ(e.instrumentNumber, plan.number);
  EXPECT_EQ(e.measurementName, plan.name);
  EXPECT_EQ(e.note, note);
  EXPECT_EQ(e.reviewComment, "审核 'ok'");

  RecordingPlan plain;
  plain.number = "QB0002";
  plain.seed = 2;
  const int64_t other = Add(plain, "b.QuorRec");
  struct Case {
    std::string text;
    std::vector<int64_t> ids;
  };
  const Case cases[] = {
      {"'", {id}},       {"\"", {id}},       {"%", {id}},         {"\"%_", {id}},
      {"O'BRIEN", {id}}, {"审核", {id}},     {"QB0002", {other}}, {"仓库", {other}},
      {"no such", {}},   {"_", {id, other}},  // the paths of both files hold one
  };
  for (const Case& c : cases) {
    EntryFilter filter;
    filter.text = c.text;
    EXPECT_EQ(Ids(filter), c.ids) << c.text;
  }
  EntryFilter byNumber;
  byNumber.instrumentNumber = plan.number;
  EXPECT_EQ(Ids(byNumber), std::vector<int64_t>{id});
}

TEST_P(LibraryTest, FiltersSelectTheEntries) {
  RecordingPlan a;  // QA0001, type 1, from 2020-09-13, 100 minutes
  RecordingPlan b = a;
  b.start = a.start + 86400 * 30;
  b.seed = 2;
  RecordingPlan c;
  c.type = 4;
  c.number = "QC0003";
  c.start = a.start + 86400 * 60;
  const int64_t ia = Add(a, "a.QuorRec"), ib = Add(b, "b.QuorRec"), ic = Add(c, "c.QuorRec");
  std::string error;
  ASSERT_TRUE(library_->review(ib, "", error)) << error;
  // Make one recording breach its limit, known from its statistics.
  std::vector<int64_t> breached;
  for (int64_t id : {ia, ib, ic}) {
    EntryInfo e;
    ASSERT_TRUE(library_->entry(id, e, error)) << error;
    if (e.breached) breached.push_back(id);
  }

  struct Case {
    const char* what;
    EntryFilter filter;
    std::vector<int64_t> ids;
  };
  const auto make = [](auto set) {
    EntryFilter f;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"none", {}, {ia, ib, ic}},
      {"logger", make([](EntryFilter& f) { f.instrumentNumber = "QA0001"; }), {ia, ib}},
      {"type", make([](EntryFilter& f) { f.deviceType = 4; }), {ic}},
      {"from", make([&](EntryFilter& f) { f.from = b.start; }), {ib, ic}},
      {"to", make([&](EntryFilter& f) { f.to = b.start - 1; }), {ia}},
      {"within b",
       make([&](EntryFilter& f) { f.from = b.start + 60, f.to = b.start + 120; }),
       {ib}},
      {"between recordings",
       make([&](EntryFilter& f) { f.from = a.start + 86400, f.to = a.start + 86400 * 2; }),
       {}},
      {"reviewed", make([](EntryFilter& f) { f.reviewed = true; }), {ib}},
      {"unreviewed", make([](EntryFilter& f) { f.reviewed = false; }), {ia, ic}},
      {"breached", make([](EntryFilter& f) { f.breachedOnly = true; }), breached},
      {"logger and type",
       make([](EntryFilter& f) { f.instrumentNumber = "QA0001", f.deviceType = 4; }),
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(c.filter), c.ids) << c.what;
}

TEST_P(LibraryTest, EveryChangeIsInTheAuditTrailAndRemovalTakesTheRecords) {
  const int64_t id = Add({}, "a.QuorRec");
  EntryInfo e;
  std::string error;
  ASSERT_TRUE(library_->entry(id, e, error));
  library_->setActor({"host-a", "张三"});
  ASSERT_TRUE(library_->setNote(id, "note", error)) << error;
  ASSERT_TRUE(library_->review(id, "审核", error)) << error;
  ASSERT_TRUE(library_->remove(id, error)) << error;
  EXPECT_FALSE(library_->remove(id, error));
  EXPECT_EQ(error, "");  // no such entry, no failure
  EXPECT_FALSE(library_->setNote(id + 1, "x", error));
  EXPECT_FALSE(library_->entry(id, e, error));

  std::vector<AuditRecord> trail;
  ASSERT_TRUE(library_->audit(trail, error)) << error;
  ASSERT_EQ(trail.size(), 4u);
  const char* actions[] = {"add", "note", "review", "remove"};
  for (size_t i = 0; i < trail.size(); ++i) {
    EXPECT_EQ(trail[i].action, actions[i]);
    EXPECT_EQ(trail[i].entry, id);
    EXPECT_EQ(trail[i].sha256, e.sha256);
  }
  EXPECT_EQ(trail[2].user, "张三");
  EXPECT_EQ(trail[2].host, "host-a");
  EXPECT_EQ(trail[2].detail, "审核");
  EXPECT_EQ(Count("SELECT count(*) FROM samples"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM channels"), 0);
}

TEST_P(LibraryTest, VerifyFindsTheEntryWhoseBytesChanged) {
  const int64_t a = Add({}, "a.QuorRec");
  RecordingPlan other;
  other.seed = 7;
  const int64_t b = Add(other, "b.QuorRec");
  std::vector<VerifyMismatch> found;
  std::string error;
  ASSERT_TRUE(library_->verify(found, error)) << error;
  EXPECT_TRUE(found.empty());

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(library_->entryBytes(b, bytes, error));
  bytes[200] ^= 1;
  ASSERT_TRUE(Raw()->run("UPDATE entries SET content = $1 WHERE id = $2",
                         std::vector<SqlValue>{std::span<const uint8_t>(bytes), b}, {}, error))
      << error;
  ASSERT_TRUE(library_->verify(found, error)) << error;
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].id, b);
  EXPECT_NE(found[0].expected, found[0].actual);
  (void)a;
}

TEST_P(LibraryTest, SamplesOfOneLoggerComeOnceInTimeOrder) {
  // Two downloads of one recording, the later with 50 records more; a recording of the
  // same logger later on; another logger's at the same time.
  RecordingPlan first;
  first.records = 100;
  RecordingPlan longer = first;
  longer.records = 150;
  RecordingPlan later = first;
  later.start = first.start + 86400;
  later.seed = 3;
  RecordingPlan elsewhere = first;
  elsewhere.number = "QZ0009";
  elsewhere.seed = 4;
  const int64_t idFirst = Add(first, "a.QuorRec");
  const int64_t idLonger = Add(longer, "b.QuorRec");
  const int64_t idLater = Add(later, "c.QuorRec");
  Add(elsewhere, "d.QuorRec");

  std::vector<LoggerSample> got;
  std::string error;
  SampleQuery query;
  query.instrumentNumber = "QA0001";
  ASSERT_TRUE(library_->samples(
      query, [&got](const LoggerSample& s) { got.push_back(s); }, error))
      << error;
  ASSERT_EQ(got.size(), 250u);
  for (size_t i = 1; i < got.size(); ++i) ASSERT_LT(got[i - 1].sample.time, got[i].sample.time);
  EXPECT_EQ(got[0].entry, idFirst);
  EXPECT_EQ(got[100].entry, idLonger);
  EXPECT_EQ(got[100].sample.index, 100);
  EXPECT_EQ(got[150].entry, idLater);
  // The values are those of the file.
  const Recording later_ = Read(dir_ + "/c.QuorRec");
  EXPECT_EQ(got[150].sample.values, later_.samples[0].values);
  EXPECT_EQ(got[150].sample.valid, later_.samples[0].valid);

  got.clear();
  query.from = first.start + 120 * 60;
  query.to = later.start + 9 * 60;
  ASSERT_TRUE(library_->samples(
      query, [&got](const LoggerSample& s) { got.push_back(s); }, error));
  ASSERT_EQ(got.size(), 30u + 10u);
  EXPECT_EQ(got.front().sample.time, *query.from);
  EXPECT_EQ(got.back().sample.time, *query.to);
}

TEST_P(LibraryTest, ALoggersHistoryIsOneTableOfItsRecordsInTimeOrder) {
  RecordingPlan first;
  first.records = 100;
  RecordingPlan longer = first;
  longer.records = 150;
  RecordingPlan later = first;
  later.start = first.start + 86400;
  later.records = 40;
  later.seed = 3;
  RecordingPlan elsewhere = first;
  elsewhere.number = "QZ0009";
  Add(first, "a.QuorRec");
  Add(longer, "b.QuorRec");
  Add(later, "c.QuorRec");
  Add(elsewhere, "d.QuorRec");
  SampleTable table;
  std::string error;
  ASSERT_TRUE(LoggerHistory(*library_, "QA0001", table, error)) << error;
  ASSERT_EQ(table.recordCount(), 190);
  EXPECT_TRUE(table.ownTimes);
  EXPECT_EQ(table.deviceType, 1);
  for (int i = 1; i < 190; ++i) ASSERT_LT(table.recordTime(i - 1), table.recordTime(i));
  EXPECT_EQ(table.recordTime(0), static_cast<int32_t>(first.start));
  EXPECT_EQ(table.recordTime(150), static_cast<int32_t>(later.start));
  EXPECT_TRUE(LoggerHistory(*library_, "nobody", table, error));
  EXPECT_EQ(table.recordCount(), 0);
}

TEST_P(LibraryTest, ANewerLibraryIsRefusedAndLeftAlone) {
  Add({}, "a.QuorRec");
  library_.reset();
  std::string error;
  ASSERT_TRUE(
      Raw()->run("UPDATE meta SET value = '99' WHERE key = 'schema_version'", {}, {}, error))
      << error;
  const std::string before = GetParam() == Store::Sqlite ? ReadAll(location_) : "";
  EXPECT_FALSE(OpenLibrary(location_, error));
  EXPECT_EQ(error, Format(library_text::kNewerSchema, 99, kLibrarySchemaVersion));
  EXPECT_EQ(Count("SELECT count(*) FROM entries"), 1);
  if (GetParam() == Store::Sqlite) {
    EXPECT_EQ(ReadAll(location_), before);
  }
}

TEST_P(LibraryTest, AnotherDatabaseIsNotTakenForALibrary) {
  library_.reset();
  std::string error;
  auto raw = Raw();
  ASSERT_TRUE(raw->run("DROP TABLE meta", {}, {}, error)) << error;
  EXPECT_FALSE(OpenLibrary(location_, error));
  EXPECT_NE(error.find("不是记录库"), std::string::npos) << error;
  int64_t tables = -1;
  ASSERT_TRUE(raw->run(
      "SELECT count(*) FROM entries", {},
      [&tables](const SqlRow& row) {
        tables = row.integer(0);
        return true;
      },
      error));
  EXPECT_EQ(tables, 0);
}

// Two processes add the same files at the same moment: each file is one entry.
TEST_P(LibraryTest, TwoProcessesAddingTheSameFileLeaveOneEntry) {
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i) {
    RecordingPlan plan;
    plan.seed = static_cast<uint32_t>(10 + i);
    plan.records = 2000;
    paths.push_back(WriteFile(plan, "f" + std::to_string(i) + ".QuorRec"));
  }
  library_.reset();
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int child = 0; child < 2; ++child) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(go[1]);
      char byte;
      if (read(go[0], &byte, 1) != 1) _exit(3);  // both start together
      std::string error;
      auto library = OpenLibrary(location_, error);
      if (!library) _exit(2);
      for (const std::string& path : paths) {
        Recording recording;
        if (!ReadRecording(path, {}, recording, error) ||
            library->add(recording).kind == AddOutcome::Kind::Failed) {
          _exit(1);
        }
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  close(go[0]);
  ASSERT_EQ(write(go[1], "xx", 2), 2);
  close(go[1]);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(Count("SELECT count(*) FROM entries"), 6);
  EXPECT_EQ(Count("SELECT count(*) FROM samples"), 6 * 2000);
  EXPECT_EQ(Count("SELECT count(*) FROM audit WHERE action = 'add'"), 6);
}

// A process killed while it adds leaves whole entries only: each with all its records,
// its channels and its audit record.
TEST_P(LibraryTest, AProcessKilledWhileAddingLeavesNoHalfEntry) {
  std::vector<std::string> paths;
  for (int i = 0; i < 4; ++i) {
    RecordingPlan plan;
    plan.type = 4;
    plan.records = 32512;
    plan.seed = static_cast<uint32_t>(20 + i);
    paths.push_back(WriteFile(plan, "k" + std::to_string(i) + ".QuorRec"));
  }
  library_.reset();
  for (int delayMs : {5, 40, 90, 150, 250}) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::string error;
      auto library = OpenLibrary(location_, error);
      for (int round = 0; library && round < 100; ++round) {
        for (const std::string& path : paths) {
          Recording recording;
          if (ReadRecording(path, {}, recording, error)) library->add(recording);
        }
        // Start again on an emptied library, so that the kill finds it adding.
        for (int64_t id = 1; id < 1000; ++id) library->remove(id, error);
      }
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delayMs) * 1000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    std::string error;
    library_ = OpenLibrary(location_, error);
    ASSERT_TRUE(library_) << error;
    std::vector<EntryInfo> entries;
    ASSERT_TRUE(library_->list({}, entries, error)) << error;
    for (const EntryInfo& e : entries) {
      EXPECT_EQ(Count("SELECT count(*) FROM samples WHERE entry_id = $1", {e.id}), e.recordCount);
      EXPECT_EQ(Count("SELECT count(*) FROM channels WHERE entry_id = $1", {e.id}), 1);
    }
    EXPECT_EQ(Count("SELECT count(*) FROM samples"), 32512 * static_cast<int64_t>(entries.size()));
    EXPECT_EQ(Count("SELECT count(*) FROM entries e WHERE NOT EXISTS (SELECT 1 FROM audit a"
                    " WHERE a.entry_id = e.id AND a.action = 'add')"),
              0);
    library_.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, LibraryTest, testing::Values(Store::Sqlite, Store::Postgres),
                         StoreName);

// --- what belongs to one store only

TEST(SqliteLibraryTest, AFileThatIsNoDatabaseIsReportedAndLeftAlone) {
  char pattern[] = "/tmp/quor_library_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/library.sqlite";
  const std::string garbage(5000, 'x');
  std::ofstream(path, std::ios::binary) << garbage;
  std::string error;
  EXPECT_FALSE(OpenLibrary(path, error));
  EXPECT_EQ(error.rfind(Format(library_text::kCannotOpen, path.c_str()), 0), 0u) << error;
  EXPECT_EQ(ReadAll(path), garbage);
  // A folder where the file should be.
  EXPECT_FALSE(OpenLibrary(pattern, error));
  EXPECT_FALSE(error.empty());
  fs::remove_all(pattern);
}

TEST(PostgresLibraryTest, AServerThatIsDownIsReportedWithItsReason) {
  test::PgServer server;
  ASSERT_TRUE(server.ok()) << "the PostgreSQL test server did not start: " << server.error();
  const std::string uri = server.uri("down");
  server.stop();
  std::string error;
  EXPECT_FALSE(OpenLibrary(uri, error));
  EXPECT_EQ(error.rfind(Format(library_text::kCannotOpen, uri.c_str()), 0), 0u) << error;
  EXPECT_GT(error.size(), Format(library_text::kCannotOpen, uri.c_str()).size() + 1);
}

TEST(LibraryLocationTest, PasswordsAreNeverKept) {
  const std::pair<const char*, const char*> cases[] = {
      {"postgresql://user:secret@host/db", "postgresql://user@host/db"},
      {"postgresql://user@host/db", "postgresql://user@host/db"},
      {"postgres://u:p%40ss@h:5432/db?sslmode=require", "postgres://u@h:5432/db?sslmode=require"},
      {"postgresql://u@/db?host=/run/pg&password=x", "postgresql://u@/db?host=/run/pg"},
      {"postgresql://u@/db?password=x", "postgresql://u@/db"},
      {"postgresql:///db?host=/s", "postgresql:///db?host=/s"},
      {"/home/a:b@c/library.sqlite", "/home/a:b@c/library.sqlite"},
  };
  for (const auto& [given, kept] : cases) EXPECT_EQ(WithoutPassword(given), kept) << given;
}

TEST(LibraryLocationTest, TheDefaultFileFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string old = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/data/x", 1);
  EXPECT_EQ(DefaultLibraryPath(), "/data/x/Pellam/Quor_CHN/library.sqlite");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DefaultLibraryPath(),
            std::string(std::getenv("HOME")) + "/.local/share/Pellam/Quor_CHN/library.sqlite");
  if (saved) setenv("XDG_DATA_HOME", old.c_str(), 1);
}

}  // namespace
}  // namespace quor
