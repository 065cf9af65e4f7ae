/*
 * Converts parameter and live blocks between a logger's wire bytes and host blocks: each function
 * copies the block's kSize bytes, then reverses in place the fields its table lists for the device
 * type.
 */
#include "link/protocol/wire_format.h"

#include <cstring>

#include "link/protocol/protocol_constants.h"

namespace quor {

void ParamBlockFromWire(const uint8_t* wire, DeviceType type, ParamBlock& block) {
  std::memcpy(block.bytes.data(), wire, ParamBlock::kSize);
  ReverseWireFields(kParamReceiptFields, type, block.bytes.data());
}

void ParamBlockToWire(const ParamBlock& block, DeviceType type, uint8_t* wire) {
  std::memcpy(wire, block.bytes.data(), ParamBlock::kSize);
  ReverseWireFields(kParamSendingFields, type, wire);
}

void LiveBlockFromWire(const uint8_t* wire, DeviceType type, LiveBlock& block) {
  std::memcpy(block.bytes.data(), wire, LiveBlock::kSize);
  ReverseWireFields(kLiveFields, type, block.bytes.data());
}

}  // namespace quor
