// Soaks of the prefs store, too slow for every run: a thousand kills during writes of several
// entries each, and a hundred rounds of processes creating one store at once. They run only
// with QORVA_SLOW_TESTS=1 (see docs/testing.md); otherwise they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/platform/prefs/WriterProcesses.h"

namespace qv {
namespace {

bool slowTestsWanted() {
  const char* v = std::getenv("QORVA_SLOW_TESTS");
  return v && std::string(v) == "1";
}

TEST(PrefsSoak, AThousandKillsLoseNoAcknowledgedWriteAndLeaveNoneHalfApplied) {
  if (!slowTestsWanted()) GTEST_SKIP() << "set QORVA_SLOW_TESTS=1 to run";
  test::TempDir dir;
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  LogCapture log;
  Log::setConsole(false);
  test::KillFigures f = test::killWriters(dir.file("prefs.db"), 1000, seed);
  Log::setConsole(true);
  EXPECT_EQ(log.count(LogLevel::Error), 0) << "the store did not open clean";
  for (size_t i = 0; i < f.problems.size() && i < 20; ++i) ADD_FAILURE() << f.problems[i];
  EXPECT_GT(f.killedWhileWriting, 200) << "too few kills landed during writes";
  std::cout << f.kills << " kills, " << f.killedWhileWriting << " of them during writes, " << f.acknowledgedWrites
            << " acknowledged writes of four entries each, " << f.problems.size() << " lost or half-applied\n";
}

TEST(PrefsSoak, AHundredRoundsOfEightProcessesCreatingTheStoreKeepEveryKey) {
  if (!slowTestsWanted()) GTEST_SKIP() << "set QORVA_SLOW_TESTS=1 to run";
  Log::setConsole(false);
  int lostRounds = 0;
  for (int round = 0; round < 100; ++round) {
    test::TempDir dir;
    std::string db = dir.file("prefs.db");
    bool allWrote = test::raceWriters(db, 8);
    size_t entries = PrefsStore::open(db)->entries().size();
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      files += e.path().filename().string().find("corrupt") != std::string::npos;
    if (!allWrote || entries != 8 || files != 0) {
      ++lostRounds;
      ADD_FAILURE() << "round " << round << ": " << entries << " keys, " << files << " files set aside";
    }
  }
  Log::setConsole(true);
  std::cout << "100 rounds of 8 processes, " << lostRounds << " lost keys\n";
}

}  // namespace
}  // namespace qv
