// A simulated logger: the device side of the report protocol over a clock, two
// parameter blocks, one recording with its stored records and the alarms they raised,
// live readings that move with time, the start button, and fault injection for tests.
//
// Reports are handled in wire byte order exactly as a logger sends and expects them.
// Stored records are not kept in memory: record j of a recording is the generated
// reading j of that recording's seed, so a recording of any length costs nothing.
// Records accumulate while a recording runs, one per interval of the clock's
// monotonic time, so setting the logger's clock does not add or drop records.
//
// Not thread-safe: one thread at a time drives a logger.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/hid/clock.h"
#include "link/protocol/protocol_constants.h"
#include "model/device_types.h"
#include "model/live_block.h"
#include "model/param_block.h"

namespace quor {

// Report lengths, id byte included. The protocol needs 61 bytes (id and 60 data
// bytes); 64 is the usual full-speed HID report size.
inline constexpr int kSimDefaultReportLength = 64;

struct SimLoggerOptions {
  DeviceType type = 1;
  // Records of the stored recording, ending at "now". Limited to the type's capacity;
  // for type 2 a count above 21336 is held as circular recording with one wrap.
  int records = 1000;
  int intervalSeconds = 60;
  // The stored recording still runs and keeps adding records.
  bool recording = true;
  // A logger that holds no parameter blocks and no records yet.
  bool blank = false;
  uint32_t seed = 1;
  // Type 2: the live readings come from the external probe.
  bool externalProbe = false;
  // Empty: the model string followed by " Data Logger".
  std::string productString;
  int inputReportLength = kSimDefaultReportLength;
  int outputReportLength = kSimDefaultReportLength;
};

class SimLogger {
 public:
  SimLogger(const SimLoggerOptions& options, Clock& clock);

  DeviceType type() const { return type_; }
  const std::string& productString() const { return product_; }
  int inputReportLength() const { return input_length_; }
  int outputReportLength() const { return output_length_; }

  // Device side of the transfers; buffer[0] is the report id. An input report fills
  // `length` bytes: the report up to the input report length, zeros after it. An
  // output report is read up to `length` bytes, missing bytes count as 0. False when
  // the transfer fails: unplugged, an injected fault, an unknown report id or a
  // length outside 1..256.
  bool getInputReport(uint8_t* buffer, size_t length);
  bool setOutputReport(const uint8_t* buffer, size_t length);

  // The logger's state in host order, brought up to date with the clock.
  uint8_t heldBlocks() const { return held_; }
  bool isRecording();
  bool waitingForButton() const { return armed_; }
  const ParamBlock& currentParams() const { return current_; }
  const ParamBlock& recordingParams();
  LiveBlock liveBlock();
  // The logger's clock: seconds since 1970, local clock time for types 2, 7, 8 and
  // 11, which keep local time.
  uint32_t loggerClock() const;
  int16_t timeZoneMinutes() const { return time_zone_minutes_; }
  // Records present (GetEffectiveRecordCount of the recording block) and the raw
  // bytes of present record i, oldest first.
  int storedRecordCount();
  void storedRecord(int index, uint8_t* out);

  // The start button: starts the recording armed by a parameter write with manual
  // start. False when none is armed.
  bool pressButton();

  // Faults. Counts add up; each failing transfer uses one.
  void failNextTransfers(int count);                 // any report
  void failReport(uint8_t reportId, int count = 1);  // transfers of one report id
  void sendNoData(int count);                        // report 8 replies all 0xFF
  void sendGarbage(int count);                       // input reports of random bytes
  void swapNextParamPackets();  // the next report 6 or 7 read begins with packet 1
  // Unplugged, every transfer fails. Replugging restores the logger; connections
  // opened before the unplug stay dead (plugCount() tells them apart).
  void unplug();
  void replug();
  bool plugged() const { return plugged_; }
  int plugCount() const { return plug_count_; }

 private:
  struct Recording {
    uint32_t seed = 0;
    int64_t startMs = 0;  // monotonic time of the first sample
    int64_t intervalMs = 1000;
    int64_t taken = 0;    // records taken; circular recording counts across wraps
    int64_t checked = 0;  // records already checked against the alarm limits
    int64_t limit = 0;    // records after which it stops (not for circular recording)
    bool circular = false;
    bool running = false;
  };

  bool consumeFault(uint8_t reportId);
  void update();
  void noteAlarms();
  void startRecording();
  void handleSetClock(const uint8_t* report);
  void handleParamPacket(const uint8_t* report);
  void applyWrittenParams(const ParamBlock& written);
  void fillParams(uint8_t* report, uint8_t id);
  void fillRecordBlock(uint8_t* report);
  int64_t utcNow() const;
  uint32_t blockClock() const;  // clock of the block's times: local for type 2
  uint32_t nextRandom();

  DeviceType type_;
  Clock& clock_;
  std::string product_;
  int input_length_;
  int output_length_;
  uint32_t live_seed_;
  int64_t live_start_ms_;  // monotonic time where the live series begins
  bool external_probe_;

  int64_t clock_offset_ = 0;  // logger clock minus the computer's, seconds
  int16_t time_zone_minutes_ = 0;
  uint8_t held_ = 0;
  bool armed_ = false;
  ParamBlock current_;
  ParamBlock recording_params_;
  Recording recording_;
  int recordings_started_ = 0;

  std::array<uint8_t, kParamWireImageSize> written_image_{};  // report 2 packets being assembled
  bool have_packet0_ = false;
  std::array<uint8_t, 2> next_packet_{};  // next packet of reports 6 and 7
  bool swap_packets_ = false;
  int selected_block_ = 0;

  int fail_next_ = 0;
  std::array<int, 256> fail_report_{};
  int no_data_ = 0;
  int garbage_ = 0;
  uint32_t random_state_;
  bool plugged_ = true;
  int plug_count_ = 0;
};

}  // namespace quor
