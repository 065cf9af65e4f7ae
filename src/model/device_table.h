// One row of the device table: the constants and the behaviour of one logger model.
// device_types.h answers every per-type question from these rows.
#pragma once

#include <cstdint>
#include <span>

#include "model/device_types.h"

namespace quor {

// Behaviour flags of a row (DeviceModel::traits); the predicates of device_types.h
// name what each means.
namespace trait {
enum : uint16_t {
  kLocalClock = 1 << 0,
  kClockZone = 1 << 1,
  kZoneShift = 1 << 2,
  kSoundOnly = 1 << 3,
  kAirDensity = 1 << 4,
  kRing = 1 << 5,
  kProbe = 1 << 6,
  kTempUnitOnly = 1 << 7,
  kSpeedWeighting = 1 << 8,
  kNoIndication = 1 << 9,
  kLedIndication = 1 << 10,
  kStartDelay = 1 << 11,
  kFirmware = 1 << 12,
  kTall = 1 << 13,
  kFourPressureUnits = 1 << 14,
};
}  // namespace trait

// Byte order on the wire (DeviceModel::wire): which of the fields that only some models
// send big-endian a row's model sends so. Offsets are those of the parameter block and
// the live block; the fields every model sends big-endian need no flag.
namespace wire {
enum : uint16_t {
  kParamLimits = 1 << 0,  // parameter bytes 61..64, both ways
  kParam49 = 1 << 1,      // parameter bytes 49..50, both ways
  kParam79 = 1 << 2,      // parameter bytes 79..80, both ways
  kParam81In = 1 << 3,    // parameter bytes 81..82, 83..84, 85..86 from the logger
  kParam83In = 1 << 4,
  kParam85In = 1 << 5,
  kParam81Out = 1 << 6,  // the same bytes to the logger
  kParam83Out = 1 << 7,
  kParam85Out = 1 << 8,
  kLiveValues = 1 << 9,   // live bytes 8..9, 14..17
  kLive23To28 = 1 << 10,  // live bytes 23..28
  kLive29 = 1 << 11,      // live bytes 29..30
};
}  // namespace wire

struct DeviceModel {
  const char* model;               // model string of the USB product string
  int recordSize;                  // bytes per stored record
  int capacity;                    // records a record file holds
  uint32_t magic;                  // first word of a record file
  uint8_t mask;                    // ChannelMask
  RecordLayout layout;             // how a record holds its values
  int liveRows;                    // rows of the live panel: 1, 2, 3 or 6
  uint16_t traits;                 // trait flags
  std::span<const int> paramRows;  // parameter list rows
  std::span<const int> counts;     // record count choices of the parameter dialog
  uint16_t wire = 0;               // wire flags
};

// The wire flags of `type`'s row (those of no particular model for an unknown type).
uint16_t WireFlags(DeviceType type);

// For tests: while it lives, `model` is one more device type after the last, so that a
// test shows what a new model needs. One at a time.
class ScopedDeviceModel {
 public:
  explicit ScopedDeviceModel(const DeviceModel& model);
  ~ScopedDeviceModel();
  ScopedDeviceModel(const ScopedDeviceModel&) = delete;
  ScopedDeviceModel& operator=(const ScopedDeviceModel&) = delete;
  DeviceType type() const;
};

}  // namespace quor
