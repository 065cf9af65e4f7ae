// Machine-readable output of quorctl (--format csv|json, "-" for standard output)
// read back as a script would, and the conventions every command shares.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/csv_records.h"
#include "run_command.h"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::CommandResult;
using test::ParseCsv;
using test::RunQuorctl;

// Central Europe: the clocks went back from 03:00 CEST to 02:00 CET on 2024-10-27.
const test::EnvChanges kBerlin = {{"TZ", "CET-1CEST,M3.5.0,M10.5.0/3"}};
constexpr char kFallBackUtc[] = "1729987200";  // 2024-10-27 00:00 UTC, 02:00 CEST

// A parse error fails the test but still returns the null document, whose object() is empty, so
// callers continue and report their own mismatches.
QJsonDocument ParseJson(const std::string& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                   << text;
  return document;
}

// std::stod may read only a prefix; requiring that every character was used rejects text such as
// "1.5x", and an empty string throws and gives false.
bool IsNumber(const std::string& text) {
  size_t used = 0;
  try {
    std::stod(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size();
}

// Same per-test directory scheme as the device tests.
class CliFormatTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) /
           ("quor_cli_format_" + std::to_string(getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  // Six half-hourly records of `type` across the repeated hour of 2024-10-27.
  std::string fallBackFile(const std::string& type = "1") {
    const std::string path = file("fall.QuorRec");
    const CommandResult made =
        RunQuorctl({"generate", "--type", type, "--records", "6", "--interval", "1800", "--start",
                    kFallBackUtc, "-o", path},
                   kBerlin);
    // EXPECT rather than ASSERT, since the helper returns a value; a failed generate then also
    // shows in the caller's command.
    EXPECT_EQ(made.exitCode, 0) << made.err;
    return path;
  }

 private:
  fs::path dir_;
};

TEST_F(CliFormatTest, ShowCsvHasOneHeaderAndTheRepeatedHourTwice) {
  const CommandResult r = RunQuorctl({"show", fallBackFile(), "--format", "csv"}, kBerlin);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto rows = ParseCsv(r.out);
  // One header row plus six records.
  ASSERT_EQ(rows.size(), 7u) << r.out;
  EXPECT_EQ(rows[0], (std::vector<std::string>{"record", "time", "temp(℃)", "rh(%RH)", "dew(℃)"}));
  // The offsets alone tell the two 02:00 and the two 02:30 readings apart.
  const std::vector<std::string> times = {"2024-10-27T02:00:00+02:00", "2024-10-27T02:30:00+02:00",
                                          "2024-10-27T02:00:00+01:00", "2024-10-27T02:30:00+01:00",
                                          "2024-10-27T03:00:00+01:00", "2024-10-27T03:30:00+01:00"};
  for (size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u);
    // Record numbers count from 1.
    EXPECT_EQ(rows[i][0], std::to_string(i));
    EXPECT_EQ(rows[i][1], times[i - 1]);
    for (size_t col = 2; col < rows[i].size(); ++col)
      EXPECT_TRUE(IsNumber(rows[i][col])) << rows[i][col];
  }
}

TEST_F(CliFormatTest, ShowJsonIsOneDocumentWithNumbersUnderHeadersWithUnits) {
  const CommandResult r = RunQuorctl({"show", fallBackFile("6"), "--format=json"}, kBerlin);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const QJsonObject doc = ParseJson(r.out).object();
  EXPECT_EQ(doc["device_type"].toInt(), 6);
  EXPECT_EQ(doc["parameters"].toArray().first().toObject()["label"].toString(),
            QStringLiteral("仪器地址"));
  // The fifth column of type 6 is the air density.
  const QJsonObject density = doc["columns"].toArray()[4].toObject();
  EXPECT_EQ(density["key"].toString(), QStringLiteral("density"));
  EXPECT_EQ(density["unit"].toString(), QStringLiteral("kg/m3"));
  EXPECT_EQ(density["label"].toString(), QStringLiteral("空气密度(kg/m3)"));
  const QJsonArray records = doc["records"].toArray();
  ASSERT_EQ(records.size(), 6);
  // The third record is the first one after the clocks went back.
  const QJsonObject third = records[2].toObject();
  EXPECT_EQ(third["time"].toString(), QStringLiteral("2024-10-27T02:00:00+01:00"));
  EXPECT_EQ(third["record"].toInt(), 3);
  for (const char* key : {"temp", "density", "pressure", "sound"}) {
    EXPECT_TRUE(third[QString::fromUtf8(key)].isDouble()) << key;
  }
  // The first and third records read 02:00 on the wall clock but differ by offset, so their time
  // strings differ.
  EXPECT_NE(records[0].toObject()["time"], records[2].toObject()["time"]);
}

TEST_F(CliFormatTest, StatsInEveryFormat) {
  const std::string path = fallBackFile();
  const CommandResult json = RunQuorctl({"stats", path, "--format", "json"}, kBerlin);
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const QJsonArray channels = ParseJson(json.out).object()["channels"].toArray();
  // Type 1 has three channels: temperature, humidity and dew point, in the order of the CSV
  // header.
  ASSERT_EQ(channels.size(), 3);
  const QJsonObject temp = channels[0].toObject();
  EXPECT_EQ(temp["channel"].toString(), QStringLiteral("temp"));
  EXPECT_EQ(temp["label"].toString(), QStringLiteral("温度"));
  EXPECT_EQ(temp["unit"].toString(), QStringLiteral("℃"));
  EXPECT_EQ(temp["count"].toInt(), 6);
  // The mean must lie between the extremes.
  EXPECT_LE(temp["min"].toDouble(), temp["mean"].toDouble());
  EXPECT_LE(temp["mean"].toDouble(), temp["max"].toDouble());
  EXPECT_TRUE(temp["mkt"].isDouble());
  EXPECT_TRUE(temp["min_time"].toString().endsWith(QStringLiteral(":00")));
  EXPECT_TRUE(channels[2].toObject()["mkt"].isNull());  // the dew point

  const CommandResult csv =
      RunQuorctl({"stats", path, "--format", "csv", "--mkt-energy", "60"}, kBerlin);
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  const auto rows = ParseCsv(csv.out);
  ASSERT_EQ(rows.size(), 7u) << csv.out;  // the channels, an empty line, the verdict
  EXPECT_EQ(rows[0][0], "channel");
  // Column 2 of the first channel row holds the count.
  EXPECT_EQ(rows[1][2], "6");
  // The empty line between tables parses as one empty field.
  EXPECT_EQ(rows[4], std::vector<std::string>{""});
  EXPECT_EQ(rows[5][0], "within_limits");
  EXPECT_EQ(rows[6][0], "true");

  const CommandResult text = RunQuorctl({"stats", path}, kBerlin);
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("温度(℃)\n  count   6\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("  MKT     "), std::string::npos) << text.out;

  // An activation energy of 0 is rejected as a usage error.
  EXPECT_EQ(RunQuorctl({"stats", path, "--mkt-energy", "0"}).exitCode, 2);
}

TEST_F(CliFormatTest, StatsListsTheExcursionsAndJudges) {
  const std::string path = file("day.QuorRec");
  // 2000 generated records with the default interval, which the assertions below expect to breach
  // every limit.
  ASSERT_EQ(RunQuorctl({"generate", "--type", "1", "--records", "2000", "-o", path}).exitCode, 0);
  const CommandResult json = RunQuorctl({"stats", path, "--excursions", "--format", "json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;  // whatever the verdict
  const QJsonObject doc = ParseJson(json.out).object();
  const QJsonArray excursions = doc["excursions"].toArray();
  // Each channel's excursions, and their lengths summed per side, are its statistics.
  for (const QJsonValue& value : doc["channels"].toArray()) {
    const QJsonObject channel = value.toObject();
    SCOPED_TRACE(channel["channel"].toString().toStdString());
    int count = 0;
    double below = 0, above = 0;
    for (const QJsonValue& e : excursions) {
      const QJsonObject x = e.toObject();
      // Only the excursions of the current channel are counted.
      if (x["channel"] != channel["channel"]) continue;
      ++count;
      (x["limit"] == QStringLiteral("high") ? above : below) += x["seconds"].toDouble();
      EXPECT_LE(x["start"].toString(), x["end"].toString());
    }
    // A channel with no low limit has no excursions listed.
    if (channel["low_limit"].isNull()) {
      EXPECT_EQ(count, 0);
      continue;
    }
    EXPECT_EQ(channel["excursions"].toInt(), count);
    EXPECT_EQ(channel["seconds_below"].toDouble(), below);
    EXPECT_EQ(channel["seconds_above"].toDouble(), above);
  }
  ASSERT_GT(excursions.size(), 0);
  const QJsonObject verdict = doc["verdict"].toObject();
  EXPECT_FALSE(verdict["within_limits"].toBool());
  EXPECT_GT(verdict["seconds_beyond"].toInt(), 0);
  // Each breached side is named as channel:side, separated by blanks.
  EXPECT_EQ(verdict["breached"].toString(), QStringLiteral("temp:low temp:high rh:low rh:high"));
  // Without --excursions the JSON has no excursions key at all.
  EXPECT_FALSE(ParseJson(RunQuorctl({"stats", path, "--format", "json"}).out)
                   .object()
                   .contains(QStringLiteral("excursions")));

  const CommandResult csv = RunQuorctl({"stats", path, "--excursions", "--format", "csv"});
  const auto rows = ParseCsv(csv.out);
  // Channels (header and 3), excursions (header and each), verdict (header and 1), the
  // tables apart by an empty line.
  ASSERT_EQ(rows.size(), 4 + 1 + 1 + excursions.size() + 1 + 2u) << csv.out;
  // Row 5 is the excursion table's header: channel rows 0 to 3, then the empty row 4.
  EXPECT_EQ(rows[5][0], "channel");
  EXPECT_EQ(rows[5][2], "limit");

  const CommandResult text = RunQuorctl({"stats", path, "--excursions"});
  EXPECT_NE(text.out.find("\nexcursions\n温度(℃) "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\nverdict: limits breached, "), std::string::npos) << text.out;

  // The verdict fails the run with 3 while stdout stays the same as without the option.
  const CommandResult failing = RunQuorctl({"stats", path, "--fail-on-excursion"});
  EXPECT_EQ(failing.exitCode, 3);
  EXPECT_EQ(failing.out, RunQuorctl({"stats", path}).out);
  // The six fall-back records stay within limits, so the same option exits 0.
  const CommandResult within = RunQuorctl({"stats", fallBackFile(), "--fail-on-excursion"});
  EXPECT_EQ(within.exitCode, 0) << within.err;
  EXPECT_NE(within.out.find("\nverdict: within limits\n"), std::string::npos) << within.out;
}

TEST_F(CliFormatTest, LoggerCommandsWriteJsonAndCsv) {
  const CommandResult status = RunQuorctl({"--simulate", "1", "status", "--format", "json"});
  ASSERT_EQ(status.exitCode, 0) << status.err;
  const QJsonObject reading = ParseJson(status.out).object();
  EXPECT_EQ(reading["device_type"].toInt(), 1);
  EXPECT_TRUE(reading["temperature"].toObject()["value"].isDouble());
  EXPECT_EQ(reading["humidity"].toObject()["unit"].toString(), QStringLiteral("%RH"));
  EXPECT_EQ(reading["clock"].toString().size(), 25);  // YYYY-MM-DDTHH:MM:SS+HH:MM

  const CommandResult params = RunQuorctl({"--simulate", "1", "params", "--format", "json"});
  ASSERT_EQ(params.exitCode, 0) << params.err;
  // Type 1 reports 15 parameters.
  EXPECT_EQ(ParseJson(params.out).object()["parameters"].toArray().size(), 15);

  const CommandResult list =
      RunQuorctl({"--simulate", "1", "--simulate", "5", "list", "--format", "csv", "--long"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  const auto rows = ParseCsv(list.out);
  // A header and one row per logger.
  ASSERT_EQ(rows.size(), 3u) << list.out;
  EXPECT_EQ(rows[0], (std::vector<std::string>{"index", "type", "model", "product", "path",
                                               "number", "name"}));
  EXPECT_EQ(rows[2][1], "5");
  EXPECT_EQ(rows[2][4], "sim:5:1");
  EXPECT_FALSE(rows[2][5].empty());  // the instrument number read from the logger

  const CommandResult byPath =
      RunQuorctl({"--simulate", "1", "--simulate", "5", "--select", "sim:5:1", "status"});
  ASSERT_EQ(byPath.exitCode, 0) << byPath.err;
  EXPECT_NE(byPath.out.find("pressure"), std::string::npos) << byPath.out;
  EXPECT_EQ(
      RunQuorctl({"--simulate", "1", "--simulate", "5", "--select", "sim:9:9", "status"}).exitCode,
      2);
}

TEST_F(CliFormatTest, DashWritesTheTextExportToStandardOutput) {
  const CommandResult r = RunQuorctl({"export", fallBackFile(), "-"}, kBerlin);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 2), "\xFF\xFE");  // UTF-16LE with its byte-order mark
  // Nothing on stderr, so the output can be piped as it is.
  EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(CliFormatTest, UsageErrorsAreOneLineNamingTheHelp) {
  const std::string path = fallBackFile();
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"show", path, "--bogus"},
       "quorctl show: unknown option '--bogus' (see 'quorctl show --help')\n"},
      {{"show", path, "--from", "2024-10-28", "--to", "2024-10-27"},
       "quorctl show: --from is after --to (see 'quorctl show --help')\n"},
      {{"show", path, "--format", "xml"},
       "quorctl show: invalid --format value 'xml' (see 'quorctl show --help')\n"},
      {{"frobnicate"}, "quorctl: unknown command 'frobnicate' (see 'quorctl --help')\n"},
  };
  for (const Case& c : cases) {
    const CommandResult r = RunQuorctl(c.args);
    // Every usage error exits 2 and writes nothing to stdout.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.empty());
  }
}

TEST_F(CliFormatTest, VersionHelpQuietAndEndOfOptions) {
  const CommandResult version = RunQuorctl({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("quorctl ", 0), 0u);

  const CommandResult help = RunQuorctl({"help", "stats"});
  EXPECT_EQ(help.exitCode, 0);
  // "help stats" prints exactly what "stats --help" prints.
  EXPECT_EQ(help.out, RunQuorctl({"stats", "--help"}).out);

  // A file whose name starts with a dash, after "--".
  const std::string dashed = file("-x.QuorRec");
  fs::rename(fallBackFile(), dashed);
  const fs::path before = fs::current_path();
  // The working directory is process-wide, so the child opens the relative dashed name from here;
  // it is restored right after.
  fs::current_path(fs::path(dashed).parent_path());
  // "--" ends the options, so "-x.QuorRec" is read as a file.
  const CommandResult shown = RunQuorctl({"show", "--format", "csv", "--", "-x.QuorRec"});
  fs::current_path(before);
  EXPECT_EQ(shown.exitCode, 0) << shown.err;

  const std::string out = file("a.QuorRec");
  // Without --quiet, generate reports on stderr.
  EXPECT_EQ(RunQuorctl({"generate", "--type", "1", "-o", out}).err.empty(), false);
  const CommandResult quiet = RunQuorctl({"--quiet", "generate", "--type", "1", "-o", out});
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_TRUE(quiet.err.empty()) << quiet.err;
  const CommandResult connected = RunQuorctl({"--simulate", "1", "status", "-q"});
  EXPECT_EQ(connected.exitCode, 0);
  // -q after the command also silences the connection message.
  EXPECT_EQ(connected.err.find("连接到设备."), std::string::npos) << connected.err;
}

TEST_F(CliFormatTest, DownloadChecksTheFileBeforeTouchingTheLogger) {
  // No extension: ".QuorRec" is added.
  const CommandResult saved =
      RunQuorctl({"--simulate", "1:20", "download", "-o", file("day"), "--yes"});
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_TRUE(fs::exists(file("day.QuorRec")));

  struct Case {
    std::string path;
    std::string problem;
  };
  // An existing file, a missing folder and a name ending in a separator are each refused.
  const Case cases[] = {
      {file("day.QuorRec"), "exists; replace it with --force"},
      {file("none/day.QuorRec"), "does not exist"},
      {file("") + "/", "names no file"},
  };
  for (const Case& c : cases) {
    const CommandResult r = RunQuorctl({"--simulate", "1:20", "download", "-o", c.path, "--yes"});
    EXPECT_EQ(r.exitCode, 2) << c.path;
    EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
    // The missing connection message shows that the checks ran before the logger was contacted.
    EXPECT_EQ(r.err.find("连接到设备."), std::string::npos)
        << "the logger was not touched: " << r.err;
  }
  // --force replaces the existing file.
  EXPECT_EQ(
      RunQuorctl({"--simulate", "1:20", "download", "-o", file("day.QuorRec"), "--yes", "--force"})
          .exitCode,
      0);
}

}  // namespace
}  // namespace quor
