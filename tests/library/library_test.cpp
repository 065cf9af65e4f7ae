// The record library against both stores: every case runs on a SQLite file and on a
// PostgreSQL database of a throwaway server.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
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
  int wraps = 0;  // type 2: a circular recording that wrapped this often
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
    if (GetParam() == Store::Postgres) {
      // A server that does not start is a failure of the run, with its reason.
      ASSERT_TRUE(test::SharedPgServer().ok())
          << "the PostgreSQL test server did not start: " << test::SharedPgServer().error();
    }
    location_ = NewLocation();
    std::string error;
    library_ = OpenLibrary(location_, error);
    ASSERT_TRUE(library_) << error;
  }
  void TearDown() override {
    library_.reset();
    fs::remove_all(dir_);
  }

  // An empty store of the test's kind.
  std::string NewLocation() {
    static int stores = 0;
    const std::string name = "library_" + std::to_string(++stores);
    return GetParam() == Store::Sqlite ? dir_ + "/" + name + ".sqlite"
                                       : test::SharedPgServer().uri(name);
  }

  // A record file made up as the plan says, saved in the test folder.
  std::string WriteFile(const RecordingPlan& plan, const std::string& name) {
    GeneratorOptions options;
    options.type = plan.type;
    options.records = plan.records;
    options.startTime = plan.start;
    options.intervalSeconds = plan.interval;
    options.seed = plan.seed;
    options.wraps = plan.wraps;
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

  // The rows of the samples view of entry `id`, as an outside program reads them.
  std::vector<Sample> ViewSamples(int64_t id) {
    std::string sql = "SELECT record_index, time, valid";
    for (const char* column : kSampleColumns) sql += std::string(", ") + column;
    sql += " FROM samples WHERE entry_id = $1 ORDER BY record_index";
    std::vector<Sample> samples;
    std::string error;
    EXPECT_TRUE(Raw()->run(
        sql, std::vector<SqlValue>{id},
        [&samples](const SqlRow& row) {
          Sample& s = samples.emplace_back();
          s.index = static_cast<int32_t>(row.integer(0));
          s.time = row.integer(1);
          s.valid = row.integer(2) != 0;
          for (size_t c = 0; c < s.values.size(); ++c) {
            const int column = static_cast<int>(c) + 3;
            if (!row.isNull(column)) s.values[c] = static_cast<float>(row.real(column));
          }
          return true;
        },
        error))
        << error;
    return samples;
  }

  std::string dir_;
  std::string location_;
  std::unique_ptr<RecordLibrary> library_;
};

