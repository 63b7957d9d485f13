#include "platform/prefs/PrefsStore.h"

#ifdef __EMSCRIPTEN__
#include "platform/prefs/BrowserStorage.h"
#endif

#include <cmath>
#include <limits>
#include <vector>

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

PrefsStore::PrefsStore(std::string path, sqlite::Connection db, const PrefsOptions& options, bool hasTable)
    : path_(std::move(path)),
      db_(std::move(db)),
      statements_(hasTable ? std::make_unique<Statements>(db_.get()) : nullptr),
      options_(options) {}

PrefsStore::~PrefsStore() = default;

std::optional<PrefsStore::Stored> PrefsStore::read(std::string_view key) const {
  if (!statements_) return std::nullopt;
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

bool PrefsStore::setInt(std::string_view key, int32_t value) {
  return commit({{.key = std::string(key), .type = PrefsType::Int, .integer = value}}, "write", key);
}

bool PrefsStore::setFloat(std::string_view key, float value) {
  return commit({{.key = std::string(key), .type = PrefsType::Float, .real = value}}, "write", key);
}

bool PrefsStore::setString(std::string_view key, std::string_view value) {
  return commit({{.key = std::string(key), .type = PrefsType::String, .text = std::string(value)}}, "write", key);
}

bool PrefsStore::setInts(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
  Write write;
  std::string keys;
  for (const auto& [key, value] : values) {
    write.push_back({.key = std::string(key), .type = PrefsType::Int, .integer = value});
    keys += (keys.empty() ? "" : "\", \"") + std::string(key);
  }
  return commit(std::move(write), "write", keys);
}

bool PrefsStore::deleteKey(std::string_view key) {
  return commit({{.kind = Change::Kind::Remove, .key = std::string(key)}}, "delete", key);
}

bool PrefsStore::deleteAll() { return commit({{.kind = Change::Kind::RemoveAll}}, "delete all keys", {}); }

int PrefsStore::apply(const Write& write) {
  for (const Change& c : write) {
    int rc;
    if (c.kind == Change::Kind::RemoveAll) {
      rc = statements_->removeAll.use().step();
    } else if (c.kind == Change::Kind::Remove) {
      rc = statements_->remove.use().bind(1, c.key).step();
    } else {
      auto use = statements_->upsert.use();
      use.bind(1, c.key).bind(2, int64_t(c.type));
      if (c.type == PrefsType::Int) use.bind(3, c.integer);
      else if (c.type == PrefsType::Float) use.bind(3, c.real);
      else use.bind(3, std::string_view(c.text));
      rc = use.step();
    }
    if (rc != SQLITE_DONE) return rc;
  }
  return SQLITE_DONE;
}

// The unsaved writes and then the latest one, in one transaction: a later write never lands
// without the earlier ones it follows, and a failure leaves all of them as they were.
int PrefsStore::applyAll(const Write* latest) {
  int rc = statements_->begin.use().step();
  if (rc != SQLITE_DONE) return rc;
  for (const Write& w : unsaved_)
    if ((rc = apply(w)) != SQLITE_DONE) return rc;
  if (latest && (rc = apply(*latest)) != SQLITE_DONE) return rc;
  return statements_->end.use().step();
}

namespace {

// Failures that another try may not meet: a full disk, a lock held elsewhere, a file that is
// read-only for now, an I/O error. A refused value (too big, a constraint) fails every time.
bool mayPass(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_NOMEM:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool PrefsStore::commit(Write write, std::string_view what, std::string_view key) {
  if (!statements_) {
    Log::error("Prefs store " + path_ + ": could not " + std::string(what) + " key \"" + std::string(key) +
               "\": the store is open for reading only");
    ++failedWrites_;
    return false;
  }
  int rc = applyAll(&write);
  if (rc == SQLITE_DONE) {
    unsaved_.clear();
    if (madeDurable(what, key)) return true;
    ++failedWrites_;
    lastTry_ = Clock::now();
    return false;
  }
  reportFailure(what, key, rc);
  ++failedWrites_;
  lastTry_ = Clock::now();
  if (mayPass(rc)) keepUnsaved(std::move(write));
  return false;
}

void PrefsStore::keepUnsaved(Write write) {
  // An older unsaved write whose every entry the new one sets again would only be overwritten.
  std::erase_if(unsaved_, [&](const Write& older) { return supersedes(write, older); });
  unsaved_.push_back(std::move(write));
}

bool PrefsStore::retryUnsaved(bool force) {
  if (unsaved_.empty() && !notDurable_) return true;
  if (!force && Clock::now() - lastTry_ < std::chrono::milliseconds(options_.retryIntervalMs)) return false;
  lastTry_ = Clock::now();
  if (!unsaved_.empty()) {
    int rc = applyAll(nullptr);
    if (rc != SQLITE_DONE) {
      rollback();
      return false;
    }
    Log::info("Prefs store " + path_ + ": saved " + std::to_string(unsaved_.size()) + " write(s) that had failed");
    unsaved_.clear();
  }
  return madeDurable("save again", {});
}

// Natively a commit is on the disk when SQLite returns. In a browser the file lives in the page's
// memory: a write is durable only once its copy outside the page has been made.
bool PrefsStore::madeDurable(std::string_view what, std::string_view key) {
#ifdef __EMSCRIPTEN__
  std::string why;
  if (!keepInBrowserStorage(path_, why)) {
    // Logged once while it lasts: a page without localStorage would otherwise log every retry.
    if (!notDurable_)
      Log::error("Prefs store " + path_ + ": could not " + std::string(what) +
                 (key.empty() ? std::string() : " key \"" + std::string(key) + "\"") +
                 ": the write is in the page but not yet durable (" + why + "); it is tried again");
    notDurable_ = true;
    return false;
  }
  if (notDurable_) Log::info("Prefs store " + path_ + ": the writes are durable again");
#else
  (void)what;
  (void)key;
#endif
  notDurable_ = false;
  return true;
}

bool PrefsStore::supersedes(const Write& newer, const Write& older) {
  using Kind = Change::Kind;
  for (const auto& n : newer)
    if (n.kind == Kind::RemoveAll) return true;
  for (const auto& o : older) {
    if (o.kind == Kind::RemoveAll) return false;
    bool covered = false;
    for (const auto& n : newer) covered = covered || n.key == o.key;
    if (!covered) return false;
  }
  return true;
}

std::vector<PrefsEntry> PrefsStore::entries() const {
  std::vector<PrefsEntry> out;
  if (!statements_) return out;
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
  rollback();
  Log::error(text);
}

// Closing a failed transaction here keeps later writes from joining a broken one.
void PrefsStore::rollback() const {
  if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace qv
