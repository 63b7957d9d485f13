// The runner with a prefs store that cannot be written (locked by another process, on a full
// disk) or must not be (a damaged store, a read-only mount under a reading command): failed
// writes are reported and fail the run, and reading never changes what is there.
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

const std::string kProject = QORVA_FIXTURES "/runner";

// PlayGame, then `saves` frames that each add a coin and save the balance.
std::string savingScript(int saves) {
  std::string s = "{\"frame\": 2, \"event\": \"call\", \"object\": \"Game\", \"op\": \"PlayGame\"}\n";
  for (int f = 3; f < 3 + saves; ++f) {
    s += "{\"frame\": " + std::to_string(f) +
         ", \"event\": \"call\", \"object\": \"Game\", \"component\": \"GameManager\", \"op\": \"AddCoins\", \"arg\": 1}\n";
    s += "{\"frame\": " + std::to_string(f) + ", \"event\": \"call\", \"object\": \"Game\", \"op\": \"SaveCoins\"}\n";
  }
  return s;
}

bool loggedError(const std::string& log, const std::string& a, const std::string& b) {
  for (size_t start = 0, end; start < log.size(); start = end + 1) {
    end = log.find('\n', start);
    std::string line = log.substr(start, end - start);
    if (line.find("\"error\"") != std::string::npos && line.find(a) != std::string::npos &&
        line.find(b) != std::string::npos)
      return true;
  }
  return false;
}

// Runs `body` in a child process with a mount namespace of its own, so mounts it makes vanish with
// it. Its exit status; 77 when this machine allows no such namespace.
int inOwnMounts(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void save(const ProgramResult& r, const std::string& stem) {
  writeText(stem + ".out", r.out);
  writeText(stem + ".err", r.err);
  writeText(stem + ".status", std::to_string(r.status));
}

ProgramResult saved(const std::string& stem) {
  return {std::stoi(readText(stem + ".status")), readText(stem + ".out"), readText(stem + ".err")};
}

class RunnerPrefsFaults : public ::testing::Test {
 protected:
  TempFolder dir;
  std::string db = dir.file("prefs.db");

  ProgramResult play(const std::string& prefs, int saves) {
    writeText(dir.file("input.jsonl"), savingScript(saves));
    return runQorvaProgram({"play", kProject, "--headless", "--frames", std::to_string(saves + 10), "--prefs", prefs,
                            "--input", dir.file("input.jsonl"), "--log", dir.file("log.jsonl")});
  }
  ProgramResult prefs(std::vector<std::string> args, const std::string& file) {
    args.insert(args.begin(), "prefs");
    args.insert(args.begin() + 2, {"--prefs", file});
    return runQorvaProgram(args);
  }
};

TEST_F(RunnerPrefsFaults, WritesToALockedStoreFailTheRunAndKeepTheStoredValue) {
  ASSERT_EQ(prefs({"set", "coins", "float", "1"}, db).status, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto r = play(db, 40);  // ends before the game stores its opening date
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("coins 41"), std::string::npos) << r.out;  // the game kept its balance
  EXPECT_NE(r.out.find("prefs writes: 40 failed, 1 not saved\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("40 prefs writes failed"), std::string::npos) << r.err;
  EXPECT_TRUE(loggedError(readText(dir.file("log.jsonl")), "\\\"coins\\\"", "database is locked"));
  EXPECT_EQ(prefs({"get", "coins"}, db).out, "1\n");
}

TEST_F(RunnerPrefsFaults, ACleanRunSaysNothingAboutPrefsWrites) {
  auto r = play(db, 3);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("prefs writes"), std::string::npos) << r.out;
  EXPECT_EQ(prefs({"get", "coins"}, db).out, "3\n");
}

// A small filesystem of its own, nearly full once the store is made: saves fail with a full disk.
TEST_F(RunnerPrefsFaults, SavesOnAFullDiskFailTheRun) {
  std::string small = dir.file("small");
  std::filesystem::create_directories(small);
  std::string stem = dir.file("run");
  int rc = inOwnMounts([&] {
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0) return 77;
    std::string store = small + "/prefs.db";
    if (prefs({"set", "coins", "float", "0"}, store).status != 0) return 10;
    {
      std::ofstream filler(small + "/filler", std::ios::binary);
      std::string block(4096, 'f');
      while (filler.write(block.data(), block.size()) && filler.flush()) {
      }
    }
    // Room for the log's index and a few commits, no more.
    std::filesystem::resize_file(small + "/filler", std::filesystem::file_size(small + "/filler") - 48 * 1024);
    save(play(store, 600), stem);
    save(prefs({"get", "coins"}, store), stem + "-get");
    return 0;
  });
  if (rc == 77) GTEST_SKIP() << "no private mounts on this machine";
  ASSERT_EQ(rc, 0);
  ProgramResult r = saved(stem);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("coins 600"), std::string::npos) << r.out;
  size_t at = r.out.find("prefs writes: ");
  ASSERT_NE(at, std::string::npos) << r.out;
  int failed = std::stoi(r.out.substr(at + 14));
  EXPECT_GT(failed, 500) << r.out;
  // The balance and the opening date.
  EXPECT_NE(r.out.find(" failed, 2 not saved\n", at), std::string::npos) << r.out;
  EXPECT_TRUE(loggedError(readText(dir.file("log.jsonl")), "\\\"coins\\\"", "database or disk is full"));
  // 601 writes (600 saves and the opening date); the store holds the last balance that was saved,
  // or the first one reported failed: that one's commit may have reached the log whole before the
  // disk ran full.
  ProgramResult get = saved(stem + "-get");
  EXPECT_EQ(get.status, 0) << get.err;
  int stored = std::stoi(get.out);
  EXPECT_TRUE(stored == 601 - failed || stored == 602 - failed) << get.out;
  std::cout << failed << " of 601 writes failed on the full disk\n";
}

