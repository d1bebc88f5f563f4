#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace baize {

namespace {

// The name the library is installed under (its ABI version).
constexpr const char* kLibraryName = "libcurl.so.4";

struct Loaded {
  CurlLibrary library{};
  bool ok = false;
  std::string error;
};

template <class F>
bool resolve(void* handle, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out && error.empty()) error = std::string(kLibraryName) + " has no " + name;
  return out != nullptr;
}

Loaded load() {
  Loaded l;
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    l.error = std::string("cannot load ") + kLibraryName + (why ? std::string(": ") + why : std::string());
    return l;
  }
  CurlLibrary& c = l.library;
  bool ok = resolve(handle, "curl_global_init", c.globalInit, l.error);
  ok = resolve(handle, "curl_easy_init", c.easyInit, l.error) && ok;
  ok = resolve(handle, "curl_easy_cleanup", c.easyCleanup, l.error) && ok;
  ok = resolve(handle, "curl_easy_setopt", c.easySetopt, l.error) && ok;
  ok = resolve(handle, "curl_easy_getinfo", c.easyGetinfo, l.error) && ok;
  ok = resolve(handle, "curl_easy_strerror", c.easyStrerror, l.error) && ok;
  ok = resolve(handle, "curl_multi_init", c.multiInit, l.error) && ok;
  ok = resolve(handle, "curl_multi_cleanup", c.multiCleanup, l.error) && ok;
  ok = resolve(handle, "curl_multi_add_handle", c.multiAddHandle, l.error) && ok;
  ok = resolve(handle, "curl_multi_remove_handle", c.multiRemoveHandle, l.error) && ok;
  ok = resolve(handle, "curl_multi_perform", c.multiPerform, l.error) && ok;
  ok = resolve(handle, "curl_multi_info_read", c.multiInfoRead, l.error) && ok;
  if (ok && c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    l.error = std::string(kLibraryName) + " did not start";
    ok = false;
  }
  // The library stays loaded for the rest of the run, as linked libraries do.
  l.ok = ok;
  return l;
}

}  // namespace

const CurlLibrary* curlLibrary(std::string& error) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = load(); });
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace baize
