#pragma once
// The application's key-value prefs store, one SQLite database per application. A key holds one
// typed value (int, float or string); writing a key with another type replaces it. Every write is
// its own transaction and returns only after it has been committed with a full sync, so an
// acknowledged write survives a killed process or a power loss.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/Sqlite.h"

namespace qv {

enum class PrefsType { Int = 0, Float = 1, String = 2 };

struct PrefsEntry {
  std::string key;
  PrefsType type = PrefsType::Int;
  int32_t i = 0;
  float f = 0;
  std::string s;
};

struct PrefsOptions {
  // How long a write waits for another connection's lock before it fails.
  int busyTimeoutMs = 2000;
};

class PrefsStore {
 public:
  // Opens or creates the store at path (":memory:" for a private in-memory one). A file that is not
  // a database or fails its integrity check is renamed to path + ".corrupt-<UTC time>" (never
  // replacing an existing file), the error is logged with both paths, and an empty store is made
  // in its place. Throws std::runtime_error only when no store can be made at path at all.
  static std::unique_ptr<PrefsStore> open(const std::string& path, const PrefsOptions& options = {});
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  bool hasKey(std::string_view key) const;
  // A missing key, or one holding another type, gives the fallback.
  int32_t getInt(std::string_view key, int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;

  // False when the write failed (logged at error level); the previous value stays readable.
  bool setInt(std::string_view key, int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  // Several int entries in one transaction: after a failure or a kill either all of them hold
  // their new values or none does (values that only make sense together, such as two halves).
  bool setInts(std::initializer_list<std::pair<std::string_view, int32_t>> values);
  bool deleteKey(std::string_view key);
  bool deleteAll();

  std::vector<PrefsEntry> entries() const;  // sorted by key (bytewise)
  const std::string& path() const { return path_; }

 private:
  struct Statements;
  struct Stored;
  PrefsStore(std::string path, sqlite::Connection db);
  std::optional<Stored> read(std::string_view key) const;
  template <typename Bind>
  bool execute(sqlite::Statement& statement, std::string_view what, std::string_view key, Bind&& bind);
  bool runSql(const char* sql, std::string_view what);
  void reportFailure(std::string_view what, std::string_view key, int rc) const;

  std::string path_;
  sqlite::Connection db_;
  std::unique_ptr<Statements> statements_;
};

}  // namespace qv
