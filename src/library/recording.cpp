#include "library/recording.h"

#include <cmath>
#include <memory>

#include "browser/record_stats.h"
#include "browser/table_texts.h"
#include "library/library_texts.h"
#include "library/sha256.h"
#include "model/param_block.h"
#include "model/platform.h"
#include "model/record_set.h"
#include "model/sample_table.h"
#include "model/tr_text.h"

namespace quor {

namespace {

// Reads the record file `bytes` into `set` and shows its records in `view` as the data
// view shows them.
bool ShowRecords(std::span<const uint8_t> bytes, RecordSet& set, TableTexts& view,
                 std::string& reason) {
  DeviceType type = 0;
  if (const FileResult loaded = LoadRecordBytes(bytes, set, type); !loaded) {
    reason = loaded.reason;
    return false;
  }
  auto table = std::make_shared<SampleTable>();
  DecodeRecords(type, set, *table);
  view.showTable(table);
  return true;
}

// The samples are the data list's values, a channel the logger records but whose value
// is missing marks the record invalid (a dew point has none at humidity 0 and does not).
std::vector<Sample> ShownSamples(const TableTexts& view) {
  const ChartFeed& feed = view.chart();
  const std::vector<int>& channels = view.displayChannels();
  std::vector<Sample> samples(static_cast<size_t>(feed.pointCount));
  for (int i = 0; i < feed.pointCount; ++i) {
    Sample& sample = samples[static_cast<size_t>(i)];
    sample.index = i;
    sample.time = feed.times[static_cast<size_t>(i)];
    for (int channel : channels) {
      const float v = feed.values[static_cast<size_t>(channel)][static_cast<size_t>(i)];
      if (std::isfinite(v)) {
        sample.values[static_cast<size_t>(channel)] = v;
      } else if (channel != kDispDerived) {
        sample.valid = false;
      }
    }
  }
  return samples;
}

}  // namespace

bool RecordingSamples(std::span<const uint8_t> bytes, std::vector<Sample>& out,
                      std::string& reason) {
  RecordSet set;
  TableTexts view;
  if (!ShowRecords(bytes, set, view, reason)) return false;
  out = ShownSamples(view);
  return true;
}

bool DescribeRecording(std::span<const uint8_t> bytes, const EntryOrigin& origin, Recording& out,
                       std::string& reason) {
  RecordSet set;
  TableTexts view;
  if (!ShowRecords(bytes, set, view, reason)) return false;
  const DeviceType type = view.deviceType();
  const ParamBlock params = set.params();

  Recording r;
  r.bytes.assign(bytes.begin(), bytes.end());
  EntryInfo& info = r.info;
  info.sha256 = Sha256Hex(bytes);
  info.size = static_cast<int64_t>(bytes.size());
  info.deviceType = type;
  info.model = GetModelName(type);
  info.instrumentNumber = params.instrumentNumber();
  info.measurementName = params.measurementName();
  info.product = origin.product;
  info.intervalSeconds = GetIntervalSeconds(params);
  info.startMode = params.u8(param::kStartMode);
  info.setCount = params.u16(param::kConfiguredCount);
  info.recordCount = view.recordCount();
  if (const auto times = view.recordTimes()) {
    info.firstTime = times->from;
    info.lastTime = times->to;
  }
  info.source = origin.source;
  info.sourcePath = origin.path;

  // Statistics over every record, as the data view's statistics show them.
  const std::vector<ChannelStats> stats = ComputeRecordStats(view);
  info.breached = !JudgeRecordStats(stats).withinLimits();
  for (const ChannelStats& s : stats) {
    ChannelSummary c;
    c.channel = s.channel;
    c.key = ChannelKey(type, s.channel);
    c.name = s.name;
    c.unit = s.unit;
    c.count = s.count;
    c.min = s.min;
    c.max = s.max;
    c.mean = s.mean;
    c.mkt = s.mkt;
    if (s.low) c.lowLimit = s.low->level, c.secondsBelow = s.low->seconds;
    if (s.high) c.highLimit = s.high->level, c.secondsAbove = s.high->seconds;
    c.excursions = static_cast<int>(s.excursions.size());
    info.channels.push_back(std::move(c));
  }

  r.samples = ShownSamples(view);
  out = std::move(r);
  return true;
}

bool ReadRecording(const std::string& path, EntryOrigin origin, Recording& out,
                   std::string& reason) {
  std::vector<uint8_t> bytes;
  if (const FileResult read = ReadRegularFile(path, RecordSet::kBufferSize + 1, bytes); !read) {
    reason = read.reason;
    return false;
  }
  if (bytes.size() > RecordSet::kBufferSize) {
    reason = Tr("LibraryText", library_text::kTooLarge);
    return false;
  }
  origin.path = path;
  return DescribeRecording(bytes, origin, out, reason);
}

}  // namespace quor
