// The host's byte-order conversions between a logger's big-endian report fields and
// the little-endian host blocks, by the field tables of protocol_constants.h.
#pragma once

#include <cstdint>

#include "model/device_types.h"
#include "model/live_block.h"
#include "model/param_block.h"

namespace quor {

void ParamBlockFromWire(const uint8_t* wire, DeviceType type, ParamBlock& block);  // 88 bytes
void ParamBlockToWire(const ParamBlock& block, DeviceType type, uint8_t* wire);    // 88 bytes
void LiveBlockFromWire(const uint8_t* wire, DeviceType type, LiveBlock& block);    // 31 bytes

}  // namespace quor
