// A record download as the instrument commands run it, from a logger whose every reply
// comes from the fuzz input (scripted_logger.h): connect, the live read and the
// question, the stop and the recording block, the paced record blocks, the save and
// the decoding of what arrived.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "document/record_document.h"
#include "link/hid/clock.h"
#include "link/instrument/instrument_controller.h"
#include "link/protocol/logger_link.h"
#include "link/scripted_ui.h"
#include "logger_sessions.h"
#include "scripted_logger.h"

namespace {

std::string g_folder;

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

// Where each download is saved: a folder made once, in memory where there is one, and
// removed at exit.
const std::string& SavePath() {
  static const std::string path = [] {
    g_folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    g_folder += "/quor_download_fuzz_XXXXXX";
    if (mkdtemp(g_folder.data()) == nullptr) std::abort();
    std::atexit(RemoveFolder);
    return g_folder + "/download.QuorRec";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quor;
  test::Script script;
  std::vector<test::ScriptedDevice> devices;
  fuzz::ReadScriptedLogger(data, size, script, devices);
  test::ScriptedBackend backend(script, devices);
  ManualClock clock;
  LoggerLink link(backend, clock, -480);
  test::ScriptedUi ui;
  ui.choice = 0;
  ui.savePath = SavePath();
  RecordDocument document;
  InstrumentController controller(link, clock, ui, document, InstrumentSettings{});
  if (fuzz::RunDownload(controller) != DownloadResult::Saved) return 0;
  // What was decoded lies within what arrived.
  const SampleTable& table = *document.table();
  const RecordSet& set = document.recordSet();
  if (set.validBytes > RecordSet::kBufferSize) std::abort();
  if (table.rows.size() > static_cast<size_t>(set.completeRecords(controller.deviceType()))) {
    std::abort();
  }
  return 0;
}
