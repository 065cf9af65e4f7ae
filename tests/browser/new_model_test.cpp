// A model added to the device table as one row: its record file opens, charts and
// exports as the files of the model it resembles do.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browser/export_text.h"
#include "browser/table_texts.h"
#include "model/device_table.h"
#include "model/record_set.h"
#include "model/sample_table.h"
#include "sim/record_generator.h"
#include "tz_guard.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

// Every chart series, axis and export line of the new model is compared with files of this
// existing type, so the new row has to decode exactly as this one does.
constexpr DeviceType kLikeType = 5;  // temperature, humidity and pressure in 5-byte records
constexpr int kRows[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 17, 18, 19, 20};
constexpr int kCounts[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 12700};
// The second field must match the record size that IsKnownOnlyWhileAdded reads back (5, the same
// as kLikeType), and the magic 0x20222340 is what GetTypeFromMagic has to map to the added type.
constexpr DeviceModel kNewModel{"QuorT9",
                                5,
                                12700,
                                0x20222340,
                                kChTemperature | kChHumidity | kChPressure,
                                RecordLayout::TempHumWord,
                                3,
                                0,
                                kRows,
                                kCounts};

// Generates a recording of `type`, saves it, opens the file again and shows it.
struct Opened {
  DeviceType type = 0;
  TableTexts view;
};

// Both types get the same record count and seed, so any difference between the two opened files
// should come from the device type alone.
Opened SaveAndOpen(DeviceType type, const fs::path& path) {
  GeneratorOptions options;
  options.type = type;
  options.records = 500;
  options.seed = 7;
  RecordSet generated = GenerateRecordSet(options);
  EXPECT_TRUE(SaveRecordFile(path.string(), generated, type).ok);

  Opened opened;
  RecordSet set;
  // The type comes from the loaded file, not from the argument, so callers can check that the file
  // names its own type.
  EXPECT_TRUE(LoadRecordFile(path.string(), set, opened.type).ok);
  auto table = std::make_shared<SampleTable>();
  DecodeRecords(opened.type, set, *table);
  opened.view.showTable(table);
  return opened;
}

TEST(NewModel, OneTableRowOpensChartsAndExportsLikeTheModelItResembles) {
  // Fixing the zone keeps the chart times and export text the same on every machine.
  test::TzGuard tz("Asia/Shanghai");
  char pattern[] = "/tmp/quor_new_model_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;

  // The row exists only while `added` lives, and its type number comes from the table rather than
  // being fixed here.
  const ScopedDeviceModel added(kNewModel);
  const DeviceType type = added.type();
  EXPECT_EQ(GetDisplayName(type), "QuorT9Meter");
  EXPECT_EQ(GetTypeFromMagic(0x20222340), type);

  const Opened like = SaveAndOpen(kLikeType, dir / "like.QuorRec");
  const Opened opened = SaveAndOpen(type, dir / "new.QuorRec");
  EXPECT_EQ(like.type, kLikeType);
  EXPECT_EQ(opened.type, type);

  EXPECT_EQ(opened.view.recordCount(), 500);
  // Three channel bits give four display channels; the derived one sits between humidity and
  // pressure, as it does for kLikeType.
  EXPECT_EQ(opened.view.displayChannels(),
            (std::vector<int>{kDispTemperature, kDispHumidity, kDispDerived, kDispPressure}));
  EXPECT_EQ(opened.view.displayChannels(), like.view.displayChannels());
  const ChartFeed& chart = opened.view.chart();
  const ChartFeed& likeChart = like.view.chart();
  EXPECT_EQ(chart.pointCount, 500);
  EXPECT_EQ(chart.names, likeChart.names);
  EXPECT_EQ(chart.units, likeChart.units);
  EXPECT_EQ(chart.times, likeChart.times);
  EXPECT_EQ(chart.values, likeChart.values);
  EXPECT_EQ(chart.axisLow, likeChart.axisLow);
  EXPECT_EQ(chart.axisHigh, likeChart.axisHigh);
  EXPECT_EQ(chart.rightAxisSeries, likeChart.rightAxisSeries);
  EXPECT_EQ(MakeExportText(opened.view), MakeExportText(like.view));

  // This is reached even when expectations above fail, because only the mkdtemp check is an
  // ASSERT.
  fs::remove_all(dir);
}

TEST(NewModel, IsKnownOnlyWhileAdded) {
  DeviceType type = 0;
  {
    const ScopedDeviceModel added(kNewModel);
    type = added.type();
    EXPECT_TRUE(IsKnownDeviceType(type));
    EXPECT_EQ(GetRecordSize(type), 5);
  }
  // Once `added` is destroyed, the same number is unknown again, has no model name, and the magic
  // no longer maps to it.
  EXPECT_FALSE(IsKnownDeviceType(type));
  EXPECT_EQ(GetModelName(type), "");
  EXPECT_EQ(GetTypeFromMagic(0x20222340), 0);
}

}  // namespace
}  // namespace quor
