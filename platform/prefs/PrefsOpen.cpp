// Opening the store: a damaged file is moved aside, never repaired in place or overwritten, so
// whatever it still holds can be recovered by hand.
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsSchema.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/Sqlite.h"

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
// it was. Ours is either brand new (version 0, nothing in it) or has the prefs table.
void checkLayout(sqlite3* db) {
  int64_t version = singleNumber(db, "PRAGMA user_version");
  if (version == 0 && singleNumber(db, "SELECT count(*) FROM sqlite_schema") == 0) return;
  if (version <= 0) throw sqlite::Error(SQLITE_CORRUPT, "not a prefs store: it holds other tables");
  try {
    sqlite::Statement probe(db, "SELECT key, type, value FROM prefs LIMIT 0");
  } catch (const sqlite::Error& e) {
    if (e.meansDamagedFile()) throw;
    throw sqlite::Error(SQLITE_CORRUPT, std::string("not a prefs store: ") + e.what());
  }
}

sqlite::Connection prepareConnection(const std::string& path, const PrefsOptions& options) {
  sqlite::Connection db = sqlite::openConnection(path);
  sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);
  checkIntegrity(db.get());
  checkLayout(db.get());
  useWriteAheadLog(db.get(), path);
  // Prefs writes are rare; each must reach the disk before the write call returns.
  sqlite::exec(db.get(), "PRAGMA synchronous = FULL");
  prefs_schema::migrate(db.get(), path);
  return db;
}

std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

bool taken(const std::string& candidate) {
  std::error_code ec;
  if (fs::exists(candidate, ec) || ec) return true;
  for (const char* side : kSideFiles)
    if (fs::exists(candidate + side, ec) || ec) return true;
  return false;
}

void moveFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) throw std::runtime_error("Cannot move the damaged prefs store " + from + " aside to " + to + ": " + ec.message());
}

// The write-ahead log and its index go with the file they belong to: left behind, they would be
// replayed into the new store.
std::string moveAside(const std::string& path) {
  std::string base = path + ".corrupt-" + utcStamp();
  for (int n = 1; n <= 1000; ++n) {
    std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    if (taken(candidate)) continue;
    moveFile(path, candidate);
    std::error_code ec;
    for (const char* side : kSideFiles)
      if (fs::exists(path + side, ec)) moveFile(path + side, candidate + side);
    return candidate;
  }
  throw std::runtime_error("Cannot find a free name to move the damaged prefs store " + path + " aside");
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& path, const PrefsOptions& options) {
  std::string damage;
  try {
    return std::unique_ptr<PrefsStore>(new PrefsStore(path, prepareConnection(path, options)));
  } catch (const sqlite::Error& e) {
    if (!e.meansDamagedFile()) throw std::runtime_error("Cannot open the prefs store " + path + ": " + e.what());
    damage = e.what();
  }
  std::string aside = moveAside(path);
  Log::error("Prefs store " + path + " could not be read (" + damage + "); moved it to " + aside +
             " and started an empty store");
  try {
    return std::unique_ptr<PrefsStore>(new PrefsStore(path, prepareConnection(path, options)));
  } catch (const sqlite::Error& e) {
    throw std::runtime_error("Cannot create a prefs store at " + path + ": " + e.what());
  }
}

}  // namespace qv
