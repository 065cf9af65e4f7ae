// The arithmetic of a record download: how many records and blocks, how many
// records each block carries, the progress texts, the pacing waits and the name the
// save dialog proposes.
#pragma once

#include <string>

#include "model/device_types.h"
#include "model/param_block.h"

namespace quor {

struct DownloadPlan {
  int count = 0;   // records to fetch
  int size = 0;    // record size in bytes
  int per = 0;     // records per block
  int blocks = 0;  // blocks to fetch
};

// The effective record count of the recording block, limited to the type's capacity.
DownloadPlan PlanDownload(const ParamBlock& recording, DeviceType type);

// Records that block `block` carries: `per`, except for a short last block.
int BlockRecords(const DownloadPlan& plan, int block);

// Percent shown after `done` of `count` records: rounded, kept within 1..100.
int ProgressPercent(int done, int count);

// "%d%%(%d/%d)" of the percent, the records done and the count.
std::string ProgressText(int done, int count);

// Wait before fetching a block whose shown percent changed: 3000 ms spread over the
// blocks, 10 to 800 ms each, and 100 ms before the last block.
int PacingWaitMs(int blocks, bool lastBlock);

// The file name proposed for the downloaded recording: its instrument number, its
// measurement name and the local date of its first record, joined by "_" (blank
// fields left out), with ".QuorRec". Characters that some system does not allow in a
// file name (\ / : * ? " < > | and control characters) become "_".
std::string ProposedRecordFileName(const ParamBlock& recording, DeviceType type);

}  // namespace quor
