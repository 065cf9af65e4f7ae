// A logger whose product strings, report lengths and every reply come from the fuzz
// input (scripted_logger.h), while the link identifies it and runs each transaction,
// then a series of record blocks.
#include <cstddef>
#include <cstdint>

#include "link/hid/clock.h"
#include "link/protocol/logger_link.h"
#include "logger_sessions.h"
#include "scripted_logger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quor;
  test::Script script;
  std::vector<test::ScriptedDevice> devices;
  fuzz::ReadScriptedLogger(data, size, script, devices);
  test::ScriptedBackend backend(script, devices);
  ManualClock clock;
  LoggerLink link(backend, clock, -480);
  fuzz::RunTransactions(link);
  return 0;
}
