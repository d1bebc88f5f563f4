// A shared library opened while the game runs, for those only some of its paths need: it is
// mapped, and its own libraries linked, when first asked for instead of before the first frame.
#pragma once

#include <mutex>
#include <string>

namespace baize {

class LoadedLibrary {
 public:
  // Opens the library by its installed name (with its ABI version, "libcurl.so.4"); false, with
  // `error` set, when it cannot. An opened library stays loaded for the rest of the run.
  bool open(const char* name, std::string& error);
  // Looks a function up into `out`; false when the library has none, with `error` naming the
  // first one missing.
  template <class F>
  bool resolve(const char* symbol, F& out, std::string& error) const {
    out = reinterpret_cast<F>(find(symbol));
    if (!out && error.empty()) error = name_ + " has no " + symbol;
    return out != nullptr;
  }

 private:
  void* find(const char* symbol) const;
  void* handle_ = nullptr;
  std::string name_;
};

// The table of a library's functions, opened and filled in (`fill` resolves each one and may set
// the library up) on the first call for that table, from any thread; null when it cannot be, with
// the reason in `error`, the same on every later call.
template <class Table>
const Table* loadOnce(const char* name, bool (*fill)(const LoadedLibrary&, Table&, std::string&), std::string& error) {
  struct Loaded {
    Table table{};
    bool ok = false;
    std::string error;
  };
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [&] {
    LoadedLibrary library;
    loaded.ok = library.open(name, loaded.error) && fill(library, loaded.table, loaded.error);
  });
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.table;
}

}  // namespace baize
