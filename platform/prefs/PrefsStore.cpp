#include "platform/prefs/PrefsStore.h"

#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStoreParts.h"

namespace qv {

PrefsStore::Stored PrefsStore::Stored::fromRow(sqlite::Statement::Use& row, int typeColumn) {
  Stored v;
  v.type = row.columnInt(typeColumn);
  v.storage = row.columnType(typeColumn + 1);
  v.integer = row.columnInt(typeColumn + 1);
  v.real = row.columnDouble(typeColumn + 1);
  if (v.storage == SQLITE_TEXT) v.text = row.columnText(typeColumn + 1);
  return v;
}

std::optional<int32_t> PrefsStore::Stored::asInt() const {
  if (type != int64_t(PrefsType::Int) || storage != SQLITE_INTEGER) return std::nullopt;
  // A value no int32 write could have produced was not written by this store.
  if (integer < std::numeric_limits<int32_t>::min() || integer > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return int32_t(integer);
}

std::optional<float> PrefsStore::Stored::asFloat() const {
  if (type != int64_t(PrefsType::Float)) return std::nullopt;
  if (storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
  return float(real);
}

std::optional<std::string> PrefsStore::Stored::asString() const {
  if (type != int64_t(PrefsType::String) || storage != SQLITE_TEXT) return std::nullopt;
  return text;
}

PrefsStore::PrefsStore(std::string path, sqlite::Connection db)
    : path_(std::move(path)), db_(std::move(db)), statements_(std::make_unique<Statements>(db_.get())) {}

PrefsStore::~PrefsStore() = default;

std::optional<PrefsStore::Stored> PrefsStore::read(std::string_view key) const {
  auto use = statements_->select.use();
  int rc = use.bind(1, key).step();
  if (rc == SQLITE_ROW) return Stored::fromRow(use, 0);
  if (rc != SQLITE_DONE) reportFailure("read", key, rc);
  return std::nullopt;
}

bool PrefsStore::hasKey(std::string_view key) const { return read(key).has_value(); }

int32_t PrefsStore::getInt(std::string_view key, int32_t fallback) const {
  auto v = read(key);
  return v ? v->asInt().value_or(fallback) : fallback;
}

float PrefsStore::getFloat(std::string_view key, float fallback) const {
  auto v = read(key);
  return v ? v->asFloat().value_or(fallback) : fallback;
}

std::string PrefsStore::getString(std::string_view key, std::string_view fallback) const {
  auto v = read(key);
  auto s = v ? v->asString() : std::nullopt;
  return s ? *s : std::string(fallback);
}

template <typename Bind>
bool PrefsStore::execute(sqlite::Statement& statement, std::string_view what, std::string_view key,
                         Bind&& bind) {
  int rc;
  {
    auto use = statement.use();
    bind(use);
    rc = use.step();
  }
  if (rc == SQLITE_DONE) return true;
  reportFailure(what, key, rc);
  return false;
}

bool PrefsStore::setInt(std::string_view key, int32_t value) {
  return execute(statements_->upsert, "write", key, [&](auto& use) {
    use.bind(1, key).bind(2, int64_t(PrefsType::Int)).bind(3, int64_t(value));
  });
}

bool PrefsStore::setFloat(std::string_view key, float value) {
  return execute(statements_->upsert, "write", key, [&](auto& use) {
    use.bind(1, key).bind(2, int64_t(PrefsType::Float)).bind(3, double(value));
  });
}

bool PrefsStore::setString(std::string_view key, std::string_view value) {
  return execute(statements_->upsert, "write", key, [&](auto& use) {
    use.bind(1, key).bind(2, int64_t(PrefsType::String)).bind(3, value);
  });
}

bool PrefsStore::setInts(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
  if (!runSql("BEGIN IMMEDIATE", "start a write")) return false;
  for (const auto& [key, value] : values)
    if (!setInt(key, value)) return false;  // the failed write has rolled the transaction back
  return runSql("COMMIT", "commit a write");
}

bool PrefsStore::runSql(const char* sql, std::string_view what) {
  int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  reportFailure(what, {}, sqlite3_extended_errcode(db_.get()));
  return false;
}

bool PrefsStore::deleteKey(std::string_view key) {
  return execute(statements_->remove, "delete", key, [&](auto& use) { use.bind(1, key); });
}

bool PrefsStore::deleteAll() {
  return execute(statements_->removeAll, "delete all keys", {}, [](auto&) {});
}

std::vector<PrefsEntry> PrefsStore::entries() const {
  std::vector<PrefsEntry> out;
  auto use = statements_->list.use();
  int rc;
  while ((rc = use.step()) == SQLITE_ROW) {
    Stored v = Stored::fromRow(use, 1);
    PrefsEntry e;
    e.key = use.columnText(0);
    // The same readers as the getters, so a dump shows exactly what the game would read.
    if (auto i = v.asInt()) e.type = PrefsType::Int, e.i = *i;
    else if (auto f = v.asFloat()) e.type = PrefsType::Float, e.f = *f;
    else if (auto s = v.asString()) e.type = PrefsType::String, e.s = *s;
    else continue;  // rows no write of this store produces are unreadable to the getters too
    out.push_back(std::move(e));
  }
  if (rc != SQLITE_DONE) reportFailure("list the keys", {}, rc);
  return out;
}

void PrefsStore::reportFailure(std::string_view what, std::string_view key, int rc) const {
  std::string text = "Prefs store " + path_ + ": could not " + std::string(what);
  if (!key.empty()) text += " key \"" + std::string(key) + "\"";
  text += ": " + sqlite::lastMessage(db_.get()) + " (code " + std::to_string(rc) + ")";
  // SQLite rolls a failed autocommit statement back, except after some I/O errors; closing the
  // transaction here keeps later writes from joining a broken one.
  if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  Log::error(text);
}

}  // namespace qv
