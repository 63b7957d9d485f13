// A store whose disk runs full: each failed write is reported with SQLite's reason, the values
// written before stay readable, the failed writes are saved once there is room again, and a
// restart finds every acknowledged write. The disk is a small filesystem of the test's own when
// this machine allows private mounts, else SQLite's own size limit.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TempDir.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

struct Figures {
  int acknowledged = 0;
  int failed = 0;
  std::vector<std::string> problems;
};

bool loggedFull(const LogCapture& log, const std::string& key) {
  for (const auto& e : log.entries())
    if (e.level == LogLevel::Error && e.text.find("\"" + key + "\"") != std::string::npos &&
        e.text.find("database or disk is full") != std::string::npos)
      return true;
  return false;
}

// Store items and the balance, as a long session of purchases would, until 20 writes have failed.
// `makeRoom` (when given) frees space afterwards.
Figures fillUp(const std::string& db, const PrefsOptions& options, const std::function<void()>& makeRoom) {
  Figures f;
  auto problem = [&](std::string p) { f.problems.push_back(std::move(p)); };
  LogCapture log;
  float saved = -1;
  int items = 0;
  {
    auto store = PrefsStore::open(db, options);
    for (; items < 5000 && f.failed < 20; ++items) {
      std::string key = "item" + std::to_string(items);
      bool ok = store->setString(key, std::string(1500, char('a' + items % 26)));
      ok = store->setFloat("coins", float(items)) && ok;
      if (ok) {
        ++f.acknowledged;
        saved = float(items);
        continue;
      }
      ++f.failed;
      if (!loggedFull(log, "coins")) problem("a failed write of coins was not logged with the full disk");
      if (store->getFloat("coins", -1) != saved) problem("a failed write changed the readable balance");
    }
    if (f.failed == 0) problem("the disk never ran full");
    if (makeRoom) {
      makeRoom();
      if (!store->setFloat("gems", 1)) problem("a write failed after room was made");
      if (store->unsavedWrites() != 0) problem("the failed writes were not saved with the next one");
      if (store->getFloat("coins", -1) != float(items - 1)) problem("the last balance did not catch up");
      if (!store->hasKey("item" + std::to_string(items - 1))) problem("the last item did not catch up");
    }
  }
  log.clear();
  auto store = PrefsStore::open(db);
  if (log.count(LogLevel::Error) > 0) problem("the store did not reopen clean");
  for (int i = 0; i < f.acknowledged; ++i)
    if (!store->hasKey("item" + std::to_string(i))) problem("lost acknowledged item " + std::to_string(i));
  float coins = store->getFloat("coins", -1);
  if (makeRoom ? coins != float(items - 1) : coins < saved) problem("a restart lost the saved balance");
  return f;
}

// Runs fillUp on a small filesystem mounted in a mount namespace of a child process; nullopt when
// this machine allows none.
std::optional<Figures> onSmallFilesystem(const test::TempDir& dir) {
  std::string disk = dir.file("disk"), report = dir.file("report");
  fs::create_directories(disk);
  pid_t pid = fork();
  if (pid == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=384k") != 0)
      _exit(77);
    Log::setConsole(false);
    // Keeps room for the log's index; freed once the store has run full.
    std::ofstream(disk + "/reserve", std::ios::binary) << std::string(160 * 1024, 'r');
    Figures f = fillUp(disk + "/prefs.db", {}, [&] { fs::remove(disk + "/reserve"); });
    {
      std::ofstream out(report);
      out << f.acknowledged << ' ' << f.failed << '\n';
      for (const auto& p : f.problems) out << p << '\n';
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
  Figures f;
  std::ifstream in(report);
  if (!(in >> f.acknowledged >> f.failed)) f.problems.push_back("the child reported nothing: status " + std::to_string(status));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) f.problems.push_back(line);
  return f;
}

std::string joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (size_t i = 0; i < lines.size() && i < 10; ++i) out << lines[i] << '\n';
  return out.str();
}

TEST(PrefsDiskFull, FailedWritesAreReportedKeepTheOldValuesAndCatchUpWhenThereIsRoom) {
  test::TempDir dir;
  auto f = onSmallFilesystem(dir);
  if (!f) {
    // No private mounts here: SQLite's size limit stands in for the full disk.
    Log::setConsole(false);
    f = fillUp(dir.file("prefs.db"), {.maxPageCount = 40}, nullptr);
    Log::setConsole(true);
  }
  EXPECT_TRUE(f->problems.empty()) << joined(f->problems);
  EXPECT_GT(f->acknowledged, 5);
  EXPECT_EQ(f->failed, 20);
}

TEST(PrefsDiskFull, SqlitesSizeLimitFailsWritesTheSameWay) {
  test::TempDir dir;
  Log::setConsole(false);
  Figures f = fillUp(dir.file("prefs.db"), {.maxPageCount = 40}, nullptr);
  Log::setConsole(true);
  EXPECT_TRUE(f.problems.empty()) << joined(f.problems);
  EXPECT_GT(f.acknowledged, 5);
}

}  // namespace
}  // namespace qv
