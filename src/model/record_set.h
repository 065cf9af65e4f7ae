// The record file image: magic, save time, ParamBlock and the raw records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/file_result.h"
#include "model/param_block.h"

namespace quor {

struct RecordSet {
  static constexpr size_t kBufferSize = 131072;
  static constexpr size_t kHeaderSize = 96;
  static constexpr size_t kMagicOffset = 0;
  static constexpr size_t kSaveTimeOffset = 4;
  static constexpr size_t kParamsOffset = 8;

  std::vector<uint8_t> bytes = std::vector<uint8_t>(kBufferSize, 0);
  // Bytes that hold loaded or downloaded data, header included. Decoding never
  // reads records beyond this.
  size_t validBytes = 0;

  uint32_t magic() const;
  void setMagic(uint32_t magic);
  uint32_t saveTime() const;
  void setSaveTime(uint32_t seconds);
  ParamBlock params() const;
  void setParams(const ParamBlock& p);
  uint8_t* records() { return bytes.data() + kHeaderSize; }
  const uint8_t* records() const { return bytes.data() + kHeaderSize; }
  // Whole records of the given size held in the valid bytes.
  int completeRecords(DeviceType type) const;
};

// Writes the record file for `type` (the attached logger's type). Stores the magic
// and, except for type 2, caps the stored count in `set`. Replaces the file as
// ReplaceFile does, so a failed save leaves any existing file unchanged.
FileResult SaveRecordFile(const std::string& path, RecordSet& set, DeviceType type);

// Loads a record file into `set` and sets `type` to its device type. Fails, leaving
// `set` and `type` as they were, when the file cannot be read, is not a regular
// file, is shorter than 4 bytes or has an unknown magic.
FileResult LoadRecordFile(const std::string& path, RecordSet& set, DeviceType& type);

// LoadRecordFile on a record file's bytes already read (at most kBufferSize are taken).
FileResult LoadRecordBytes(std::span<const uint8_t> data, RecordSet& set, DeviceType& type);

}  // namespace quor
