/*
 * Damages store files in many ways, opens each with PrefsStore::open, and checks that the bad file
 * ends up byte for byte under a "prefs.db.corrupt-" name with a working empty store in its place.
 * The corpus is a list of named functions that do nothing until the parameterised test calls them
 * with a path in its own folder. The standalone tests cover the edges: first-choice names already
 * taken, a newer version that still has the table, and an empty file. Those last two must stay
 * where they are.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// SQLite creates a missing file, so this can also build a database the store had no part in. A
// failed ASSERT returns from this helper only, and the calling test goes on.
void runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store with enough rows to span many pages, closed so its log is folded into the file.
void writeLargeStore(const std::string& path, int rows = 300) {
  auto store = PrefsStore::open(path);
  // The values alone take 300 * 500 = 150000 bytes, over 36 pages of 4096, so damage aimed below
  // page 30 lands inside the file.
  for (int i = 0; i < rows; ++i) store->setString("key" + std::to_string(i), std::string(500, char('a' + i % 26)));
}

// Writes more rows that stay in the write-ahead log: the file is closed without folding it in.
void leaveLog(const std::string& path, int rows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // SQLite normally folds the log into the file and deletes it when the last connection closes.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  for (int i = 0; i < rows; ++i) {
    std::string sql = "INSERT OR REPLACE INTO prefs VALUES ('wal" + std::to_string(i) + "', 0, " + std::to_string(i) + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  ASSERT_TRUE(fs::exists(path + "-wal"));
}

// Fills the half-open range from..to and stops at the end of the file, so the length never
// changes.
void overwrite(const std::string& p, size_t from, size_t to, char with) {
  std::string bytes = test::readBytes(p);
  for (size_t i = from; i < to && i < bytes.size(); ++i) bytes[i] = with;
  test::writeBytes(p, bytes);
}

// A fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string randomBytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(n, '\0');
  for (char& c : out) c = char(random());
  return out;
}

struct Damage {
  std::string name;
  std::function<void(const std::string& path)> make;
};

constexpr size_t kPage = 4096;
constexpr int kSmallStoreRows = 50;  // about ten pages

std::vector<Damage> corpus() {
  std::vector<Damage> out{
      {"text", [](const std::string& p) { test::writeBytes(p, std::string(40, '#') + " not a database\n" + std::string(2000, 'x')); }},
      {"random bytes short", [](const std::string& p) { test::writeBytes(p, randomBytes(100, 1)); }},
      {"random bytes one page", [](const std::string& p) { test::writeBytes(p, randomBytes(kPage, 2)); }},
      {"random bytes many pages", [](const std::string& p) { test::writeBytes(p, randomBytes(7 * kPage, 3)); }},
      {"zeroed header",
       [](const std::string& p) {
         writeLargeStore(p);
         // SQLite's file header is exactly these 100 bytes; the rest of the first page stays as it
         // was.
         overwrite(p, 0, 100, '\0');
       }},
      {"another magic",
       [](const std::string& p) {
         writeLargeStore(p);
         overwrite(p, 0, 6, 'Q');
       }},
      {"truncated",
       [](const std::string& p) {
         writeLargeStore(p);
         // The header and the first pages survive, but the tree still points to pages beyond the
         // new end.
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
      {"overwritten page",
       [](const std::string& p) {
         writeLargeStore(p);
         // Bytes 12288 to 20479. The first page, with the header and schema, is untouched, so the
         // file still looks like a database.
         overwrite(p, 3 * kPage, 5 * kPage, char(0xA5));
       }},
      {"other program's database",
       [](const std::string& p) { runSql(p, "CREATE TABLE scores (v INTEGER); PRAGMA user_version = 1;"); }},
      {"other program's database without a version", [](const std::string& p) { runSql(p, "CREATE TABLE scores (v INTEGER);"); }},
      {"newer schema version of another layout",
       [](const std::string& p) { runSql(p, "CREATE TABLE settings (name TEXT, data BLOB); PRAGMA user_version = 7;"); }},
      {"log without its database",
       [](const std::string& p) {
         writeLargeStore(p, 5);
         // Needs the prefs table, so it has to follow writeLargeStore.
         leaveLog(p, 20);
         fs::remove(p);
       }},
      {"log beside an emptied database",
       [](const std::string& p) {
         writeLargeStore(p, 5);
         leaveLog(p, 20);
         // Zero length alone counts as a new store; the log left beside it is what makes this
         // damage.
         fs::resize_file(p, 0);
       }},
      {"damaged database with its log",
       [](const std::string& p) {
         writeLargeStore(p);
         leaveLog(p, 20);
         overwrite(p, 2 * kPage, 30 * kPage, char(0x5A));
       }},
  };
  // Cut at each page boundary of a small store and in the middle of its first page.
  for (size_t pages = 0; pages < 9; ++pages) {
    // Gives 2048 for the first round, then 4096, 8192 and so on up to 32768.
    size_t at = pages == 0 ? kPage / 2 : pages * kPage;
    // Captures the offset by value, because the function runs long after the loop has ended.
    out.push_back({"truncated at " + std::to_string(at), [at](const std::string& p) {
                     writeLargeStore(p, kSmallStoreRows);
                     // Past the end, resize_file would grow the file with zeros instead of cutting
                     // it.
                     ASSERT_GT(fs::file_size(p), at);
                     fs::resize_file(p, at);
                   }});
  }
  return out;
}

// The names stores were moved aside under, each with its log and index if they went too.
std::set<std::string> asideFiles(const test::TempDir& dir) {
  std::set<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    std::string name = entry.path().string();
    if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) != 0) continue;
    // Both suffixes have four characters. A store, its log and its index thus collapse into one
    // name in the set, and a log moved without its database still yields a name.
    if (name.ends_with("-wal") || name.ends_with("-shm")) name.resize(name.size() - 4);
    out.insert(name);
  }
  return out;
}

class PrefsRecoveryTest : public ::testing::TestWithParam<Damage> {
 protected:
  PrefsRecoveryTest() { Log::setConsole(false); }
  ~PrefsRecoveryTest() override { Log::setConsole(true); }

  test::TempDir dir;
  // Must stay below dir, which its initialiser uses: members are initialised in declaration order.
  std::string db = dir.file("prefs.db");
};

TEST_P(PrefsRecoveryTest, ADamagedFileIsMovedAsideIntactAndAnEmptyStoreReplacesIt) {
  GetParam().make(db);
  std::map<std::string, std::string> original;  // suffix -> bytes, of the files there
  for (const char* suffix : {"", "-wal"})
    if (fs::exists(db + suffix)) original[suffix] = test::readBytes(db + suffix);
  // Only the presence of the index is compared, since SQLite may rewrite its bytes on opening.
  bool hadIndex = fs::exists(db + "-shm");

  // Starts after the damage is done, so nothing logged while building the file is counted.
  LogCapture log;
  auto store = PrefsStore::open(db);
  ASSERT_TRUE(store);
  auto aside = asideFiles(dir);
  ASSERT_EQ(aside.size(), 1u);
  const std::string& moved = *aside.begin();
  for (const auto& [suffix, bytes] : original)
    EXPECT_TRUE(test::readBytes(moved + suffix) == bytes) << "the moved " << suffix << " differs from the damaged one";
  EXPECT_EQ(fs::exists(moved + "-shm"), hadIndex);

  ASSERT_EQ(log.count(LogLevel::Error), 1);
  // Takes the last entry whatever its level, so the error has to be the last thing logged.
  std::string message = log.entries().back().text;
  // The trailing space matters: the moved name starts with the same path, so without it that name
  // alone would satisfy the check.
  EXPECT_NE(message.find(db + " "), std::string::npos) << message;
  EXPECT_NE(message.find(moved), std::string::npos) << message;


  EXPECT_TRUE(store->entries().empty());
  EXPECT_TRUE(store->setInt("coins", 5));
  store.reset();

  // Drops the first error, so the count below shows whether the replacement store opens without
  // another one.
  log.clear();
  store = PrefsStore::open(db);
  EXPECT_EQ(store->getInt("coins"), 5);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_EQ(asideFiles(dir).size(), 1u);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// The corpus is built when tests are registered, before any test folder exists. Test names may
// hold only letters, digits and underscores and must be unique, so "truncated at 4096" becomes
// "truncated_at_4096".
INSTANTIATE_TEST_SUITE_P(Damages, PrefsRecoveryTest, ::testing::ValuesIn(corpus()),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// UTC in whole seconds, in the form used in the names of moved files; 16 characters and the
// terminator fit the buffer.
std::string stampIn(int seconds) {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + seconds;
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

TEST(PrefsRecovery, AnExistingFileIsNeverReplacedByTheMovedOne) {
  Log::setConsole(false);
  test::TempDir dir;
  std::string db = dir.file("prefs.db");
  // Whatever second the move happens in, its first-choice name is already taken.
  std::vector<std::string> taken;
  // Takes the names for the current second and the next two.
  for (int s = 0; s < 3; ++s) {
    taken.push_back(db + ".corrupt-" + stampIn(s));
    test::writeBytes(taken.back(), "older " + std::to_string(s));
  }
  test::writeBytes(db, std::string(1000, 'z'));

  auto store = PrefsStore::open(db);
  auto aside = asideFiles(dir);
  ASSERT_EQ(aside.size(), taken.size() + 1);
  for (size_t s = 0; s < taken.size(); ++s) {
    EXPECT_EQ(test::readBytes(taken[s]), "older " + std::to_string(s));
    // Removing the three older names leaves just the file moved by this open.
    aside.erase(taken[s]);
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(test::readBytes(*aside.begin()) == std::string(1000, 'z')) << *aside.begin();
  Log::setConsole(true);
}

// A later build's store that still holds our table keeps the player's state: it is read as it
// is, never set aside nor downgraded.
TEST(PrefsRecovery, ANewerVersionWithTheTableIsUsedAsItIs) {
  test::TempDir dir;
  std::string db = dir.file("prefs.db");
  // The temporary store closes at the end of this statement, before runSql opens the file.
  PrefsStore::open(db)->setInt("coins", 7);
  runSql(db, "CREATE TABLE extra (v); PRAGMA user_version = 9;");
  LogCapture log;
  Log::setConsole(false);
  auto store = PrefsStore::open(db);
  Log::setConsole(true);
  EXPECT_EQ(store->getInt("coins"), 7);
  EXPECT_TRUE(store->setInt("coins", 8));
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  EXPECT_TRUE(asideFiles(dir).empty());
}

TEST(PrefsRecovery, AnEmptyFileIsAnEmptyStoreNotDamage) {
  test::TempDir dir;
  std::string db = dir.file("prefs.db");
  test::writeBytes(db, "");
  LogCapture log;
  auto store = PrefsStore::open(db);
  EXPECT_TRUE(store->setInt("a", 1));
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_TRUE(asideFiles(dir).empty());
}

}  // namespace
}  // namespace qv
