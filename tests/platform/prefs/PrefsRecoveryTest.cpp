#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <set>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

void runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store with enough rows to span many pages, closed so its log is folded into the file.
void writeLargeStore(const std::string& path) {
  auto store = PrefsStore::open(path);
  for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(500, char('a' + i % 26)));
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> make;
};

const Damage kDamages[] = {
    {"text", [](const std::string& p) { test::writeBytes(p, std::string(40, '#') + " not a database\n" + std::string(2000, 'x')); }},
    {"truncated",
     [](const std::string& p) {
       writeLargeStore(p);
       fs::resize_file(p, fs::file_size(p) / 2);
     }},
    {"overwritten page",
     [](const std::string& p) {
       writeLargeStore(p);
       std::string bytes = test::readBytes(p);
       for (size_t i = 3 * 4096; i < 5 * 4096; ++i) bytes[i] = char(0xA5);
       test::writeBytes(p, bytes);
     }},
    {"other program's database",
     [](const std::string& p) { runSql(p, "CREATE TABLE scores (v INTEGER); PRAGMA user_version = 1;"); }},
};

std::set<std::string> asideFiles(const test::TempDir& dir) {
  std::set<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) out.insert(entry.path().string());
  return out;
}

class PrefsRecoveryTest : public ::testing::TestWithParam<Damage> {
 protected:
  PrefsRecoveryTest() { Log::setConsole(false); }
  ~PrefsRecoveryTest() override { Log::setConsole(true); }

  test::TempDir dir;
  std::string db = dir.file("prefs.db");
};

TEST_P(PrefsRecoveryTest, ADamagedFileIsMovedAsideIntactAndAnEmptyStoreReplacesIt) {
  GetParam().make(db);
  ASSERT_FALSE(fs::exists(db + "-wal"));
  std::string original = test::readBytes(db);

  LogCapture log;
  auto store = PrefsStore::open(db);
  ASSERT_TRUE(store);
  auto aside = asideFiles(dir);
  ASSERT_EQ(aside.size(), 1u);
  const std::string& moved = *aside.begin();
  EXPECT_TRUE(test::readBytes(moved) == original) << "the moved file differs from the damaged one";

  ASSERT_EQ(log.count(LogLevel::Error), 1);
  std::string message = log.entries().back().text;
  EXPECT_NE(message.find(db + " "), std::string::npos) << message;
  EXPECT_NE(message.find(moved), std::string::npos) << message;

  EXPECT_TRUE(store->entries().empty());
  EXPECT_TRUE(store->setInt("coins", 5));
  store.reset();

  log.clear();
  store = PrefsStore::open(db);
  EXPECT_EQ(store->getInt("coins"), 5);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_EQ(asideFiles(dir).size(), 1u);
}

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

INSTANTIATE_TEST_SUITE_P(Damages, PrefsRecoveryTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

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
    aside.erase(taken[s]);
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(test::readBytes(*aside.begin()) == std::string(1000, 'z')) << *aside.begin();
  Log::setConsole(true);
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
