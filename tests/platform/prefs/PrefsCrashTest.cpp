// An acknowledged write must survive the process being killed at any moment, and a write of
// several entries must never be found in part; stores created by several processes at once must
// all keep what was written to them. The slow soak (tests/platform/prefs/slow) runs more of both.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "WriterProcesses.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace qv {
namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size() && i < 10; ++i) out += lines[i] + "\n";
  return out;
}

TEST(PrefsCrash, EveryAcknowledgedWriteSurvivesAKillAndNoneIsHalfApplied) {
  test::TempDir dir;
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  LogCapture log;
  Log::setConsole(false);
  test::KillFigures f = test::killWriters(dir.file("prefs.db"), 60, seed);
  Log::setConsole(true);
  EXPECT_EQ(log.count(LogLevel::Error), 0) << "the store did not open clean";
  EXPECT_TRUE(f.problems.empty()) << joined(f.problems);
  EXPECT_GT(f.killedWhileWriting, 10) << "too few runs got as far as writing";
}

TEST(PrefsCrash, ProcessesCreatingTheStoreAtOnceAllKeepTheirKeys) {
  Log::setConsole(false);
  for (int round = 0; round < 20; ++round) {
    test::TempDir dir;
    std::string db = dir.file("prefs.db");
    ASSERT_TRUE(test::raceWriters(db, 8)) << "round " << round;
    LogCapture log;
    auto store = PrefsStore::open(db);
    EXPECT_EQ(store->entries().size(), 8u) << "round " << round;
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  }
  Log::setConsole(true);
}

}  // namespace
}  // namespace qv
