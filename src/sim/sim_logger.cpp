/*
 * Simulates the device end of the logger's report protocol. getInputReport and setOutputReport
 * check the length, the id and any injected fault, then build a live, record or parameter reply,
 * or apply a clock set, a parameter write, a stop or a block selection. State lives in the current
 * block, the recording block, a Recording, and held_, where bit 1 means the current block is held
 * and bit 2 the recording block. Each reader of recording state calls update() first, so counts
 * and alarms keep up with the clock's monotonic time. Records are regenerated on demand from the
 * recording's seed and the record's absolute index.
 */
#include "sim/sim_logger.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "link/hid/hid_device.h"
#include "link/protocol/protocol_constants.h"
#include "model/sample_table.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

// The live readings run through the generator's day of 1440 records in ten minutes,
// so that a session sees them cross the alarm limits and come back.
constexpr double kLiveDayMs = 10 * 60 * 1000;
// With kLiveDayMs, 1440 records pass in 600000 ms, one every 416.7 ms, so after 30 s the live
// position is 72.
constexpr double kRecordsPerDay = 1440;

// The limit of a non-circular recording: ring types stop at the line capacity, below their full
// record capacity.
int LinearCapacity(DeviceType type) {
  return HasRecordRing(type) ? kRingLineCapacity : GetRecordCapacity(type);
}

// A live word: the code of a value, unsigned or two's complement.
uint16_t UnsignedCode(double value, double scale, double offset = 0) {
  // Passes the range of an unsigned word, 0..65535, as the bounds of the code.
  return static_cast<uint16_t>(Code(value, scale, offset, 0, 65535));
}

uint16_t SignedCode(double value, double scale) {
  // The bounds are the int16_t range, and going through int16_t turns a negative code into its bit
  // pattern, so -1 becomes 0xFFFF.
  return static_cast<uint16_t>(static_cast<int16_t>(Code(value, scale, 0, -32768, 32767)));
}

// Linear in f: f = 0 gives a, f = 1 gives b, and f = 0.25 between temperatures 20 and 24 gives 21.
Reading Blend(const Reading& a, const Reading& b, float f) {
  auto mix = [f](float x, float y) { return x + (y - x) * f; };
  Reading r;
  r.temperature = mix(a.temperature, b.temperature);
  r.humidity = mix(a.humidity, b.humidity);
  r.pressure = mix(a.pressure, b.pressure);
  r.diffPressure = mix(a.diffPressure, b.diffPressure);
  r.sound = mix(a.sound, b.sound);
  r.gas = mix(a.gas, b.gas);
  return r;
}

// The logger's side of the wire: it sends its blocks so that the host's conversion
// of the same table brings them back to host order.
void ParamBlockToLoggerWire(const ParamBlock& block, DeviceType type, uint8_t* wire) {
  std::memcpy(wire, block.bytes.data(), ParamBlock::kSize);
  // Reverses with the host's receipt table, so the host's own reversal on receipt restores host
  // order.
  ReverseWireFields(kParamReceiptFields, type, wire);
}

void ParamBlockFromHostWire(const uint8_t* wire, DeviceType type, ParamBlock& block) {
  std::memcpy(block.bytes.data(), wire, ParamBlock::kSize);
  // Undoes the reversal the host applied with its sending table.
  ReverseWireFields(kParamSendingFields, type, block.bytes.data());
}

void LiveBlockToLoggerWire(const LiveBlock& block, DeviceType type, uint8_t* wire) {
  std::memcpy(wire, block.bytes.data(), LiveBlock::kSize);
  ReverseWireFields(kLiveFields, type, wire);
}

}  // namespace