void ExpectSameSamples(const std::vector<Sample>& got, const std::vector<Sample>& expected,
                       const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].index, expected[i].index) << what << " record " << i;
    ASSERT_EQ(got[i].time, expected[i].time) << what << " record " << i;
    ASSERT_EQ(got[i].values, expected[i].values) << what << " record " << i;
    ASSERT_EQ(got[i].valid, expected[i].valid) << what << " record " << i;
  }
}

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
  SampleQuery query;
  query.instrumentNumber = plan.number;
  int records = 0;
  ASSERT_TRUE(library_->samples(
      query, [&records](const LoggerSample&) { ++records; }, error))
      << error;
  EXPECT_EQ(records, plan.records);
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
  EXPECT_EQ(Count("SELECT count(*) FROM sample_values"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM channels"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM entry_files"), 0);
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
  ASSERT_TRUE(Raw()->run("UPDATE entry_files SET content = $1 WHERE entry_id = $2",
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

// The samples view gives every record of every device type as the file holds it: its
// time (computed from the entry, also for a wrapped ring and a clock past 2038) and its
// values, exactly.
TEST_P(LibraryTest, TheSamplesViewGivesEachRecordAsTheFileHoldsIt) {
  std::vector<RecordingPlan> plans;
  for (DeviceType type = kFirstDeviceType; type <= kLastDeviceType; ++type) {
    RecordingPlan plan;
    plan.type = type;
    plan.records = 700;
    plan.interval = 60 * type;
    plan.seed = static_cast<uint32_t>(type);
    plans.push_back(plan);
  }
  RecordingPlan ring;
  ring.type = 2;
  ring.wraps = 3;
  ring.seed = 40;
  plans.push_back(ring);
  RecordingPlan late;
  late.type = 4;
  late.start = 0x7FFFFF00;  // its times wrap as the logger's 32-bit clock does
  late.seed = 41;
  plans.push_back(late);

  for (size_t i = 0; i < plans.size(); ++i) {
    const std::string what = "type " + std::to_string(plans[i].type) + " plan " + std::to_string(i);
    plans[i].number = "QV" + std::to_string(i);
    const Recording recording = Read(WriteFile(plans[i], "v" + std::to_string(i) + ".QuorRec"));
    ASSERT_FALSE(recording.samples.empty()) << what;
    const AddOutcome added = library_->add(recording);
    ASSERT_EQ(added.kind, AddOutcome::Kind::Added) << added.reason;
    ExpectSameSamples(ViewSamples(added.id), recording.samples, what);

    std::vector<Sample> logger;
    SampleQuery query;
    query.instrumentNumber = plans[i].number;
    std::string error;
    ASSERT_TRUE(library_->samples(
        query, [&logger](const LoggerSample& s) { logger.push_back(s.sample); }, error))
        << error;
    if (plans[i].start != late.start) ExpectSameSamples(logger, recording.samples, what);
  }
}

// A library of version 1 (made here as that version made it) is upgraded when it is
// opened: its entries and records read back as they were.
TEST_P(LibraryTest, ALibraryOfVersion1IsUpgradedWithItsRecords) {
  library_.reset();
  location_ = NewLocation();
  const bool lite = GetParam() == Store::Sqlite;
  const std::string id =
      lite ? "INTEGER PRIMARY KEY" : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
  const std::string version1[] = {
      "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
      "CREATE TABLE entries (id " + id + ", sha256 TEXT NOT NULL UNIQUE, content " +
          (lite ? "BLOB" : "BYTEA") +
          " NOT NULL, size BIGINT NOT NULL, device_type INTEGER NOT NULL, model TEXT NOT NULL,"
          " instrument_number TEXT NOT NULL, measurement_name TEXT NOT NULL, product TEXT NOT"
          " NULL, interval_seconds INTEGER NOT NULL, start_mode INTEGER NOT NULL, set_count"
          " INTEGER NOT NULL, first_time BIGINT, last_time BIGINT, record_count INTEGER NOT NULL,"
          " breached INTEGER NOT NULL, source TEXT NOT NULL, source_path TEXT NOT NULL, added_at"
          " BIGINT NOT NULL, added_host TEXT NOT NULL, added_user TEXT NOT NULL, note TEXT NOT"
          " NULL DEFAULT '', reviewed INTEGER NOT NULL DEFAULT 0, review_comment TEXT NOT NULL"
          " DEFAULT '')",
      "CREATE INDEX entries_logger ON entries (instrument_number, first_time)",
      "CREATE TABLE channels (entry_id BIGINT NOT NULL, channel INTEGER NOT NULL, key TEXT NOT"
      " NULL, name TEXT NOT NULL, unit TEXT NOT NULL, count INTEGER NOT NULL, min_value DOUBLE"
      " PRECISION, max_value DOUBLE PRECISION, mean_value DOUBLE PRECISION, mkt DOUBLE"
      " PRECISION, low_limit DOUBLE PRECISION, high_limit DOUBLE PRECISION, seconds_below"
      " BIGINT NOT NULL, seconds_above BIGINT NOT NULL, excursions INTEGER NOT NULL, PRIMARY"
      " KEY (entry_id, channel))",
      std::string("CREATE TABLE samples (entry_id BIGINT NOT NULL, record_index INTEGER NOT NULL,"
                  " time BIGINT NOT NULL, temperature REAL, humidity REAL, derived REAL,"
                  " pressure REAL, diff_pressure REAL, sound REAL, flow REAL, gas REAL, valid"
                  " INTEGER NOT NULL, PRIMARY KEY (entry_id, record_index))") +
          (lite ? " WITHOUT ROWID" : ""),
      "CREATE TABLE audit (id " + id +
          ", at BIGINT NOT NULL, host TEXT NOT NULL, user_name TEXT NOT NULL, action TEXT NOT"
          " NULL, entry_id BIGINT NOT NULL, sha256 TEXT NOT NULL, detail TEXT NOT NULL)",
      "INSERT INTO meta (key, value) VALUES ('schema_version', '1')",
  };
  auto raw = Raw();
  std::string error;
  for (const std::string& statement : version1)
    ASSERT_TRUE(raw->run(statement, {}, {}, error)) << error << "\n" << statement;

  // Recordings of three kinds, with a note; entries, channels and samples as version 1
  // wrote them.
  std::vector<Recording> recordings;
  for (const auto& [type, name] : {std::pair{1, "O'Brien\"; DROP TABLE samples; --"},
                                   std::pair{6, "风道"}, std::pair{7, "车间"}}) {
    RecordingPlan plan;
    plan.type = type;
    plan.records = 300;
    plan.name = name;
    plan.seed = static_cast<uint32_t>(type);
    recordings.push_back(Read(WriteFile(plan, "u" + std::to_string(type) + ".QuorRec")));
  }
  for (size_t i = 0; i < recordings.size(); ++i) {
    const Recording& r = recordings[i];
    const EntryInfo& e = r.info;
    int64_t entry = 0;
    ASSERT_TRUE(raw->run(
        "INSERT INTO entries (sha256, content, size, device_type, model, instrument_number,"
        " measurement_name, product, interval_seconds, start_mode, set_count, first_time,"
        " last_time, record_count, breached, source, source_path, added_at, added_host,"
        " added_user, note) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14,"
        " $15, 'imported', $16, 1600000000, 'host', 'user', 'kept') RETURNING id",
        std::vector<SqlValue>{e.sha256, std::span<const uint8_t>(r.bytes), e.size,
                              int64_t{e.deviceType}, e.model, e.instrumentNumber, e.measurementName,
                              e.product, int64_t{e.intervalSeconds}, int64_t{e.startMode},
                              int64_t{e.setCount}, *e.firstTime, *e.lastTime,
                              int64_t{e.recordCount}, int64_t{e.breached}, e.sourcePath},
        [&entry](const SqlRow& row) {
          entry = row.integer(0);
          return true;
        },
        error))
        << error;
    ASSERT_EQ(entry, static_cast<int64_t>(i) + 1);
    for (const ChannelSummary& c : e.channels) {
      ASSERT_TRUE(raw->run(
          "INSERT INTO channels (entry_id, channel, key, name, unit, count,"
          " seconds_below, seconds_above, excursions) VALUES ($1, $2, $3, $4,"
          " $5, $6, 0, 0, 0)",
          std::vector<SqlValue>{entry, int64_t{c.channel}, c.key, c.name, c.unit, int64_t{c.count}},
          {}, error))
          << error;
    }
    for (const Sample& s : r.samples) {
      std::vector<SqlValue> values = {entry, int64_t{s.index}, s.time};
      for (const auto& v : s.values) values.push_back(v ? SqlValue(double{*v}) : SqlValue());
      values.push_back(int64_t{s.valid});
      ASSERT_TRUE(
          raw->run("INSERT INTO samples VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10,"
                   " $11, $12)",
                   values, {}, error))
          << error;
    }
  }
  raw.reset();

  library_ = OpenLibrary(location_, error);
  ASSERT_TRUE(library_) << error;
  EXPECT_EQ(Count("SELECT count(*) FROM meta WHERE key = 'schema_version' AND value = '" +
                  std::to_string(kLibrarySchemaVersion) + "'"),
            1);
  for (size_t i = 0; i < recordings.size(); ++i) {
    const int64_t entry = static_cast<int64_t>(i) + 1;
    const EntryInfo& expected = recordings[i].info;
    EntryInfo e;
    ASSERT_TRUE(library_->entry(entry, e, error)) << error;
    EXPECT_EQ(e.sha256, expected.sha256);
    EXPECT_EQ(e.measurementName, expected.measurementName);
    EXPECT_EQ(e.note, "kept");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(library_->entryBytes(entry, bytes, error)) << error;
    EXPECT_EQ(bytes, recordings[i].bytes);
    EXPECT_EQ(e.channels.size(), expected.channels.size());
    ExpectSameSamples(ViewSamples(entry), recordings[i].samples, expected.model);
  }
  // The library works on: a new file is added, and the same bytes are still known.
  EXPECT_EQ(library_->add(recordings[0]).kind, AddOutcome::Kind::AlreadyPresent);
  EXPECT_EQ(ViewSamples(Add({}, "new.QuorRec")).size(), 100u);
}

// An upgrade that fails half way leaves the library of version 1 as it was: here a view
// of the user's own over the samples table of version 1 keeps PostgreSQL from dropping it.
TEST(PostgresLibraryTest, AnUpgradeThatFailsLeavesVersion1AsItWas) {
  test::PgServer& server = test::SharedPgServer();
  ASSERT_TRUE(server.ok()) << server.error();
  const std::string location = server.uri("upgrade_fails");
  std::string error;
  auto raw = OpenPostgresDatabase(location, error);
  ASSERT_TRUE(raw) << error;
  for (const char* statement :
       {"CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "INSERT INTO meta VALUES ('schema_version', '1')",
        "CREATE TABLE samples (entry_id BIGINT NOT NULL, record_index INTEGER NOT NULL,"
        " time BIGINT NOT NULL, temperature REAL, humidity REAL, derived REAL, pressure REAL,"
        " diff_pressure REAL, sound REAL, flow REAL, gas REAL, valid INTEGER NOT NULL,"
        " PRIMARY KEY (entry_id, record_index))",
        "INSERT INTO samples (entry_id, record_index, time, temperature, valid)"
        " VALUES (1, 0, 1600000000, 21.5, 1)",
        "CREATE VIEW my_temperatures AS SELECT time, temperature FROM samples"}) {
    ASSERT_TRUE(raw->run(statement, {}, {}, error)) << error;
  }
  EXPECT_FALSE(OpenLibrary(location, error));
  EXPECT_NE(error.find("my_temperatures"), std::string::npos) << error;
  int64_t found = -1;
  ASSERT_TRUE(raw->run(
      "SELECT (SELECT count(*) FROM samples) * 100 + (SELECT count(*) FROM"
      " information_schema.tables WHERE table_name = 'sample_values') * 10 + (SELECT count(*)"
      " FROM meta WHERE value = '1')",
      {},
      [&found](const SqlRow& row) {
        found = row.integer(0);
        return true;
      },
      error))
      << error;
  EXPECT_EQ(found, 101);  // the record kept, no new table, still version 1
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
    // Each check is one statement, so that it sees one state: a PostgreSQL server may
    // still commit what the killed process sent last.
    EXPECT_EQ(Count("SELECT count(*) FROM entries e WHERE e.record_count <>"
                    " (SELECT count(*) FROM samples s WHERE s.entry_id = e.id)"),
              0);
    EXPECT_EQ(Count("SELECT count(*) FROM entries e WHERE"
                    " (SELECT count(*) FROM channels c WHERE c.entry_id = e.id) <> 1"),
              0);
    EXPECT_EQ(Count("SELECT count(*) FROM sample_values v WHERE NOT EXISTS"
                    " (SELECT 1 FROM entries e WHERE e.id = v.entry_id)"),
              0);
    EXPECT_EQ(Count("SELECT count(*) FROM entries e WHERE NOT EXISTS (SELECT 1 FROM audit a"
                    " WHERE a.entry_id = e.id AND a.action = 'add') OR NOT EXISTS (SELECT 1 FROM"
                    " entry_files f WHERE f.entry_id = e.id)"),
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

// A server that takes the connection and never answers: the opening gives up after ten
// seconds where the URI names no time, and after the URI's own connect_timeout where it
// does, instead of waiting for ever.
TEST(PostgresLibraryTest, AServerThatNeverAnswersTimesOut) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string base =
      "postgresql://quor@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/silent";
  unsetenv("PGCONNECT_TIMEOUT");
  auto seconds = [](const std::string& uri) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    EXPECT_FALSE(OpenLibrary(uri, error));
    EXPECT_NE(error.find("timeout"), std::string::npos) << error;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // Both at once: the test waits for the longer only.
  auto ownTime = std::async(std::launch::async, seconds, base + "?connect_timeout=2");
  const double byDefault = seconds(base);
  EXPECT_LT(ownTime.get(), 8);
  EXPECT_GE(byDefault, 9);
  EXPECT_LT(byDefault, 40);
  close(listener);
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
