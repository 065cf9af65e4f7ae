/*
 * Moves a RecordSet between memory and disk. The header accessors read and write little-endian
 * fields at fixed offsets of the 96-byte header in `bytes`. A save stamps the type's magic,
 * settles the record count and writes the header plus that many records through ReplaceFileBytes.
 * A load reads a regular file and identifies the type from its first four bytes. It then copies at
 * most what that type can hold into the set and marks the end with validBytes.
 */
#include "model/record_set.h"

#include <algorithm>

#include "model/byte_block.h"
#include "model/platform.h"
#include "model/tr_text.h"

namespace quor {
namespace {

// Largest file a load takes for a magic's type: 96 + capacity × record size.
size_t MaxRecordFileSize(DeviceType type) {
  // Example: a type with capacity 1000 and 9-byte records would allow 96 + 9000 = 9096 bytes, and
  // anything longer in the file is dropped by LoadRecordBytes.
  return RecordSet::kHeaderSize +
         static_cast<size_t>(GetRecordCapacity(type)) * static_cast<size_t>(GetRecordSize(type));
}

// Number of records a save writes for `type`; caps the stored count in `set` for
// every type but 2, whose count follows circular recording and is not written back.
int RecordsToSave(RecordSet& set, DeviceType type) {
  // A copy: changes reach `set` only through the setParams call below.
  ParamBlock params = set.params();
  // Ring types get their count from the effective record count, and `set` is left unchanged for
  // them.
  if (HasRecordRing(type))
    return std::min(GetEffectiveRecordCount(params, type), GetRecordCapacity(type));
  const int cap = GetRecordCapacity(type);
  const int stored = params.u16(param::kStoredCount);
  if (stored <= cap) return stored;
  // Writing the cap back keeps the saved header's stored count equal to the records actually
  // written.
  params.setU16(param::kStoredCount, static_cast<uint16_t>(cap));
  set.setParams(params);
  return cap;
}

}  // namespace

uint32_t RecordSet::magic() const { return ReadLe32(bytes.data() + kMagicOffset); }
void RecordSet::setMagic(uint32_t magic) { WriteLe32(bytes.data() + kMagicOffset, magic); }
uint32_t RecordSet::saveTime() const { return ReadLe32(bytes.data() + kSaveTimeOffset); }
void RecordSet::setSaveTime(uint32_t seconds) {
  WriteLe32(bytes.data() + kSaveTimeOffset, seconds);
}

ParamBlock RecordSet::params() const {
  ParamBlock p;
  std::copy_n(bytes.begin() + kParamsOffset, ParamBlock::kSize, p.bytes.begin());
  return p;
}

void RecordSet::setParams(const ParamBlock& p) {
  std::copy(p.bytes.begin(), p.bytes.end(), bytes.begin() + kParamsOffset);
}

int RecordSet::completeRecords(DeviceType type) const {
  // The min guards against a validBytes larger than the buffer. Example: 126 valid bytes and
  // 9-byte records give (126 − 96) / 9 = 3 whole records, and the 3 trailing bytes are ignored.
  const size_t valid = std::min(validBytes, bytes.size());
  if (valid <= kHeaderSize) return 0;
  return static_cast<int>((valid - kHeaderSize) / static_cast<size_t>(GetRecordSize(type)));
}

FileResult SaveRecordFile(const std::string& path, RecordSet& set, DeviceType type) {
  // Refused before anything touches `set` or the disk, and with no reason text.
  if (path.empty() || set.bytes.size() < RecordSet::kBufferSize) return FileResult::Failure();
  // The magic, and any capped count, stay in `set` even when the write that follows fails.
  set.setMagic(GetFileMagic(type));
  const size_t size = RecordSet::kHeaderSize + static_cast<size_t>(RecordsToSave(set, type)) *
                                                   static_cast<size_t>(GetRecordSize(type));
  return ReplaceFileBytes(path, std::span(set.bytes).first(size));
}

FileResult LoadRecordFile(const std::string& path, RecordSet& set, DeviceType& type) {
  // Read into a separate buffer so that a failed load leaves `set` as it was.
  std::vector<uint8_t> data;
  // At most kBufferSize bytes are read, so the tail of a longer file is silently left out.
  if (FileResult read = ReadRegularFile(path, RecordSet::kBufferSize, data); !read) return read;
  return LoadRecordBytes(data, set, type);
}

FileResult LoadRecordBytes(std::span<const uint8_t> data, RecordSet& set, DeviceType& type) {
  if (data.size() < 4) return FileResult::Failure(Tr("RecordSet", "文件太短,不是记录文件"));
  const DeviceType fileType = GetTypeFromMagic(ReadLe32(data.data()));
  // A magic that GetTypeFromMagic does not know yields type 0, which is rejected here.
  if (fileType == 0) return FileResult::Failure(Tr("RecordSet", "文件标志不对,不是记录文件"));

  const size_t length =
      std::min({data.size(), MaxRecordFileSize(fileType), RecordSet::kBufferSize});
  // Bytes past `length` keep whatever the set held before, so only validBytes tells loaded data
  // from leftovers.
  if (set.bytes.size() < RecordSet::kBufferSize) set.bytes.resize(RecordSet::kBufferSize);
  std::copy_n(data.begin(), length, set.bytes.begin());
  set.validBytes = length;
  type = fileType;
  return FileResult::Success();
}

}  // namespace quor
