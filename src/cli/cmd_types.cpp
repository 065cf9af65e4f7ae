// quorctl types: the device types with their models, record sizes, capacities and
// channels.
#include <cstdio>
#include <string>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "model/device_types.h"

namespace quor::cli {
namespace {

// Prints one line for each device type from kFirstDeviceType to kLastDeviceType with its model
// name, record size, record capacity and the display channels its channel mask enables.
// ChannelUnits gives the units each channel can be shown in, joined by |, from the unit helpers of
// the device model.
const Usage kUsage = {
    "types",
    "usage: quorctl types\n"
    "\n"
    "Lists the device types, one a line: number, model string, bytes per stored\n"
    "record, record capacity, and the channels by their keys (as plot --channels\n"
    "takes them) with their units; a | separates the units a logger can be set to.\n"
    "\n"};

// The units display channel `channel` of `type` can be shown in, "℃|℉".
std::string ChannelUnits(DeviceType type, int channel) {
  // Both temperature units, the one for false first.
  const std::string temperature = std::string(TempUnitText(false)) + "|" + TempUnitText(true);
  switch (channel) {
    case kDispTemperature:
      return temperature;
    case kDispHumidity:
      return "%RH";
    case kDispDerived:
      // The derived channel is air density on types that derive it, otherwise a temperature.
      return DerivesAirDensity(type) ? "kg/m3" : temperature;
    case kDispPressure:
    case kDispDiffPressure: {
      // Type 6 has four pressure unit codes; the others three (a fourth reads as the first).
      std::string units;
      // PressureUnitCodes sets how many codes are listed; each unit after the first is preceded by
      // a |.
      for (int code = 0; code < PressureUnitCodes(type); ++code)
        units += std::string(code ? "|" : "") + PressureUnit(code, type).unit;
      return units;
    }
    case kDispSound:
      return "dB";
    case kDispFlow:
      return std::string(FlowUnitText(0)) + "|" + FlowUnitText(0x40);
    default:
      // Any other channel shows PPM when the type's mask has kChCo2, else mg/m3.
      return (GetChannelMask(type) & kChCo2) != 0 ? "PPM" : "mg/m3";
  }
}

}  // namespace

int RunTypes(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  std::string error;
  if (!CheckOperands(args, 0, "takes no arguments", error)) return kUsage.error(error);
  std::string text = "TYPE  MODEL    RECORD-BYTES  CAPACITY  CHANNELS\n";
  for (DeviceType type = kFirstDeviceType; type <= kLastDeviceType; ++type) {
    // snprintf truncates a line head longer than 64 bytes rather than overflowing the buffer.
    char head[64];
    std::snprintf(head, sizeof head, "%-4d  %-7s  %-12d  %-8d ", type, GetModelName(type).c_str(),
                  GetRecordSize(type), GetRecordCapacity(type));
    text += head;
    for (int channel : GetDisplayChannels(GetChannelMask(type)))
      text +=
          std::string(" ") + ChannelKey(type, channel) + "(" + ChannelUnits(type, channel) + ")";
    text += "\n";
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return kExitOk;
}

}  // namespace quor::cli
