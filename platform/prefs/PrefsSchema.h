#pragma once
// The prefs database's layout, versioned in PRAGMA user_version and only ever migrated forward.
#include <string_view>

struct sqlite3;

namespace qv::prefs_schema {

// Applies each missing step in its own transaction together with its version number, so a
// process killed during a migration leaves the previous version intact. Throws sqlite::Error.
// A database from a newer build is left as it is (and reported), never downgraded.
void migrate(sqlite3* db, std::string_view path);

int latestVersion();

}  // namespace qv::prefs_schema
