// Loads quor-workbook.so at the first workbook written.
#include <string>

#include "browser/module_loader.h"
#include "browser/workbook_module.h"

namespace quor {

const WorkbookModule* LoadWorkbookModule(std::string& error) {
  static std::string loadError;
  static const WorkbookModule* const module = [] {
    using Entry = const WorkbookModule* (*)();
    const auto entry = reinterpret_cast<Entry>(LoadModuleEntry(
        QUOR_WORKBOOK_MODULE, QUOR_WORKBOOK_MODULE_BUILT, "QuorWorkbookModule", loadError));
    return entry ? entry() : nullptr;
  }();
  if (module == nullptr) error = loadError;
  return module;
}

}  // namespace quor
