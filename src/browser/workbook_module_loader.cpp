// Loads quor-workbook.so: where it is installed relative to the program's folder, or
// where the build tree made it for a program of the build tree.
#include <dlfcn.h>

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
  // A program in the build tree loads the module built with it; an installed one, the
  // module installed with it, never one of a build tree.
  const std::string folder = ExecutableFolder();
  const std::string path = folder.starts_with(QUOR_BUILD_TREE)
                               ? std::string(QUOR_WORKBOOK_MODULE_BUILT)
                               : folder + QUOR_WORKBOOK_MODULE_DIR "/" QUOR_WORKBOOK_MODULE;
  Loaded loaded;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    loaded.error = dlerror();
    return loaded;
  }
  using Entry = const WorkbookModule* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, "QuorWorkbookModule"));
  if (entry == nullptr) {
    loaded.error = dlerror();
    dlclose(handle);
    return loaded;
  }
  loaded.module = entry();
  return loaded;
}

}  // namespace

const WorkbookModule* LoadWorkbookModule(std::string& error) {
  static const Loaded loaded = Load();
  if (loaded.module == nullptr) error = loaded.error;
  return loaded.module;
}

}  // namespace quor
