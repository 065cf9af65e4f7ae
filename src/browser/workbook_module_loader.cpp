// Loads each workbook module at the first workbook of its kind written.
#include <string>

#include "browser/module_loader.h"
#include "browser/workbook_module.h"

namespace quor {
namespace {

// The table of the module `file` (`built` in the build tree), from its entry `symbol`;
// loaded once, the outcome kept for every later call.
template <typename Table>
const Table* LoadTable(const char* file, const char* built, const char* symbol,
                       std::string& error) {
  static std::string loadError;
  static const Table* const table = [&] {
    using Entry = const Table* (*)();
    const auto entry = reinterpret_cast<Entry>(LoadModuleEntry(file, built, symbol, loadError));
    return entry ? entry() : nullptr;
  }();
  if (table == nullptr) error = loadError;
  return table;
}

}  // namespace

const XlsxModule* LoadXlsxModule(std::string& error) {
  return LoadTable<XlsxModule>(QUOR_XLSX_MODULE, QUOR_XLSX_MODULE_BUILT, "QuorXlsxModule", error);
}

const XlsModule* LoadXlsModule(std::string& error) {
  return LoadTable<XlsModule>(QUOR_XLS_MODULE, QUOR_XLS_MODULE_BUILT, "QuorXlsModule", error);
}

}  // namespace quor