// Report lengths are clamped to 1..kReportBufferSize, and the time zone comes from the computer's
// clock at construction.
SimLogger::SimLogger(const SimLoggerOptions& options, Clock& clock)
    : type_(options.type),
      clock_(clock),
      product_(options.productString.empty() ? GetModelName(options.type) + " Data Logger"
                                             : options.productString),
      input_length_(std::clamp(options.inputReportLength, 1, static_cast<int>(kReportBufferSize))),
      output_length_(
          std::clamp(options.outputReportLength, 1, static_cast<int>(kReportBufferSize))),
      live_seed_(options.seed),
      live_start_ms_(clock.elapsedMs()),
      external_probe_(HasExternalProbe(options.type) && options.externalProbe),
      time_zone_minutes_(ComputeTimeZoneMinutes(clock.nowSeconds())),
      random_state_(options.seed * 2654435761u + 1) {
  // A blank logger keeps held_ at 0, so it reports neither block and no records.
  if (options.blank) return;

  const int records = std::clamp(options.records, 0, GetRecordCapacity(type_));
  const bool circular = HasRecordRing(type_) && records > kRingLineCapacity;
  // For a ring type with records = kRingLineCapacity + 100, taken is kRingSlots + 100: one full
  // wrap plus 100 records in the current one.
  const int64_t taken = circular ? kRingSlots + records - kRingLineCapacity : records;

  GeneratorOptions generator;
  generator.type = type_;
  // The generator gets the records of the current wrap, and wraps records the completed wrap.
  generator.records = circular ? records - kRingLineCapacity : records;
  generator.wraps = circular ? 1 : 0;
  generator.intervalSeconds = std::max(1, options.intervalSeconds);
  generator.seed = options.seed;
  // The interval is read back from the block MakeParamBlock builds, so the recording's pace
  // matches what the block states, at least 1 s.
  const int64_t intervalSeconds = std::max(1, GetIntervalSeconds(MakeParamBlock(generator)));
  // The start is set back by every taken record, so the last one falls at now: 1000 records at 60
  // s start 60000 s ago.
  generator.startTime = blockClock() - static_cast<uint32_t>(taken * intervalSeconds);
  ParamBlock block = MakeParamBlock(generator);
  // A running recording goes on up to the capacity; circular recording has no end.
  if (circular) {
    block.setU16(param::kConfiguredCount, param::kCircular);
  } else if (options.recording) {
    block.setU16(param::kConfiguredCount, static_cast<uint16_t>(LinearCapacity(type_)));
  }
  if (KeepsLocalClockTime(type_)) {
    block.setU16(param::kTimeZone, static_cast<uint16_t>(time_zone_minutes_));
  }
  current_ = block;
  recording_params_ = block;
  held_ = 1;

  Recording& r = recording_;
  r.seed = options.seed;
  r.intervalMs = intervalSeconds * 1000;
  r.taken = taken;
  // Back-dated like the start time, so update() at once finds elapsed / interval equal to taken.
  r.startMs = clock_.elapsedMs() - taken * r.intervalMs;
  r.circular = circular;
  r.limit = std::min<int64_t>(block.u16(param::kConfiguredCount), LinearCapacity(type_));
  // A linear recording already at its limit, for example records equal to the capacity, does not
  // run even with options.recording.
  r.running = options.recording && (circular || taken < r.limit);
  // With no records and nothing running, the recording block is not held.
  if (records > 0 || r.running) held_ |= 2;
  // Writes the stored count and checks the alarms of every generated record.
  update();
}

int64_t SimLogger::utcNow() const { return clock_.nowSeconds() + clock_offset_; }

uint32_t SimLogger::loggerClock() const {
  int64_t t = utcNow();
  // Takes the stored zone off UTC: a zone of 60 minutes subtracts 3600 s.
  if (KeepsLocalClockTime(type_)) t -= int64_t{time_zone_minutes_} * 60;
  return static_cast<uint32_t>(t);
}

uint32_t SimLogger::blockClock() const {
  // Types that shift the clock by zone keep block times on the logger clock; the others use UTC.
  return ShiftsClockByZone(type_) ? loggerClock() : static_cast<uint32_t>(utcNow());
}

