// Opening the store: a damaged file is moved aside, never repaired in place or overwritten, so
// whatever it still holds can be recovered by hand.
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsSchema.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/Sqlite.h"
#ifdef __EMSCRIPTEN__
#include "platform/prefs/BrowserStorage.h"
#endif

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 2> kSideFiles{"-wal", "-shm"};

void checkIntegrity(sqlite3* db) {
  sqlite::Statement check(db, "PRAGMA integrity_check(1)");
  auto use = check.use();
  int rc = use.step();
  if (rc != SQLITE_ROW) throw sqlite::Error(sqlite3_extended_errcode(db), sqlite::lastMessage(db));
  std::string result = use.columnText(0);
  if (result != "ok") throw sqlite::Error(SQLITE_CORRUPT, "integrity check failed: " + result);
}

void useWriteAheadLog(sqlite3* db, const std::string& path) {
  sqlite::Statement pragma(db, "PRAGMA journal_mode = WAL");
  auto use = pragma.use();
  int rc = use.step();
  if (rc == SQLITE_ROW) {
    std::string mode = use.columnText(0);
    if (mode != "wal" && mode != "memory")
      Log::warning("Prefs store " + path + " stays in journal mode " + mode + " instead of the write-ahead log");
    return;
  }
  sqlite::Error error(sqlite3_extended_errcode(db), sqlite::lastMessage(db));
  if (error.meansDamagedFile()) throw error;
  // A store that cannot change its journal (a read-only file) can still be read.
  Log::warning("Prefs store " + path + " could not switch to the write-ahead log: " + error.what());
}

int64_t singleNumber(sqlite3* db, const char* sql) {
  sqlite::Statement query(db, sql);
  auto use = query.use();
  if (use.step() != SQLITE_ROW) throw sqlite::Error(sqlite3_extended_errcode(db), sqlite::lastMessage(db));
  return use.columnInt(0);
}

// Runs before anything is written, so a database of some other program is moved aside exactly as
// it was. Ours is either brand new (version 0, nothing in it) or has the prefs table. True when
// it has the table. One read transaction: a store that another process is creating this moment
// is seen either before or after its creation, never half-way, so it is never taken for foreign.
bool checkLayout(sqlite3* db) {
  sqlite::exec(db, "BEGIN");
  try {
    int64_t version = singleNumber(db, "PRAGMA user_version");
    bool empty = version == 0 && singleNumber(db, "SELECT count(*) FROM sqlite_schema") == 0;
    if (!empty && version <= 0) throw sqlite::Error(SQLITE_CORRUPT, "not a prefs store: it holds other tables");
    if (!empty) {
      try {
        sqlite::Statement probe(db, "SELECT key, type, value FROM prefs LIMIT 0");
      } catch (const sqlite::Error& e) {
        if (e.meansDamagedFile()) throw;
        throw sqlite::Error(SQLITE_CORRUPT, std::string("not a prefs store: ") + e.what());
      }
    }
    sqlite::exec(db, "COMMIT");
    return !empty;
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

struct Prepared {
  sqlite::Connection db;
  bool hasTable = false;
};

Prepared prepareConnection(const std::string& path, const PrefsOptions& options, bool immutable = false) {
  Prepared p{sqlite::openConnection(path, {.readOnly = options.readOnly, .vfs = options.vfs, .immutable = immutable})};
  sqlite3* db = p.db.get();
  // Another process may be creating or migrating the same store: worth waiting for at start.
  sqlite3_busy_timeout(db, std::max(options.busyTimeoutMs, PrefsStore::kOpenWaitMs));
  checkIntegrity(db);
  p.hasTable = checkLayout(db);
  if (!options.readOnly) {
#ifndef __EMSCRIPTEN__
    // In a browser the store lives in the page's memory and is copied to IndexedDB after each
    // commit: the rollback journal serves there, and the log's shared memory does not exist.
    useWriteAheadLog(db, path);
#endif
    // Prefs writes are rare; each must reach the disk before the write call returns.
    sqlite::exec(db, "PRAGMA synchronous = FULL");
    if (options.maxPageCount > 0)
      sqlite::exec(db, ("PRAGMA max_page_count = " + std::to_string(options.maxPageCount)).c_str());
    prefs_schema::migrate(db, path);
    p.hasTable = true;
  }
  // Healthy: from now on closing may fold the log into the file as usual (and a reader remove
  // the empty log it made).
  sqlite::keepLogOnClose(db, false);
  sqlite3_busy_timeout(db, options.busyTimeoutMs);
  return p;
}

std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

bool exists(const std::string& file) {
  std::error_code ec;
  return fs::exists(file, ec) || ec;
}

uintmax_t sizeOf(const std::string& file) {
  std::error_code ec;
  uintmax_t size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

bool taken(const std::string& candidate) {
  if (exists(candidate)) return true;
  for (const char* side : kSideFiles)
    if (exists(candidate + side)) return true;
  return false;
}

// A file that is gone already was moved by another process that found the same damage.
void moveFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec && ec != std::errc::no_such_file_or_directory)
    throw std::runtime_error("Cannot move the damaged prefs store " + from + " aside to " + to + ": " + ec.message());
}

// The write-ahead log and its index go with the file they belong to: left behind, they would be
// replayed into the new store. They go first, so no process ever sees the file without them.
std::string moveAside(const std::string& path) {
  std::string base = path + ".corrupt-" + utcStamp();
  for (int n = 1; n <= 1000; ++n) {
    std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    if (taken(candidate)) continue;
    for (const char* side : kSideFiles)
      if (exists(path + side)) moveFile(path + side, candidate + side);
    if (exists(path)) moveFile(path, candidate);
    return candidate;
  }
  throw std::runtime_error("Cannot find a free name to move the damaged prefs store " + path + " aside");
}

// A log holding transactions of a database that is missing or empty: SQLite would delete it on
// opening, and with it whatever it holds.
bool orphanLog(const std::string& path) {
  return sizeOf(path + "-wal") > 0 && (!exists(path) || sizeOf(path) == 0);
}

// Opening a damaged file may have made an empty log and its index beside it: they are not part of
// what was found, and leaving them would only confuse whoever recovers the file by hand.
void dropSideFilesMadeByUs(const std::string& path, const std::array<bool, kSideFiles.size()>& before) {
  if (before[0] || sizeOf(path + kSideFiles[0]) > 0) return;
  std::error_code ec;
  for (size_t i = 0; i < kSideFiles.size(); ++i)
    if (!before[i]) fs::remove(path + kSideFiles[i], ec);
}

struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileId&) const = default;
};

