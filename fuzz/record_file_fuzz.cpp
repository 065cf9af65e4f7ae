// Record file bytes → load, decode, data view texts, chart feed and text export.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "browser/export_text.h"
#include "browser/table_texts.h"
#include "model/record_set.h"
#include "model/sample_table.h"

namespace {

// The input is handed to LoadRecordFile through an in-memory file.
const std::string& InputPath() {
  static const std::string path = [] {
    const int fd = memfd_create("record_file_fuzz", 0);
    if (fd < 0) std::abort();
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

bool StoreInput(const uint8_t* data, size_t size) {
  const int fd = std::stoi(InputPath().substr(InputPath().rfind('/') + 1));
  if (ftruncate(fd, 0) != 0) return false;
  for (size_t done = 0; done < size;) {
    const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!StoreInput(data, size)) return 0;
  quor::RecordSet set;
  quor::DeviceType type = 0;
  if (!quor::LoadRecordFile(InputPath(), set, type)) return 0;
  quor::SampleTable table;
  quor::DecodeRecords(type, set, table);

  quor::TableTexts view;
  view.showTable(std::make_shared<const quor::SampleTable>(table));
  quor::MakeExportText(view);
  // A range from the save time narrows the selection in a way the input controls.
  const int32_t from = static_cast<int32_t>(set.saveTime());
  view.Fill({from, static_cast<int32_t>(int64_t{from} + 86400)});
  for (int row = 0; row < view.shownCount(); ++row) {
    if (view.rowTexts(row).size() != view.columns().size()) std::abort();
  }
  const quor::ChartFeed& feed = view.chart();
  if (feed.pointCount > 0 && (feed.span < 10 || feed.xStep < 2)) std::abort();
  return 0;
}
