#pragma once
// Internals of PrefsStore shared by its translation units: the prepared statements and the raw
// form of a stored value before it is read as a type.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/Sqlite.h"

namespace qv {

// Keys and values are always bound parameters, never part of the SQL text.
struct PrefsStore::Statements {
  explicit Statements(sqlite3* db)
      : select(db, "SELECT type, value FROM prefs WHERE key = ?1"),
        upsert(db,
               "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"),
        remove(db, "DELETE FROM prefs WHERE key = ?1"),
        removeAll(db, "DELETE FROM prefs"),
        list(db, "SELECT key, type, value FROM prefs ORDER BY key"),
        begin(db, "BEGIN IMMEDIATE"),
        end(db, "COMMIT") {}

  sqlite::Statement select, upsert, remove, removeAll, list, begin, end;
};

// One entry's part of a write, kept as given until it is committed.
struct PrefsStore::Change {
  enum class Kind { Set, Remove, RemoveAll };
  Kind kind = Kind::Set;
  std::string key{};
  PrefsType type = PrefsType::Int;
  int64_t integer = 0;
  double real = 0;
  std::string text{};
};

struct PrefsStore::Stored {
  int64_t type = -1;
  int storage = SQLITE_NULL;  // SQLite's storage class of the value
  int64_t integer = 0;
  double real = 0;
  std::string text{};

  // The type at typeColumn and the value in the column after it.
  static Stored fromRow(sqlite::Statement::Use& row, int typeColumn);

  // Each gives nullopt when the entry is not of that type, so the caller uses its fallback.
  std::optional<int32_t> asInt() const;
  std::optional<float> asFloat() const;
  std::optional<std::string> asString() const;
};

}  // namespace qv
