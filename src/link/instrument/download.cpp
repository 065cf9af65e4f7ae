#include "link/instrument/download.h"

#include <algorithm>

#include "link/protocol/protocol_constants.h"
#include "model/text_helpers.h"

namespace quor {

DownloadPlan PlanDownload(const ParamBlock& recording, DeviceType type) {
  DownloadPlan plan;
  plan.count = std::min(GetEffectiveRecordCount(recording, type), GetRecordCapacity(type));
  plan.size = GetRecordSize(type);
  plan.per = RecordsPerPayload(type);
  plan.blocks = (plan.count + plan.per - 1) / plan.per;
  return plan;
}

int BlockRecords(const DownloadPlan& plan, int block) {
  if (block < plan.blocks - 1) return plan.per;
  int rest = plan.count % plan.per;
  return rest == 0 ? plan.per : rest;
}

int ProgressPercent(int done, int count) {
  double percent = static_cast<double>(done) / count * 100 + 0.5;
  return static_cast<int>(std::clamp(percent, 1.0, 100.0));
}

std::string ProgressText(int done, int count) {
  return Format("%d%%(%d/%d)", ProgressPercent(done, count), done, count);
}

int PacingWaitMs(int blocks, bool lastBlock) {
  if (lastBlock) return 100;
  return std::clamp(3000 / blocks, 10, 800);
}

}  // namespace quor
