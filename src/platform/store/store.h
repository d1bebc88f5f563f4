// The persistent key-value store: integers, floats and strings under string keys, in one SQLite
// file where every write is its own committed transaction.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace baize {

class Store {
 public:
  Store() = default;
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The save file of the user: $XDG_DATA_HOME/baize/baize.db, else ~/.local/share/baize/baize.db.
  static std::filesystem::path defaultPath();

  // Opens (or creates) the store in `file`; an empty path keeps it in memory for this run only.
  // A file that is not a valid store is salvaged: every value still readable in it is copied into
  // a fresh store, and the old file is moved aside under a timestamped name. A file that can only
  // be read (a read-only file or file system) is read, and every write is refused; the log says so
  // once. When the file cannot be opened at all the store falls back to memory and returns false.
  bool open(const std::filesystem::path& file);
  // Closes the file, folding its write-ahead log back into it.
  void close();
  bool isOpen() const { return db_ != nullptr; }
  // The file in use; empty while in memory.
  const std::filesystem::path& path() const { return path_; }
  // Where the last rejected file was moved to; empty when none was.
  const std::filesystem::path& movedAside() const { return movedAside_; }
  // Whether the file can only be read: its values are there, and writes fail.
  bool readOnly() const { return readOnly_; }

  // The value under `key`, or `fallback` when the key is absent or holds another type (an integer
  // reads as a float too).
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  // Whether `key` holds a value.
  bool has(std::string_view key) const;

  // Each write is committed before it returns; false (and a logged line) when it failed.
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  // Adds `delta` to the integer under `key` (absent, or of another type, counts as 0) in one
  // statement, so games sharing the file all count; the sum stops at the ends of an int's range.
  // The stored sum, or nothing when it could not be written.
  std::optional<int> addInt(std::string_view key, int delta);
  // Removes one key; removing an absent key succeeds.
  bool deleteKey(std::string_view key);
  // Removes every key.
  bool deleteAll();
  // Makes sure every committed write is in the main file on disk.
  bool flush();

 private:
  enum class Opened { Ok, NotAStore, Busy, ReadOnly, Failed };
  struct Row;
  Opened openPatiently(const std::string& target);
  Opened openFile(const std::string& target);
  bool openReadOnly(const std::filesystem::path& file);
  bool moveAside(const std::filesystem::path& file);
  static std::vector<Row> salvage(const std::filesystem::path& file);
  void restore(const std::vector<Row>& rows);
  bool prepareStatements();
  void finalizeStatements();
  sqlite3_stmt* lookup(std::string_view key) const;
  bool write(sqlite3_stmt* statement, std::string_view key, const char* what);
  void report(const char* what, std::string_view key) const;
  bool writable() const { return db_ && !readOnly_; }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* add_ = nullptr;
  bool readOnly_ = false;
  std::filesystem::path path_;
  std::filesystem::path movedAside_;
};

}  // namespace baize
