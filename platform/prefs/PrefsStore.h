#pragma once
// The application's key-value prefs store, one SQLite database per application. A key holds one
// typed value (int, float or string); writing a key with another type replaces it. Every write is
// its own transaction and returns only after it has been committed with a full sync, so an
// acknowledged write survives a killed process or a power loss.
//
// A write that fails for a reason that may pass (a full disk, a lock held elsewhere, an I/O or
// permission error) returns false, is logged at error level and is kept as unsaved: the next
// write, or retryUnsaved(), commits it together with everything written since, in order. Reads
// give what is committed, so a failed write leaves the previous value readable.
#include <chrono>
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
  // How long a write waits for another connection's lock before it fails and is kept as unsaved.
  // A game keeps it within a frame; opening the store always waits up to kOpenWaitMs.
  int busyTimeoutMs = 2000;
  // Opens for reading only: nothing is created, migrated or moved aside, and a damaged file
  // throws. A missing file throws too.
  bool readOnly = false;
  // retryUnsaved() tries again at most this often.
  int retryIntervalMs = 500;
  // An upper bound on the database's size in pages (SQLite's max_page_count); 0: none.
  int64_t maxPageCount = 0;
  // The SQLite VFS to open the file with; empty: the default one.
  std::string vfs{};
};

class PrefsStore {
 public:
  // Opens or creates the store at path (":memory:" for a private in-memory one). A file that SQLite
  // reports damaged, or another program's database, is renamed to path + ".corrupt-<UTC time>"
  // (never replacing an existing file) with its -wal and -shm exactly as found, the error is
  // logged with both paths, and an empty store is made in its place; so is a -wal found without
  // its database. Throws std::runtime_error only when no store can be made at path at all (or,
  // read-only, when the file is missing or damaged).
  static std::unique_ptr<PrefsStore> open(const std::string& path, const PrefsOptions& options = {});
  // Opening waits this long for a lock: another process may be creating the same store.
  static constexpr int kOpenWaitMs = 2000;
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

  // Commits the unsaved writes when the last try is at least retryIntervalMs old (always with
  // force). True when nothing is left unsaved. Cheap when nothing is.
  bool retryUnsaved(bool force = false);
  // Write calls that returned false since the store was opened.
  size_t failedWrites() const { return failedWrites_; }
  // Failed writes not yet committed by a later one (superseded ones count once).
  size_t unsavedWrites() const { return unsaved_.size(); }

 private:
  struct Statements;
  struct Stored;
  struct Change;
  using Write = std::vector<Change>;
  using Clock = std::chrono::steady_clock;
  PrefsStore(std::string path, sqlite::Connection db, const PrefsOptions& options, bool hasTable);
  std::optional<Stored> read(std::string_view key) const;
  bool commit(Write write, std::string_view what, std::string_view key);
  bool madeDurable(std::string_view what, std::string_view key);
  int apply(const Write& write);
  int applyAll(const Write* latest);
  void keepUnsaved(Write write);
  static bool supersedes(const Write& newer, const Write& older);
  void reportFailure(std::string_view what, std::string_view key, int rc) const;
  void rollback() const;

  std::string path_;
  sqlite::Connection db_;
  std::unique_ptr<Statements> statements_;  // null for an empty store opened read-only
  PrefsOptions options_;
  std::vector<Write> unsaved_;
  size_t failedWrites_ = 0;
  // A committed write whose copy outside the page could not be made (browser build only).
  bool notDurable_ = false;
  Clock::time_point lastTry_{};
};

}  // namespace qv