void SimLogger::update() {
  Recording& r = recording_;
  if (r.running) {
    int64_t elapsed = clock_.elapsedMs() - r.startMs;
    // Time before startMs, such as a start delay, counts as 0, and max never lets taken drop. With
    // a 60000 ms interval, 185000 ms elapsed gives 3 records.
    r.taken = std::max(r.taken, elapsed > 0 ? elapsed / r.intervalMs : 0);
    // With limit 500 and time enough for 620 records, taken stops at 500 and the recording ends.
    if (!r.circular && r.taken >= r.limit) {
      r.taken = r.limit;
      r.running = false;
    }
  }
  // Without a recording block there are no counts to write.
  if (!(held_ & 2)) return;
  if (r.circular) {
    // The stored count is the position in the current wrap, and word 81 holds the wrap count,
    // capped at 65535. taken = 2 * kRingSlots + 5 gives 5 and 2.
    recording_params_.setU16(param::kStoredCount, static_cast<uint16_t>(r.taken % kRingSlots));
    recording_params_.setU16(param::kWord81,
                             static_cast<uint16_t>(std::min<int64_t>(r.taken / kRingSlots, 65535)));
  } else {
    recording_params_.setU16(param::kStoredCount, static_cast<uint16_t>(r.taken));
  }
  noteAlarms();
}

// Each record taken is checked against the recording's limits once; the flags stay set
// until the next recording starts, also when circular recording overwrites the record.
void SimLogger::noteAlarms() {
  Recording& r = recording_;
  // Resumes at checked, so no record is checked twice. startRecording resets checked to 0.
  for (; r.checked < r.taken; ++r.checked) {
    NoteAlarms(type_, GenerateReading(type_, static_cast<int>(r.checked), r.seed),
               recording_params_);
  }
}

bool SimLogger::isRecording() {
  update();
  return recording_.running;
}

const ParamBlock& SimLogger::recordingParams() {
  update();
  return recording_params_;
}

int SimLogger::storedRecordCount() {
  update();
  // A logger without a recording block reports no records.
  if (!(held_ & 2)) return 0;
  return std::min(GetEffectiveRecordCount(recording_params_, type_), GetRecordCapacity(type_));
}

void SimLogger::storedRecord(int index, uint8_t* out) {
  // Circular recording numbers its records across wraps; the present ones are the last.
  const int count = storedRecordCount();
  // If taken is 1000 and the count 300, present record 0 is generated reading 700.
  const int64_t first = recording_.circular ? recording_.taken - count : 0;
  const int absolute = static_cast<int>(first + index);
  EncodeRecord(type_, GenerateReading(type_, absolute, recording_.seed), out);
}

void SimLogger::startRecording() {
  const int delaySeconds = HasStartDelay(type_) ? current_.u16(param::kWord81) : 0;
  ParamBlock& p = recording_params_;
  p = current_;
  p.setU32(param::kStartTime, blockClock() + static_cast<uint32_t>(delaySeconds));
  p.setU16(param::kStoredCount, 0);
  p.setU8(param::kLowAlarm, 0);
  p.setU8(param::kHighAlarm, 0);
  if (!HasGasLimit(type_)) {
    p.setU8(param::kLowHumAlarm, 0);
    p.setU8(param::kHighHumAlarm, 0);
  }
  if (HasRecordRing(type_)) p.setU16(param::kWord81, 0);

  Recording& r = recording_;
  // Each start gets a new seed, live_seed_ + 1, + 2, ..., so its readings differ from the
  // constructor's recording, which used live_seed_ itself.
  r.seed = live_seed_ + static_cast<uint32_t>(++recordings_started_);
  r.intervalMs = int64_t{std::max(1, GetIntervalSeconds(current_))} * 1000;
  // During a start delay the recording counts as running while update() keeps taken at 0.
  r.startMs = clock_.elapsedMs() + int64_t{delaySeconds} * 1000;
  r.taken = 0;
  r.checked = 0;
  r.circular = HasRecordRing(type_) && current_.u16(param::kConfiguredCount) == param::kCircular;
  // A configured count of 0 gives a linear recording that never runs.
  r.limit = std::min<int>(current_.u16(param::kConfiguredCount), LinearCapacity(type_));
  r.running = r.circular || r.limit > 0;
  held_ |= 2;
  // Disarms, so the button cannot start the recording a second time.
  armed_ = false;
  update();
}

