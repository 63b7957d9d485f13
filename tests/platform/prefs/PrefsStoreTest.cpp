/*
 * Checks what PrefsStore promises its callers: exact values and keys, failed writes that keep the
 * old value and are saved later, groups written whole or not at all, and read-only opening that
 * leaves the file alone. Tests of plain values mostly use ":memory:", while those about reopening,
 * locks and damage use the fixture's file, often with a second raw SQLite connection to hold a
 * lock or look inside. The fixture's LogCapture lives as long as the test, so its counts cover
 * everything the test did.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "TempDir.h"

namespace qv {
namespace {

class PrefsStoreTest : public ::testing::Test {
 protected:
  PrefsStoreTest() { Log::setConsole(false); }
  ~PrefsStoreTest() override { Log::setConsole(true); }

  // Each call makes a new store on the same path; a test that wants a true reopen lets the earlier
  // one go first.
  std::unique_ptr<PrefsStore> openFile(const PrefsOptions& options = {}) { return PrefsStore::open(db, options); }

  test::TempDir dir;
  std::string db = dir.file("prefs.db");
  LogCapture log;
};

TEST_F(PrefsStoreTest, EachTypeRoundTripsAndOtherTypesReadAsTheFallback) {
  auto store = PrefsStore::open(":memory:");
  ASSERT_TRUE(store->setInt("i", -7));
  ASSERT_TRUE(store->setFloat("f", 2.5f));
  ASSERT_TRUE(store->setString("s", "héllo"));
  EXPECT_EQ(store->getInt("i"), -7);
  EXPECT_EQ(store->getFloat("f"), 2.5f);
  EXPECT_EQ(store->getString("s"), "héllo");

  // Values are not converted between types: the stored -7 read as a float gives the fallback 9,
  // and no error is logged.
  EXPECT_EQ(store->getFloat("i", 9.f), 9.f);
  EXPECT_EQ(store->getString("i", "x"), "x");
  EXPECT_EQ(store->getInt("f", 3), 3);
  EXPECT_EQ(store->getInt("s", 4), 4);
  EXPECT_EQ(store->getInt("missing", 5), 5);
  EXPECT_EQ(store->getString("missing"), "");
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(PrefsStoreTest, ValuesAtTheLimitsOfTheirTypesAreExact) {
  auto store = PrefsStore::open(":memory:");
  // The fallback 1 used below is none of these values, so a lost entry cannot pass for a stored
  // one.
  for (int32_t v : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0}) {
    ASSERT_TRUE(store->setInt("i", v));
    EXPECT_EQ(store->getInt("i", 1), v);
  }
  for (float v : {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), -0.f,
                  std::numeric_limits<float>::infinity(), 0.1f}) {
    ASSERT_TRUE(store->setFloat("f", v));
    // -0 and 0 compare equal, so only the sign bit shows whether the minus survived.
    EXPECT_EQ(std::signbit(store->getFloat("f", 1)), std::signbit(v));
    EXPECT_EQ(store->getFloat("f", 1), v);
  }
  // SQLite turns a NaN real into NULL; the entry must still be written and read as NaN.
  ASSERT_TRUE(store->setFloat("f", std::numeric_limits<float>::quiet_NaN()));
  // NaN is unequal even to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(store->getFloat("f", 1)));

  // The explicit length keeps the bytes after the embedded zero; without it the string would be
  // just "a".
  std::string binary("a\0b\xff", 4);
  ASSERT_TRUE(store->setString("s", binary));
  EXPECT_EQ(store->getString("s"), binary);
  // Text made of digits must stay text, not turn into an integer on its way through SQLite.
  ASSERT_TRUE(store->setString("s", "123"));
  EXPECT_EQ(store->getString("s"), "123");
  EXPECT_EQ(store->getInt("s", -1), -1);
}

TEST_F(PrefsStoreTest, SettingAnotherTypeReplacesTheValue) {
  auto store = PrefsStore::open(":memory:");
  store->setInt("k", 1);
  store->setString("k", "text");
  EXPECT_EQ(store->getInt("k", -1), -1);
  EXPECT_EQ(store->getString("k"), "text");
  store->setFloat("k", 1.5f);
  EXPECT_EQ(store->getString("k", "none"), "none");
  // Three writes of three types leave one entry, so the type belongs to the value and is not part
  // of the key.
  auto all = store->entries();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].type, PrefsType::Float);
  EXPECT_EQ(all[0].f, 1.5f);
}

TEST_F(PrefsStoreTest, HasDeleteAndDeleteAll) {
  auto store = PrefsStore::open(":memory:");
  EXPECT_FALSE(store->hasKey("a"));
  store->setInt("a", 1);
  store->setString("b", "");
  EXPECT_TRUE(store->hasKey("a"));
  EXPECT_TRUE(store->hasKey("b"));  // an empty string is still a value
  EXPECT_TRUE(store->deleteKey("a"));
  EXPECT_FALSE(store->hasKey("a"));
  EXPECT_TRUE(store->deleteKey("a"));  // deleting a missing key is not a failure
  EXPECT_TRUE(store->deleteAll());
  EXPECT_FALSE(store->hasKey("b"));
  EXPECT_TRUE(store->entries().empty());
}

TEST_F(PrefsStoreTest, KeysAreStoredVerbatimAndListedInOrder) {
  auto store = PrefsStore::open(":memory:");
  // Quotes, SQL text, LIKE wildcards, an embedded zero, non-ASCII letters and the empty key would
  // each go wrong if keys were pasted into SQL or cut short.
  const std::string keys[] = {"it's", "x\"; DROP TABLE prefs; --", "%", "_", "a b", std::string("n\0ul", 4),
                              "ключ", ""};
  int n = 0;
  // Keys get the values 0 to 7 and are all written before any is read, so two keys that collided
  // would show as a wrong number.
  for (const auto& k : keys) ASSERT_TRUE(store->setInt(k, n++));
  n = 0;
  for (const auto& k : keys) EXPECT_EQ(store->getInt(k, -1), n++) << k;
  // "n" is what the key with the embedded zero would become if it were cut there.
  EXPECT_FALSE(store->hasKey("n"));
  EXPECT_FALSE(store->hasKey("x"));

  auto all = store->entries();
  ASSERT_EQ(all.size(), std::size(keys));
  // Strictly less, so this rules out duplicates as well as disorder.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].key, all[i].key);
  EXPECT_EQ(all[0].key, "");
}

TEST_F(PrefsStoreTest, ValuesSurviveReopeningInWriteAheadMode) {
  {
    auto store = openFile();
    store->setInt("coins", 42);
    store->setString("name", "ana");
  }
  auto store = openFile();
  EXPECT_EQ(store->getInt("coins"), 42);
  EXPECT_EQ(store->getString("name"), "ana");
  EXPECT_EQ(store->path(), db);

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  auto pragma = [&](const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, sql, -1, &st, nullptr);
    sqlite3_step(st);
    // The text belongs to the statement, so it is copied before sqlite3_finalize frees it.
    std::string v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return v;
  };
  // Write-ahead mode is recorded in the file, so a connection that never asked for it reports it
  // too.
  EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(pragma("PRAGMA user_version"), "1");
  sqlite3_close(raw);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(PrefsStoreTest, AFailedWriteIsReportedAndKeepsTheOldValue) {
  // A short wait keeps the blocked writes below from stalling the test.
  auto store = openFile({.busyTimeoutMs = 20});
  ASSERT_TRUE(store->setInt("coins", 10));

  // Another connection holding the write lock makes every write of the store fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once. In write-ahead mode readers are not blocked, so
  // the store can still be read below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_FALSE(store->setInt("coins", 99));
  EXPECT_FALSE(store->setString("coins", "x"));
  EXPECT_FALSE(store->deleteKey("coins"));
  EXPECT_FALSE(store->setInts({{"coins", 1}, {"gems", 2}}));
  EXPECT_EQ(store->getInt("coins"), 10);
  EXPECT_FALSE(store->hasKey("gems"));
  // One error for each failed call: the pair in setInts counts once, giving 3 + 1.
  ASSERT_EQ(log.count(LogLevel::Error), 4);
  EXPECT_NE(log.entries()[0].text.find("\"coins\""), std::string::npos) << log.entries()[0].text;
  EXPECT_NE(log.entries()[0].text.find(db), std::string::npos);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->setInts({{"coins", 1}, {"gems", 2}}));
  // The earlier failed writes to the same key must not come back over this newer value.
  EXPECT_EQ(store->getInt("coins"), 1);
  EXPECT_EQ(store->getInt("gems"), 2);
}

// Another connection holding the write lock, as a second copy of the game or a tool would.
class WriteLock {
 public:
  explicit WriteLock(const std::string& db) {
    sqlite3_open(db.c_str(), &db_);
    // Tests assert held() first, since without the lock the writes they expect to fail would
    // succeed.
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLock() {
    // Nothing was written, so this only gives the lock back when the scope ends.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  bool held() const { return held_; }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

TEST_F(PrefsStoreTest, FailedWritesAreSavedInOrderByARetryOrTheNextWrite) {
  // Zero timeouts make a blocked write fail at once and let a retry run straight away.
  auto store = openFile({.busyTimeoutMs = 0, .retryIntervalMs = 0});
  ASSERT_TRUE(store->setFloat("coins", 1));
  {
    WriteLock lock(db);
    ASSERT_TRUE(lock.held());
    EXPECT_FALSE(store->setFloat("coins", 5));
    EXPECT_FALSE(store->setFloat("gems", 2));
    EXPECT_FALSE(store->setFloat("coins", 7));
    // Counts failed calls, here coins, gems and coins again. The number of unsaved writes is
    // smaller because a later value for a key replaces the waiting one.
    EXPECT_EQ(store->failedWrites(), 3u);
    EXPECT_EQ(store->unsavedWrites(), 2u);  // coins = 5 would only be overwritten
    EXPECT_FALSE(store->retryUnsaved());
    // Reads return what is in the database, not the value still waiting to be saved.
    EXPECT_EQ(store->getFloat("coins"), 1);
    // Still three: the failed retry just above adds neither an error nor a failed write.
    EXPECT_EQ(log.count(LogLevel::Error), 3);
    EXPECT_NE(log.entries()[0].text.find("database is locked"), std::string::npos) << log.entries()[0].text;
  }
  EXPECT_TRUE(store->retryUnsaved());
  EXPECT_EQ(store->getFloat("coins"), 7);
  EXPECT_EQ(store->getFloat("gems"), 2);
  EXPECT_EQ(store->unsavedWrites(), 0u);
  // A total that does not go down when the writes are saved later.
  EXPECT_EQ(store->failedWrites(), 3u);

  {
    WriteLock lock(db);
    EXPECT_FALSE(store->setInt("level", 3));
  }
  // A successful write also saves what was waiting, so level needs no explicit retry.
  EXPECT_TRUE(store->setInt("other", 1));
  store.reset();
  // Reopening proves that both values reached the file.
  store = openFile();
  EXPECT_EQ(store->getInt("level"), 3);
  EXPECT_EQ(store->getInt("other"), 1);
}

TEST_F(PrefsStoreTest, ARetryWaitsForItsIntervalUnlessForced) {
  auto store = openFile({.busyTimeoutMs = 0, .retryIntervalMs = 60'000});
  {
    WriteLock lock(db);
    EXPECT_FALSE(store->setInt("a", 1));
  }
  // The lock is already gone, so only the 60-second interval holds this retry back.
  EXPECT_FALSE(store->retryUnsaved());
  EXPECT_FALSE(store->hasKey("a"));
  EXPECT_TRUE(store->retryUnsaved(true));
  EXPECT_EQ(store->getInt("a"), 1);
}

TEST_F(PrefsStoreTest, ReadingOnlyNeverCreatesChangesOrMovesAFile) {
  EXPECT_THROW((void)openFile({.readOnly = true}), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(db));

  test::writeBytes(db, "");
  auto empty = openFile({.readOnly = true});
  EXPECT_TRUE(empty->entries().empty());
  EXPECT_FALSE(empty->hasKey("a"));
  EXPECT_FALSE(empty->setInt("a", 1));
  empty.reset();
  EXPECT_EQ(std::filesystem::file_size(db), 0u);

  // An ordinary open turns the same empty file into a real store, closed again at the end of the
  // statement.
  openFile()->setInt("a", 4);
  EXPECT_EQ(openFile({.readOnly = true})->getInt("a"), 4);

  std::string damaged = std::string(100, 'x');
  test::writeBytes(db, damaged);
  // An ordinary open would move this file aside; a read-only one throws and leaves its bytes
  // alone.
  EXPECT_THROW((void)openFile({.readOnly = true}), std::runtime_error);
  EXPECT_EQ(test::readBytes(db), damaged);
  // SQLite's empty log and index of a reader may stay beside it, nothing else.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_TRUE(e.path() == db || std::filesystem::file_size(e.path()) == 0 || e.path() == db + "-shm") << e.path();
}

TEST_F(PrefsStoreTest, ValuesWrittenTogetherAreKeptTogetherWhenOneFails) {
  auto store = openFile();
  // The trigger below fires on updates, so both keys must exist beforehand.
  ASSERT_TRUE(store->setInts({{"pair_low", 1}, {"pair_high", 1}}));
  // A trigger added from outside makes the second write of the pair fail after the first ran.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  // ABORT undoes only the refused statement and keeps the transaction open, so pair_low goes back
  // to 1 only if the store rolls the whole transaction back.
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'pair_high' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);

  EXPECT_FALSE(store->setInts({{"pair_low", 2}, {"pair_high", 2}}));
  EXPECT_EQ(store->getInt("pair_low"), 1);
  EXPECT_EQ(store->getInt("pair_high"), 1);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(store->setInt("other", 3));  // the failed pair left no transaction open
  store.reset();
  EXPECT_EQ(openFile()->getInt("other"), 3);
}

TEST_F(PrefsStoreTest, AStoreThatCannotBeCreatedThrowsWithThePath) {
  // SQLite creates a missing file but not a missing folder.
  std::string nowhere = dir.file("missing-folder/prefs.db");
  try {
    PrefsStore::open(nowhere);
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(nowhere), std::string::npos) << e.what();
  }
}

TEST_F(PrefsStoreTest, TheProcessStoreIsInMemoryUntilOneIsInstalled) {
  // With nothing installed, Prefs::store() falls back to a store in memory.
  Prefs::install(nullptr);
  Prefs::store().setInt("a", 1);
  EXPECT_EQ(Prefs::store().path(), ":memory:");
  EXPECT_EQ(Prefs::store().getInt("a"), 1);

  Prefs::install(openFile());
  EXPECT_EQ(Prefs::store().path(), db);
  // Values from the in-memory store are not carried over to the installed one.
  EXPECT_FALSE(Prefs::store().hasKey("a"));
  // Lets go of the file store before the fixture removes its folder, and leaves later tests the
  // default.
  Prefs::install(nullptr);
}

}  // namespace
}  // namespace qv
