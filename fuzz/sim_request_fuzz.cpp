// Request lines from the fuzz input (sim_request.h), served by a simulated logger of a
// type taken from the input, as a client on its socket would send them; the clock moves
// between lines so that recordings grow, wrap and end on the way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "link/hid/clock.h"
#include "sim/sim_logger.h"
#include "sim/sim_socket_server.h"
#include "sim_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quor;
  using namespace quor::fuzz;
  if (size < kSimHeaderSize) return 0;
  auto u16At = [&](size_t pos) { return static_cast<uint16_t>(data[pos] | data[pos + 1] << 8); };
  ManualClock clock;
  SimLoggerOptions options;
  options.type = data[0] % 13;  // 0 and 12 are no logger's type
  options.records = u16At(1);
  options.intervalSeconds = u16At(3);
  options.recording = (data[5] & kSimRecording) != 0;
  options.blank = (data[5] & kSimBlank) != 0;
  options.inputReportLength = static_cast<int16_t>(u16At(6));
  options.outputReportLength = static_cast<int16_t>(u16At(8));
  SimLogger logger(options, clock);
  SimSocketServer server(logger);

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (size_t at = kSimHeaderSize; at < size;) {
    const uint8_t control = data[at++];
    const int64_t step = control >> kSimClockShift;
    clock.advanceMs(step * step * step * 1000);
    if (control & kSimNoData) logger.sendNoData(1);
    if (control & kSimSwapPackets) logger.swapNextParamPackets();
    if (control & kSimPressButton) logger.pressButton();
    const size_t end = std::min(input.find('\n', at), size);
    server.handleLine(input.substr(at, end - at));
    at = end + 1;
  }
  return 0;
}