bool SimLogger::pressButton() {
  // Only a parameter write with manual start arms the button.
  if (!armed_) return false;
  startRecording();
  return true;
}

void SimLogger::applyWrittenParams(const ParamBlock& written) {
  // The recording state belongs to the logger: what the host sends there is ignored.
  ParamBlock next = written;
  // Copies a field of current_ over the written block, at the same offset and size.
  auto keep = [&](size_t offset, size_t size) {
    std::copy_n(current_.bytes.begin() + offset, size, next.bytes.begin() + offset);
  };
  keep(param::kStartTime, 4);
  keep(param::kStoredCount, 2);
  keep(param::kLowAlarm, 2);
  if (!HasGasLimit(type_)) keep(param::kLowHumAlarm, 2);
  if (HasRecordRing(type_)) keep(param::kWord81, 2);       // wrap count
  if (HasFirmwareVersion(type_)) keep(param::kWord83, 2);  // firmware version
  current_ = next;
  held_ |= 1;
  if (KeepsLocalClockTime(type_)) time_zone_minutes_ = next.s16(param::kTimeZone);

  // New settings end the running recording; its records stay until the next starts.
  update();
  recording_.running = false;
  // A nonzero start mode starts at once, or after the block's delay; zero waits for pressButton().
  if (next.u8(param::kStartMode) != 0) {
    startRecording();
  } else {
    armed_ = true;
  }
}

void SimLogger::handleSetClock(const uint8_t* report) {
  // The report carries big-endian seconds at bytes 1..4 and a zone in minutes at bytes 5..6.
  int64_t t = GetBigEndian32(report + 1);
  if (ShiftsClockByZone(type_)) {
    t += int64_t{time_zone_minutes_} * 60;  // the host sends the local clock
  } else if (KeepsLocalClockTime(type_)) {
    time_zone_minutes_ = static_cast<int16_t>(GetBigEndian16(report + 5));
  }
  // An offset against the computer's clock, so the logger clock keeps advancing. Recording pace
  // uses monotonic time and does not change.
  clock_offset_ = t - clock_.nowSeconds();
}

void SimLogger::handleParamPacket(const uint8_t* report) {
  const uint8_t packet = report[1];
  // Packet 0 fills the first half. Packet 1 is taken only after a packet 0 and resets the pair,
  // and a repeated packet 0 overwrites the first half.
  if (packet == 0) {
    std::copy_n(report + 2, kParamPacketPayload, written_image_.begin());
    have_packet0_ = true;
  } else if (packet == 1 && have_packet0_) {
    std::copy_n(report + 2, kParamPacketPayload, written_image_.begin() + kParamPacketPayload);
    have_packet0_ = false;
    ParamBlock written;
    ParamBlockFromHostWire(written_image_.data(), type_, written);
    applyWrittenParams(written);
  }
}

