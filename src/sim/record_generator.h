// Made-up record sets with plausible readings, for the simulated logger, the sample
// files of the command line and the tests.
#pragma once

#include <cstdint>

#include "model/device_types.h"
#include "model/param_block.h"
#include "model/record_set.h"

namespace quor {

struct GeneratorOptions {
  DeviceType type = 1;
  int records = 1000;                  // stored record count (type 2 circular: see wraps)
  uint32_t startTime = 1'600'000'000;  // record start time written to the block
  int intervalSeconds = 60;            // encoded as seconds, minutes or hours when exact
  uint32_t seed = 1;                   // same seed, same records
  int wraps = 0;                       // type 2: circular recording with this wrap count
};

// A ParamBlock of plausible settings for the type (address, number, name, limits,
// units, start mode, counts and times from the options). The alarm limits lie inside
// the generated daily swing, so that recordings and live readings cross them.
ParamBlock MakeParamBlock(const GeneratorOptions& options);

// Raw record bytes of one reading, in the type's record layout. Values are in the
// held units (°C, %, hPa, kPa, dB, ppm, mg/m3) and clamped to what the layout holds.
struct Reading {
  float temperature = 20, humidity = 50, pressure = 1013.2f, diffPressure = 0.5f, sound = 45,
        gas = 600;
};
void EncodeRecord(DeviceType type, const Reading& reading, uint8_t* out);

// The code of a value: (value + offset) × scale rounded to the nearest whole number
// within [low, high]; low for a value that is not a number.
int Code(double value, double scale, double offset, int low, int high);

// Sets the alarm-occurred flags of `block` that `reading` raises, as the logger does for
// each record it stores: the record's temperature code (sound level for types 7 and 9)
// or humidity code at or below the block's low limit or at or above its high limit.
// Types 8 and 11 hold their gas limit where the humidity flags would be and get none.
void NoteAlarms(DeviceType type, const Reading& reading, ParamBlock& block);

// The reading of record `index` of a smoothly varying series (daily cycle, noise).
Reading GenerateReading(DeviceType type, int index, uint32_t seed);

// A complete record set: header, parameters with the alarms its records raise, and
// records; validBytes set.
RecordSet GenerateRecordSet(const GeneratorOptions& options);

}  // namespace quor
