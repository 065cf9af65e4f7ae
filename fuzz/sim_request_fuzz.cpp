// Request lines from the fuzz input, served by a simulated logger of a type taken from
// the input, as a client on its socket would send them; the clock moves between lines
// so that recordings grow, wrap and end on the way.
#include <fuzzer/FuzzedDataProvider.h>

#include "link/hid/clock.h"
#include "sim/sim_logger.h"
#include "sim/sim_socket_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace quor;
  FuzzedDataProvider data(bytes, size);
  ManualClock clock;
  SimLoggerOptions options;
  options.type = data.ConsumeIntegralInRange(0, 12);
  options.records = data.ConsumeIntegralInRange(-1, 70000);
  options.intervalSeconds = data.ConsumeIntegralInRange(0, 100000);
  options.recording = data.ConsumeBool();
  options.blank = data.ConsumeBool();
  options.inputReportLength = data.ConsumeIntegralInRange(-1, 300);
  options.outputReportLength = data.ConsumeIntegralInRange(-1, 300);
  SimLogger logger(options, clock);
  SimSocketServer server(logger);
  while (data.remaining_bytes() > 0) {
    clock.advanceMs(data.ConsumeIntegralInRange<int64_t>(0, 100'000'000));
    if (data.ConsumeBool()) logger.sendNoData(1);
    if (data.ConsumeBool()) logger.swapNextParamPackets();
    if (data.ConsumeBool()) logger.pressButton();
    server.handleLine(data.ConsumeRandomLengthString(1200));
  }
  return 0;
}