LiveBlock SimLogger::liveBlock() {
  update();
  // Live values follow the generated series at the live pace, blended between records.
  const double position =
      static_cast<double>(std::max<int64_t>(0, clock_.elapsedMs() - live_start_ms_)) *
      kRecordsPerDay / kLiveDayMs;
  // At 30.2 s the position is 72.48, so the reading blends 48% of the way from reading 72 to 73.
  const double whole = std::floor(position);
  // The fmod keeps the index within int range in a long session.
  const int index = static_cast<int>(std::fmod(whole, 1e8));
  const Reading v =
      Blend(GenerateReading(type_, index, live_seed_),
            GenerateReading(type_, index + 1, live_seed_), static_cast<float>(position - whole));
  const uint8_t mask = GetChannelMask(type_);

  LiveBlock b;
  b.setU32(live::kClock, loggerClock());
  if (held_ & 2) b.setU16(live::kCount, recording_params_.u16(param::kStoredCount));
  // Sound-only types put the sound level in the temperature word.
  b.setU16(live::kTemperature, IsSoundLevelOnly(type_) ? UnsignedCode(v.sound, 10)
                                                       : UnsignedCode(v.temperature, 10, 40));
  if (mask & kChHumidity) b.setU16(live::kHumidity, UnsignedCode(v.humidity, 10));
  // Limits appear only when a current block is held.
  if (held_ & 1) {
    b.setU16(live::kLowLimit, current_.u16(param::kLowLimit));
    b.setU16(live::kHighLimit, current_.u16(param::kHighLimit));
    if (HasSpeedAndWeighting(type_)) {
      // Speed and weighting types send two flags in place of the humidity limits.
      b.setU8(live::kLowHumLimit, current_.u8(param::kUnitByte) != 0 ? 1 : 0);
      b.setU8(live::kLowHumLimit + 1, current_.u8(param::kLowHumLimit) != 0 ? 1 : 0);
    } else if (!IsSoundLevelOnly(type_)) {
      b.setU16(live::kLowHumLimit, current_.u16(param::kLowHumLimit));
      b.setU16(live::kHighHumLimit, current_.u16(param::kHighHumLimit));
      b.setU8(live::kUnitByte, current_.u8(param::kUnitByte));
    }
    if (HasGasLimit(type_)) b.setU16(live::kWord27, current_.u16(param::kGasLimit));
  }
  b.setU8(live::kHeldBlocks, held_);
  b.setU8(live::kRecording, recording_.running ? 1 : 0);
  if (external_probe_) b.setU8(live::kExternalProbe, 1);

  if (mask & kChPressure) b.setU16(live::kGas, UnsignedCode(v.pressure, 10));
  if (mask & kChCo2) b.setU16(live::kGas, UnsignedCode(v.gas, 1));
  if (mask & kChFormaldehyde) b.setU16(live::kGas, UnsignedCode(v.gas, 100));
  if (HasRecordRing(type_) && (held_ & 2))
    b.setU16(live::kWord29, recording_params_.u16(param::kWord81));
  if (mask & kChDiffPressure) {  // with sound level and flow in the words after it
    b.setU16(live::kDiffPressure, SignedCode(v.diffPressure, 100));
    b.setU16(live::kWord27, UnsignedCode(v.sound, 10));
    // The flow the records give, read as m3/s, is reported in l/s.
    const float flow = AirFlow(v.pressure, v.temperature, v.humidity, v.diffPressure,
                               GetFlowCoefficients(current_));
    b.setU16(live::kWord29, SignedCode(flow, 1000));
  }
  return b;
}

void SimLogger::fillParams(uint8_t* report, uint8_t id) {
  const bool current = id == kReportCurrentParams;
  std::array<uint8_t, kParamWireImageSize> image{};
  // A block that is not held goes out as zeros.
  if (held_ & (current ? 1 : 2)) {
    ParamBlockToLoggerWire(current ? current_ : recordingParams(), type_, image.data());
  }
  // Each report id alternates its own packets 0, 1, 0, ...; after a swap the reads give 1, 0, 1.
  uint8_t& next = next_packet_[current ? 0 : 1];
  uint8_t packet = next;
  if (swap_packets_) {
    packet = 1;
    swap_packets_ = false;
  }
  next = packet ^ 1;
  report[1] = packet;
  // The packet number selects which half of the wire image is sent.
  std::copy_n(image.begin() + packet * kParamPacketPayload, kParamPacketPayload, report + 2);
}