std::optional<FileId> fileId(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino};
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& path, const PrefsOptions& options) {
#ifdef __EMSCRIPTEN__
  // The page's synchronous copy may be newer than what IndexedDB gave back: a tab closed before
  // its last copy there ended.
  if (!options.readOnly) restoreFromBrowserStorage(path);
#endif
  if (orphanLog(path)) {
    if (options.readOnly)
      throw std::runtime_error("The prefs store " + path + " has a write-ahead log without its database");
    std::string aside = moveAside(path);
    Log::error("Prefs store " + path + " had a write-ahead log without its database; moved it to " + aside +
               "-wal and started an empty store");
  }
  for (int attempt = 0;; ++attempt) {
    std::optional<FileId> before = fileId(path);
    std::array<bool, kSideFiles.size()> sideBefore{};
    for (size_t i = 0; i < kSideFiles.size(); ++i) sideBefore[i] = exists(path + kSideFiles[i]);
    std::string damage;
    try {
      try {
        Prepared p = prepareConnection(path, options);
        return std::unique_ptr<PrefsStore>(new PrefsStore(path, std::move(p.db), options, p.hasTable));
      } catch (const sqlite::Error& e) {
        // A reader on a read-only folder or mount cannot make the log's index beside the file. With
        // no log there and none possible, nothing can be changing the file: read it as it stands.
        if (!options.readOnly || e.primaryCode() != SQLITE_CANTOPEN || sizeOf(path + "-wal") > 0 || !exists(path))
          throw;
        Prepared p = prepareConnection(path, options, true);
        return std::unique_ptr<PrefsStore>(new PrefsStore(path, std::move(p.db), options, p.hasTable));
      }
    } catch (const sqlite::Error& e) {
      if (!e.meansDamagedFile()) throw std::runtime_error("Cannot open the prefs store " + path + ": " + e.what());
      damage = e.what();
    }
    dropSideFilesMadeByUs(path, sideBefore);
    if (options.readOnly)
      throw std::runtime_error("The prefs store " + path + " is damaged (" + damage + "); it was left as it is");
    // The damaged file was replaced meanwhile (another process set it aside): look at the new one.
    if (before && fileId(path) != before && attempt == 0) continue;
    std::string aside = moveAside(path);
    Log::error("Prefs store " + path + " could not be read (" + damage + "); moved it to " + aside +
               " and started an empty store");
    try {
      Prepared p = prepareConnection(path, options);
      return std::unique_ptr<PrefsStore>(new PrefsStore(path, std::move(p.db), options, p.hasTable));
    } catch (const sqlite::Error& e) {
      throw std::runtime_error("Cannot create a prefs store at " + path + ": " + e.what());
    }
  }
}

}  // namespace qv
