/*
 * Wraps the SQLite C API so that handles are released by their owners and setup failures become
 * exceptions. Opening, preparing and exec throw Error, while a running statement hands its result
 * code back from step(), so callers decide what a busy or full database means. A Use borrows a
 * prepared Statement for one run: bind, step, read columns, and its destructor makes the statement
 * ready for the next.
 */
#include "platform/prefs/Sqlite.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>

namespace qv::sqlite {

bool Error::meansDamagedFile() const {
  return primaryCode() == SQLITE_NOTADB || primaryCode() == SQLITE_CORRUPT;
}

// The v2 close defers the real closing until the last statement is finalized, so destruction order
// does not matter.
void ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

namespace {

// A file URI for the path; only the characters that URIs give a meaning are escaped.
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      // '?' becomes "%3F": three characters and the terminator fill buf exactly.
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

Connection openConnection(const std::string& path, const OpenMode& mode) {
  sqlite3* raw = nullptr;
  int flags = mode.readOnly || mode.immutable ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (mode.immutable) flags |= SQLITE_OPEN_URI;
  std::string name = mode.immutable ? immutableUri(path) : path;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, mode.vfs.empty() ? nullptr : mode.vfs.c_str());
  // Owned before rc is checked, because SQLite usually returns a handle even when opening fails,
  // and it must still be closed.
  Connection db(raw);
  if (rc != SQLITE_OK) {
    std::string message = raw ? lastMessage(raw) : sqlite3_errstr(rc);
    throw Error(raw ? sqlite3_extended_errcode(raw) : rc, message);
  }
  // Step codes now carry detail above the low byte, so callers compare rc & 0xFF: 778
  // (SQLITE_IOERR_WRITE) gives 10, SQLITE_IOERR.
  sqlite3_extended_result_codes(raw, 1);
  keepLogOnClose(raw, true);
  return db;
}

void keepLogOnClose(sqlite3* db, bool keep) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

std::string lastMessage(sqlite3* db) { return sqlite3_errmsg(db); }

void exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return;
  std::string text = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  throw Error(sqlite3_extended_errcode(db), text);
}

Statement::Statement(sqlite3* db, std::string_view sql) {
  int rc = sqlite3_prepare_v3(db, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  if (rc != SQLITE_OK) throw Error(sqlite3_extended_errcode(db), lastMessage(db));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// Resetting ends the run, so an unfinished SELECT stops holding its read transaction.
Statement::Use::~Use() {
  sqlite3_reset(s_.stmt_);
  sqlite3_clear_bindings(s_.stmt_);
}

Statement::Use& Statement::Use::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view may die before step().
  keep(sqlite3_bind_text64(s_.stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

Statement::Use& Statement::Use::bind(int index, int64_t value) {
  keep(sqlite3_bind_int64(s_.stmt_, index, value));
  return *this;
}

Statement::Use& Statement::Use::bind(int index, double value) {
  keep(std::isnan(value) ? sqlite3_bind_null(s_.stmt_, index) : sqlite3_bind_double(s_.stmt_, index, value));
  return *this;
}

// Keeps the first bind failure, which step() then returns without running the statement.
void Statement::Use::keep(int rc) {
  if (bindError_ == SQLITE_OK) bindError_ = rc;
}

int Statement::Use::step() { return bindError_ != SQLITE_OK ? bindError_ : sqlite3_step(s_.stmt_); }

int Statement::Use::columnType(int index) const { return sqlite3_column_type(s_.stmt_, index); }

int64_t Statement::Use::columnInt(int index) const { return sqlite3_column_int64(s_.stmt_, index); }

double Statement::Use::columnDouble(int index) const { return sqlite3_column_double(s_.stmt_, index); }

std::string Statement::Use::columnText(int index) const {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s_.stmt_, index));
  // Asked after the text call, which may convert the value and change its length; the size also
  // preserves embedded NULs.
  int size = sqlite3_column_bytes(s_.stmt_, index);
  return text ? std::string(text, size_t(size)) : std::string();
}

}  // namespace qv::sqlite
