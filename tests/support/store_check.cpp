/*
 * Opens the database read-only, so a missing file yields "cannot open" instead of being created.
 */
#include "support/store_check.h"

#include <sqlite3.h>

namespace baize::testing {

std::string integrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "";
          return 0;
        },
        &result, nullptr);
  }
  // Needed after a failed open too, which can still leave a handle to release.
  sqlite3_close(db);
  return result;
}

}  // namespace baize::testing
