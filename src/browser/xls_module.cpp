// The module quor-xls.so: the calls into libgsf, behind the table of workbook_module.h.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include "browser/workbook_module.h"

namespace quor {
namespace {

// Writes `stream` as the only stream, "Workbook", of an OLE compound document built in memory;
// `document` is filled only on success.
bool CompoundDocument(const std::string& stream, std::vector<uint8_t>& document) {
  // gsf_init runs once per process, on the first call.
  static const bool initialised = [] {
    gsf_init();
    return true;
  }();
  (void)initialised;
  GsfOutput* memory = gsf_output_memory_new();
  GsfOutfile* container = gsf_outfile_msole_new(memory);
  GsfOutput* child = gsf_outfile_new_child(container, "Workbook", FALSE);
  bool ok = gsf_output_write(child, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
  // The child is closed before the container even after a failed write, and `ok` collects every
  // failure.
  ok = gsf_output_close(child) && ok;
  g_object_unref(child);
  ok = gsf_output_close(GSF_OUTPUT(container)) && ok;
  g_object_unref(container);
  if (ok) {
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
    document.assign(data, data + gsf_output_size(memory));
  }
  g_object_unref(memory);
  return ok;
}

}  // namespace
}  // namespace quor

// The C entry the loader resolves by name; it returns one static table.
extern "C" const quor::XlsModule* QuorXlsModule() {
  static const quor::XlsModule module = {quor::CompoundDocument};
  return &module;
}
