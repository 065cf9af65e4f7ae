// What the targets that play a logger do with it. make_corpus.cpp runs the same with
// the simulated logger and records the transfers as their seeds, so that each seed
// walks a whole session.
#pragma once

#include <cstdint>

#include "link/instrument/instrument_controller.h"
#include "link/protocol/logger_link.h"

namespace quor::fuzz {

// Identification (the last of several loggers, as the device choice preselects it) and
// every transaction of the link, then a series of record blocks.
inline void RunTransactions(LoggerLink& link) {
  link.IdentifyLogger(
      [](const std::vector<LoggerEntry>& entries) { return static_cast<int>(entries.size()) - 1; });
  if (!link.connected()) return;
  LiveBlock live;
  if (link.ReadLive(live)) FormatLiveTexts(live, link.deviceType());
  ParamBlock block;
  for (ParamSource source :
       {ParamSource::Current, ParamSource::Recording, ParamSource::StopThenRecording}) {
    if (link.ReadParams(source, block)) FormatParamTexts(block, link.deviceType());
  }
  link.WriteParams(block);
  link.SetLoggerClock();
  for (int i = 0; i < 8; ++i) {
    uint8_t destination[60];
    link.ReadRecordBlock(i, destination);
  }
  link.OnDeviceChange(false, link.devicePath());
}

// A download as the instrument commands run it: connect, confirm, the download timer.
inline DownloadResult RunDownload(InstrumentController& controller) {
  if (!controller.connect() || !controller.receiveData()) return DownloadResult::NotStarted;
  return controller.onDownloadTimer();
}

}  // namespace quor::fuzz
