/*
 * Works out how a recording's samples are split into transfer blocks, how progress is shown, how
 * long to pause between blocks, and a default file name for the download. PlanDownload fixes the
 * count, the record size, the records per block and the number of blocks. BlockRecords,
 * ProgressText and PacingWaitMs then work from that plan or its numbers.
 */
#include "link/instrument/download.h"

#include <algorithm>
#include <string_view>

#include "link/protocol/protocol_constants.h"
#include "model/sample_table.h"
#include "model/text_helpers.h"

namespace quor {

namespace {

bool AllowedInFileName(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;  // C0, DEL and C1 controls
  return std::u32string_view(U"\\/:*?\"<>|").find(c) == std::u32string_view::npos;
}

// `text` without its leading and trailing blanks, each character a file name cannot
// hold made "_".
std::string FileNamePart(std::string_view text) {
  // Only spaces are trimmed; a tab at either end stays and becomes "_".
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string part;
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = NextCodePoint(text, pos);
    AppendUtf8(AllowedInFileName(c) ? c : U'_', part);
  }
  return part;
}

}  // namespace

DownloadPlan PlanDownload(const ParamBlock& recording, DeviceType type) {
  DownloadPlan plan;
  // The count is capped by the logger's capacity, and the block count rounds up: 25 records at 8
  // per block give 4 blocks.
  plan.count = std::min(GetEffectiveRecordCount(recording, type), GetRecordCapacity(type));
  plan.size = GetRecordSize(type);
  plan.per = RecordsPerPayload(type);
  plan.blocks = (plan.count + plan.per - 1) / plan.per;
  return plan;
}

int BlockRecords(const DownloadPlan& plan, int block) {
  if (block < plan.blocks - 1) return plan.per;
  // Only the last block can be short: with 25 records and 8 per block it holds 1, and with 24 it
  // holds a full 8.
  int rest = plan.count % plan.per;
  return rest == 0 ? plan.per : rest;
}

int ProgressPercent(int done, int count) {
  // The value is rounded to the nearest whole number and kept at least 1, so the start never shows
  // 0%: 1 of 3 gives 33, and 0 of 50 gives 1.
  double percent = static_cast<double>(done) / count * 100 + 0.5;
  return static_cast<int>(std::clamp(percent, 1.0, 100.0));
}

std::string ProgressText(int done, int count) {
  return Format("%d%%(%d/%d)", ProgressPercent(done, count), done, count);
}

int PacingWaitMs(int blocks, bool lastBlock) {
  if (lastBlock) return 100;
  // The pause shrinks as the block count grows: 4 blocks give 750 ms, 2 give 1500 ms clamped to
  // 800, and 1000 give 3 ms raised to 10.
  return std::clamp(3000 / blocks, 10, 800);
}

std::string ProposedRecordFileName(const ParamBlock& recording, DeviceType type) {
  const std::string date = FormatLocalTime(GetRecordTime(recording, type, 0), "%Y-%m-%d");
  std::string name;
  for (const std::string& field :
       {recording.instrumentNumber(), recording.measurementName(), date}) {
    const std::string part = FileNamePart(field);
    // Empty fields are left out along with their separator, so a blank measurement name gives
    // "A12_<date>.QuorRec".
    if (part.empty()) continue;
    if (!name.empty()) name += '_';
    name += part;
  }
  return name + ".QuorRec";
}

}  // namespace quor
