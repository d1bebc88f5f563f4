/*
 * Wraps dlopen and dlsym; until open() succeeds, find() returns null for every symbol.
 */
#include "platform/app/loaded_library.h"

#include <dlfcn.h>

namespace baize {

bool LoadedLibrary::open(const char* name, std::string& error) {
  name_ = name;
  handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // dlerror() clears its message once read, so one call's result is kept and tested.
    const char* why = dlerror();
    error = std::string("cannot load ") + name + (why ? std::string(": ") + why : std::string());
  }
  return handle_ != nullptr;
}

void* LoadedLibrary::find(const char* symbol) const { return handle_ ? dlsym(handle_, symbol) : nullptr; }

}  // namespace baize
