/*
 * Finds a module's shared library in the build tree or the install folder, opens it with dlopen
 * and returns one symbol's address.
 */
#include "browser/module_loader.h"

#include <dlfcn.h>

#include "model/platform.h"

namespace quor {

void* LoadModuleEntry(const char* file, const char* builtPath, const char* symbol,
                      std::string& error) {
  const std::string folder = ExecutableFolder();
  const std::string path = folder.starts_with(QUOR_BUILD_TREE)
                               ? std::string(builtPath)
                               : folder + QUOR_MODULE_DIR "/" + file;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = dlerror();
    return nullptr;
  }
  void* entry = dlsym(handle, symbol);
  if (entry == nullptr) {
    error = dlerror();
    // The handle is closed only when the symbol is missing; a found entry keeps its library
    // loaded.
    dlclose(handle);
  }
  return entry;
}

}  // namespace quor
