#include "platform/prefs/PrefsSchema.h"

#include <sqlite3.h>

#include <array>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/Sqlite.h"

namespace qv::prefs_schema {
namespace {

// Step n takes the database from version n to n + 1. Append new steps; never edit old ones.
// The value column has no declared type, so SQLite keeps each value exactly as bound ("123"
// stays text). A float entry holds NULL for NaN, which SQLite cannot store as a real.
constexpr std::array<const char*, 1> kSteps{
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
    " value CHECK (value IS NOT NULL OR type = 1)"
    ") WITHOUT ROWID",
};

int currentVersion(sqlite3* db) {
  sqlite::Statement query(db, "PRAGMA user_version");
  auto use = query.use();
  int rc = use.step();
  if (rc != SQLITE_ROW) throw sqlite::Error(sqlite3_extended_errcode(db), sqlite::lastMessage(db));
  return int(use.columnInt(0));
}

bool emptySchema(sqlite3* db) {
  sqlite::Statement query(db, "SELECT count(*) FROM sqlite_schema");
  auto use = query.use();
  if (use.step() != SQLITE_ROW) throw sqlite::Error(sqlite3_extended_errcode(db), sqlite::lastMessage(db));
  return use.columnInt(0) == 0;
}

// Runs step `from` if the database is still at that version once the write lock is held, so a
// second process opening the same file at the same time does not apply it twice.
void applyStep(sqlite3* db, int from) {
  sqlite::exec(db, "BEGIN IMMEDIATE");
  try {
    if (currentVersion(db) == from) {
      // The first step makes the table in an empty file only; the check and the step share the lock.
      if (from == 0 && !emptySchema(db)) throw sqlite::Error(SQLITE_CORRUPT, "not a prefs store: it holds other tables");
      sqlite::exec(db, kSteps[size_t(from)]);
      sqlite::exec(db, ("PRAGMA user_version = " + std::to_string(from + 1)).c_str());
    }
    sqlite::exec(db, "COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace

int latestVersion() { return int(kSteps.size()); }

void migrate(sqlite3* db, std::string_view path) {
  int version = currentVersion(db);
  if (version > latestVersion()) {
    Log::warning("Prefs store " + std::string(path) + " has schema version " + std::to_string(version) +
                 ", newer than this build's " + std::to_string(latestVersion()) + "; using it unchanged");
    return;
  }
  // Checked before any write, so an up-to-date database opens even when it cannot be written.
  for (int v = version; v >= 0 && v < latestVersion(); v = currentVersion(db)) applyStep(db, v);
}

}  // namespace qv::prefs_schema