// The file alone is read-only (a bind mount of it, since permissions do not stop root); its folder
// is not, so the store opens and reads, and every write fails.
TEST_F(RunnerPrefsFaults, WritesToAReadOnlyFileFailTheRun) {
  ASSERT_EQ(prefs({"set", "coins", "float", "2"}, db).status, 0);
  std::string stem = dir.file("run");
  int rc = inOwnMounts([&] {
    if (mount(db.c_str(), db.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, db.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return 77;
    save(play(db, 5), stem);
    return 0;
  });
  if (rc == 77) GTEST_SKIP() << "no private mounts on this machine";
  ASSERT_EQ(rc, 0);
  ProgramResult r = saved(stem);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("coins 7"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("prefs writes: 5 failed, 1 not saved\n"), std::string::npos) << r.out;
  EXPECT_TRUE(loggedError(readText(dir.file("log.jsonl")), "\\\"coins\\\"", "readonly"));
  EXPECT_EQ(prefs({"get", "coins"}, db).out, "2\n");
}

TEST_F(RunnerPrefsFaults, ADamagedStoreIsSetAsideAndTheUserToldWhere) {
  writeText(db, std::string(5000, 'q'));
  auto r = play(db, 2);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("moved it to " + db + ".corrupt-"), std::string::npos) << r.err;
  EXPECT_EQ(prefs({"get", "coins"}, db).out, "2\n");
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().starts_with("prefs.db.corrupt-")) {
      ++aside;
      EXPECT_EQ(readText(e.path().string()), std::string(5000, 'q'));
    }
  EXPECT_EQ(aside, 1);
}

TEST_F(RunnerPrefsFaults, ReadingCommandsLeaveADamagedStoreAsItIs) {
  std::string damaged(3000, 'z');
  writeText(db, damaged);
  for (auto args : std::vector<std::vector<std::string>>{{"dump"}, {"get", "coins"}, {"delete", "coins"}}) {
    auto r = prefs(args, db);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_NE(r.err.find("is damaged"), std::string::npos) << r.err;
  }
  EXPECT_EQ(readText(db), damaged);
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_TRUE(e.path() == db || std::filesystem::file_size(e.path()) == 0) << e.path();
}

TEST_F(RunnerPrefsFaults, AStoreOnAReadOnlyMountCanBeRead) {
  std::string folder = dir.file("ro");
  std::filesystem::create_directories(folder);
  std::string store = folder + "/prefs.db";
  ASSERT_EQ(prefs({"set", "coins", "float", "12.5"}, store).status, 0);
  std::string stem = dir.file("ro-run");
  int rc = inOwnMounts([&] {
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return 77;
    save(prefs({"get", "coins"}, store), stem + "-get");
    save(prefs({"dump"}, store), stem + "-dump");
    save(prefs({"set", "coins", "float", "3"}, store), stem + "-set");
    return 0;
  });
  if (rc == 77) GTEST_SKIP() << "no private mounts on this machine";
  ASSERT_EQ(rc, 0);
  ProgramResult get = saved(stem + "-get");
  EXPECT_EQ(get.status, 0) << get.err;
  EXPECT_EQ(get.out, "12.5\n");
  EXPECT_NE(saved(stem + "-dump").out.find("12.5"), std::string::npos);
  ProgramResult set = saved(stem + "-set");
  EXPECT_EQ(set.status, 1);
  EXPECT_NE(set.err.find("cannot be used"), std::string::npos) << set.err;
}

}  // namespace
}  // namespace qv::testing