void SimLogger::fillRecordBlock(uint8_t* report) {
  // Erased memory reads 0xFF: the unused tail of a block and records not present.
  std::memset(report + 1, kNoDataByte, kRecordPayloadSize);
  if (no_data_ > 0) {
    --no_data_;
    return;
  }
  const int size = GetRecordSize(type_);
  const int per = RecordsPerPayload(type_);
  const int count = storedRecordCount();
  for (int k = 0; k < per; ++k) {
    // Block b holds records b*per through b*per + per - 1: with 4 per block, block 3 gives 12..15.
    // Records past the count stay 0xFF.
    const int index = selected_block_ * per + k;
    if (index >= count) break;
    storedRecord(index, report + 1 + k * size);
  }
}

bool SimLogger::consumeFault(uint8_t reportId) {
  // Unplugged, every transfer fails without using up any fault count. General faults are used
  // before per-id ones.
  if (!plugged_) return true;
  if (fail_next_ > 0) {
    --fail_next_;
    return true;
  }
  if (fail_report_[reportId] > 0) {
    --fail_report_[reportId];
    return true;
  }
  return false;
}

uint32_t SimLogger::nextRandom() {
  // xorshift32
  random_state_ ^= random_state_ << 13;
  random_state_ ^= random_state_ >> 17;
  random_state_ ^= random_state_ << 5;
  return random_state_;
}

bool SimLogger::getInputReport(uint8_t* buffer, size_t length) {
  if (length < 1 || length > kReportBufferSize) return false;
  const uint8_t id = buffer[0];
  // The id is checked before consumeFault, so a transfer with an unknown id uses up no fault.
  if (id < kReportLive || id > kReportRecords || consumeFault(id)) return false;

  std::array<uint8_t, kReportBufferSize> report{};
  report[0] = id;
  // Garbage replaces the reply to any valid id once the fault checks pass.
  if (garbage_ > 0) {
    --garbage_;
    for (size_t i = 1; i < report.size(); ++i) report[i] = static_cast<uint8_t>(nextRandom());
  } else if (id == kReportLive) {
    LiveBlockToLoggerWire(liveBlock(), type_, report.data() + 1);
  } else if (id == kReportRecords) {
    fillRecordBlock(report.data());
  } else {
    fillParams(report.data(), id);
  }
  // The reply is cut at the input report length, and the rest of the caller's buffer is zeroed.
  const size_t n = std::min(length, static_cast<size_t>(input_length_));
  std::copy_n(report.begin(), n, buffer);
  std::fill(buffer + n, buffer + length, 0);
  return true;
}

bool SimLogger::setOutputReport(const uint8_t* buffer, size_t length) {
  if (length < 1 || length > kReportBufferSize) return false;
  const uint8_t id = buffer[0];
  if (id < kReportClock || id > kReportBlockRequest || consumeFault(id)) return false;

  std::array<uint8_t, kReportBufferSize> report{};
  // Copied into a zeroed array, so bytes beyond `length` read as 0.
  std::copy_n(buffer, length, report.begin());
  switch (id) {
    case kReportClock:
      handleSetClock(report.data());
      break;
    case kReportWriteParams:
      handleParamPacket(report.data());
      break;
    case kReportStop:
      // Counts records up to now, then stops the recording and disarms the button.
      update();
      recording_.running = false;
      armed_ = false;
      break;
    default:
      // The one id left in range selects a record block, big-endian at bytes 1..2.
      selected_block_ = GetBigEndian16(report.data() + 1);
      break;
  }
  return true;
}

// Negative counts add nothing. The same holds for each fault setter below.
void SimLogger::failNextTransfers(int count) { fail_next_ += std::max(0, count); }

void SimLogger::failReport(uint8_t reportId, int count) {
  fail_report_[reportId] += std::max(0, count);
}

void SimLogger::sendNoData(int count) { no_data_ += std::max(0, count); }

void SimLogger::sendGarbage(int count) { garbage_ += std::max(0, count); }

void SimLogger::swapNextParamPackets() { swap_packets_ = true; }

void SimLogger::unplug() { plugged_ = false; }

void SimLogger::replug() {
  // Only a change from unplugged counts, so a repeated replug leaves plug_count_ as it is.
  if (plugged_) return;
  plugged_ = true;
  ++plug_count_;
}

}  // namespace quor
