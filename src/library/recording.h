// What the library keeps of one record file: its bytes and their SHA-256, the logger's
// identity, the recording's parameters, times and per-channel statistics, and its
// records as samples. Made from the file's bytes alone, so that every store and every
// program describes a file the same way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/device_types.h"

namespace quor {

// The samples table's value columns: one per display channel (device_types.h), in the
// units the data view shows.
inline constexpr std::array<const char*, kDisplayChannelCount> kSampleColumns = {
    "temperature", "humidity", "derived", "pressure", "diff_pressure", "sound", "flow", "gas"};

// One record: its index in the file, its time (seconds since 1970, UTC), a value per
// display channel (none for a channel the logger does not record, or a dew point at
// humidity 0), and whether every channel the logger records has a value.
struct Sample {
  int32_t index = 0;
  int64_t time = 0;
  std::array<std::optional<float>, kDisplayChannelCount> values;
  bool valid = true;
};

// Statistics of one channel over the whole recording.
struct ChannelSummary {
  int channel = 0;   // display channel
  std::string key;   // ChannelKey: "temp", "rh", ...
  std::string name;  // "温度"
  std::string unit;  // "℃"
  int count = 0;     // records with a value
  double min = 0, max = 0, mean = 0;
  std::optional<double> mkt;  // temperature only
  std::optional<double> lowLimit, highLimit;
  int64_t secondsBelow = 0, secondsAbove = 0;
  int excursions = 0;
};

enum class EntrySource { Downloaded, Imported };

// Where and by whom a file was added.
struct EntryOrigin {
  EntrySource source = EntrySource::Imported;
  std::string path;     // the file's path when it was added
  std::string product;  // the logger's USB product string, for a download
};

// What an entry tells of its recording and its history in the library.
struct EntryInfo {
  int64_t id = 0;
  std::string sha256;
  int64_t size = 0;  // bytes of the file
  DeviceType deviceType = 0;
  std::string model;
  std::string instrumentNumber;
  std::string measurementName;
  std::string product;
  int intervalSeconds = 0;
  int startMode = 0;                           // 0 manual, 1 immediate
  int setCount = 0;                            // the record count set for the recording
  std::optional<int64_t> firstTime, lastTime;  // UTC seconds; none without records
  int recordCount = 0;
  bool breached = false;  // some record lies beyond a limit
  std::vector<ChannelSummary> channels;
  EntrySource source = EntrySource::Imported;
  std::string sourcePath;
  int64_t addedAt = 0;
  std::string addedHost, addedUser;
  std::string note;
  bool reviewed = false;
  std::string reviewComment;
};

// A record file ready to be added.
struct Recording {
  std::vector<uint8_t> bytes;
  EntryInfo info;  // id, origin and history are set when it is added
  std::vector<Sample> samples;
};

// Describes the record file `bytes` (as LoadRecordFile would read it). False with
// `reason` set when they are no record file.
bool DescribeRecording(std::span<const uint8_t> bytes, const EntryOrigin& origin, Recording& out,
                       std::string& reason);
// The samples of the record file `bytes`, as DescribeRecording gives them.
bool RecordingSamples(std::span<const uint8_t> bytes, std::vector<Sample>& out,
                      std::string& reason);
// DescribeRecording of the file at `path`, which is also the origin's path. A file larger
// than any record file is refused, so that the checksum is always the whole file's.
bool ReadRecording(const std::string& path, EntryOrigin origin, Recording& out,
                   std::string& reason);

}  // namespace quor
