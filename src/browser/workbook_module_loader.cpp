// Loads quor-workbook.so: where it is installed, relative to the program's folder, else
// where the build tree made it.
#include <dlfcn.h>
#include <unistd.h>

#include <string>

#include "browser/workbook_module.h"
#include "model/platform.h"

namespace quor {

namespace {

struct Loaded {
  const WorkbookModule* module = nullptr;
  std::string error;
};

Loaded Load() {
  const std::string folder = ExecutableFolder();
  const std::string candidates[] = {
      folder.empty() ? std::string() : folder + QUOR_WORKBOOK_MODULE_DIR "/" QUOR_WORKBOOK_MODULE,
      QUOR_WORKBOOK_MODULE_BUILT};
  Loaded loaded;
  for (const std::string& path : candidates) {
    if (path.empty()) continue;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      // A module that is there but cannot be loaded says more than one that is missing.
      const std::string reason = dlerror();
      if (loaded.error.empty() || access(path.c_str(), F_OK) == 0) loaded.error = reason;
      continue;
    }
    using Entry = const WorkbookModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "QuorWorkbookModule"));
    if (entry != nullptr) {
      loaded.module = entry();
      return loaded;
    }
    loaded.error = dlerror();
    dlclose(handle);
  }
  return loaded;
}

}  // namespace

const WorkbookModule* LoadWorkbookModule(std::string& error) {
  static const Loaded loaded = Load();
  if (loaded.module == nullptr) error = loaded.error;
  return loaded.module;
}

}  // namespace quor
