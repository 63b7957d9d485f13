#pragma once
// Thin owners of SQLite handles for the prefs store: the connection, prepared statements that
// are always reset after use, and errors that keep SQLite's result code.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qv::sqlite {

class Error : public std::runtime_error {
 public:
  Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }            // extended result code
  int primaryCode() const { return code_ & 0xFF; }
  bool meansDamagedFile() const;                // not a database, or a malformed one

 private:
  int code_;
};

struct ConnectionCloser {
  void operator()(sqlite3* db) const;
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct OpenMode {
  bool readOnly = false;  // read-only never creates the file
  std::string vfs{};      // empty: SQLite's default
  // Read-only, and nothing can change the file while it is open (SQLite takes no locks and needs
  // no index file beside it).
  bool immutable = false;
};

// Opens read-write, creating the file, or read-only; throws Error (the handle is closed) when it
// cannot. Closing the connection does not fold the write-ahead log into the file until
// keepLogOnClose(db, false): a file found damaged must be moved aside exactly as it was found.
Connection openConnection(const std::string& path, const OpenMode& mode = {});
void keepLogOnClose(sqlite3* db, bool keep);
std::string lastMessage(sqlite3* db);
// Runs statements without results; throws Error.
void exec(sqlite3* db, const char* sql);

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);  // throws Error
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // A use of the statement; resetting it when the use ends ends its read transaction too, so a
  // read never pins an old snapshot of the database.
  class Use {
   public:
    explicit Use(Statement& s) : s_(s) {}
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    Use& bind(int index, std::string_view text);
    Use& bind(int index, int64_t value);
    Use& bind(int index, double value);   // NaN is bound as NULL, as SQLite would anyway
    // SQLITE_ROW, SQLITE_DONE or an error code; a failed bind (a text too big) is returned here
    // and the statement does not run.
    int step();
    int columnType(int index) const;
    int64_t columnInt(int index) const;
    double columnDouble(int index) const;
    std::string columnText(int index) const;

   private:
    void keep(int rc);
    Statement& s_;
    int bindError_ = 0;
  };
  Use use() { return Use(*this); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace qv::sqlite
