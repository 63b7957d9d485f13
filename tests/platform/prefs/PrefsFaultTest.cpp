// Each write, sync and lock of a run of game writes failing in turn, once and for good: every
// failure reaches the caller and the log, the previous value stays readable, and a restart never
// shows half of a write.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>

#include "FaultVfs.h"
#include "TempDir.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace qv {
namespace {

using test::Fault;
using test::FaultVfs;

using State = std::map<std::string, std::string>;  // key -> "type:value"

struct Step {
  std::string key;  // the key the failure's log entry must name
  std::function<bool(PrefsStore&)> write;
  std::function<void(State&)> model;
};

std::string shown(PrefsType type, const std::string& value) {
  return std::to_string(int(type)) + ":" + value;
}

Step setFloat(const std::string& key, float v) {
  return {key, [=](PrefsStore& s) { return s.setFloat(key, v); },
          [=](State& st) { st[key] = shown(PrefsType::Float, std::to_string(v)); }};
}
Step setInt(const std::string& key, int32_t v) {
  return {key, [=](PrefsStore& s) { return s.setInt(key, v); },
          [=](State& st) { st[key] = shown(PrefsType::Int, std::to_string(v)); }};
}
Step setString(const std::string& key, const std::string& v) {
  return {key, [=](PrefsStore& s) { return s.setString(key, v); },
          [=](State& st) { st[key] = shown(PrefsType::String, v); }};
}
// The two halves of a 64-bit entry, as the framework writes a date.
Step setPair(const std::string& key, int32_t low, int32_t high) {
  std::string l = key + "_lowBits", h = key + "_highBits";
  return {l, [=](PrefsStore& s) { return s.setInts({{l, low}, {h, high}}); },
          [=](State& st) {
            st[l] = shown(PrefsType::Int, std::to_string(low));
            st[h] = shown(PrefsType::Int, std::to_string(high));
          }};
}
Step remove(const std::string& key) {
  return {key, [=](PrefsStore& s) { return s.deleteKey(key); }, [=](State& st) { st.erase(key); }};
}

std::vector<Step> baseline() {
  return {setFloat("coins", 1), setFloat("gems", 0), setString("Last Game Open Date", "1/1/2026 9:00:00 AM"),
          setPair("DAILY_RW_Last", 1, 1), setInt("SOUND_ENABLED", 1), setString("Store_hats_cap", "{}"),
          setPair("Main_position", 0, 0), setInt("GAME_REVIEW", 1)};
}

// What a level and its menus write: balances, the opening date, a reward's moment, a setting,
// a store item, the sequencer's position and a deleted entry.
std::vector<Step> gameWrites() {
  return {setFloat("coins", 5),
          setFloat("gems", 1),
          setString("Last Game Open Date", "3/14/2026 3:00:00 PM"),
          setPair("DAILY_RW_Last", 0x1234567, 0x8D8),
          setInt("SOUND_ENABLED", 0),
          setFloat("coins", 12),
          setString("Store_hats_cap", R"({"isUnlock":true,"isSelected":true,"quantity":1})"),
          setPair("Main_position", 2, 5),
          remove("GAME_REVIEW"),
          setFloat("coins", 20),
          setFloat("gems", 3),
          setPair("DAILY_RW_Last", 0x2234567, 0x8D9)};
}

State stateOf(const PrefsStore& store) {
  State s;
  for (const auto& e : store.entries()) {
    std::string v = e.type == PrefsType::Int ? std::to_string(e.i)
                    : e.type == PrefsType::Float ? std::to_string(e.f) : e.s;
    s[e.key] = shown(e.type, v);
  }
  return s;
}

std::string text(const State& s) {
  std::string out;
  for (const auto& [k, v] : s) out += k + "=" + v + " ";
  return out;
}

bool loggedError(const LogCapture& log, const std::string& part) {
  for (const auto& e : log.entries())
    if (e.level == LogLevel::Error && e.text.find(part) != std::string::npos) return true;
  return false;
}

struct Run {
  Fault kind;
  int64_t nth;
  bool forGood;
};

// Plays the game writes with the fault armed, then restarts; empty when all went as it must.
std::string play(const std::string& db, const Run& run) {
  FaultVfs::disarm();
  State committed;
  std::vector<Step> unsaved;  // failed writes the store must still commit in order
  {
    auto store = PrefsStore::open(db, {.busyTimeoutMs = 0, .retryIntervalMs = 0, .vfs = FaultVfs::kName});
    for (auto& step : baseline())
      if (!step.write(*store)) return "the baseline write of " + step.key + " failed";
    committed = stateOf(*store);
    FaultVfs::arm(run.kind, run.nth, run.forGood);
    LogCapture log;
    for (auto& step : gameWrites()) {
      bool failedBefore = FaultVfs::failures() > 0;
      log.clear();
      if (step.write(*store)) {
        if (run.forGood && failedBefore) return "the write of " + step.key + " reported success on a broken store";
        for (auto& u : unsaved) u.model(committed);
        step.model(committed);
        unsaved.clear();
        continue;
      }
      if (!loggedError(log, "\"" + step.key + "\""))
        return "the failed write of " + step.key + " was not logged with its key: " +
               (log.entries().empty() ? std::string("nothing logged") : log.entries().back().text);
      unsaved.push_back(step);
      // A lock that fails for good stops reads too; the restart below checks that case.
      if (run.kind == Fault::Lock && run.forGood) continue;
      State now = stateOf(*store);
      if (now != committed)
        return "after the failed write of " + step.key + " the store reads " + text(now) + "instead of " + text(committed);
    }
  }  // closing, with the fault still armed, may fold the log into the file
  FaultVfs::disarm();
  LogCapture log;
  auto store = PrefsStore::open(db);
  if (log.count(LogLevel::Error) > 0) return "the store did not reopen clean: " + log.entries().front().text;
  // A write reported failed may still have reached the log file whole (a failed sync after it):
  // what a restart shows is what was committed plus some run of the failed writes, in order.
  State after = stateOf(*store), candidate = committed;
  if (after == candidate) return "";
  for (auto& u : unsaved) {
    u.model(candidate);
    if (after == candidate) return "";
  }
  return "after a restart the store reads " + text(after) + "; committed was " + text(committed);
}

const char* name(Fault f) { return f == Fault::Write ? "write" : f == Fault::Sync ? "sync" : "lock"; }

TEST(PrefsFaults, EveryFailingWriteSyncOrLockIsReportedAndNeverHalfApplied) {
  FaultVfs::install();
  Log::setConsole(false);
  for (Fault kind : {Fault::Write, Fault::Sync, Fault::Lock}) {
    int64_t total;
    {
      test::TempDir dir;
      ASSERT_EQ(play(dir.file("prefs.db"), {kind, std::numeric_limits<int64_t>::max(), false}), "");
      total = FaultVfs::calls(kind);
    }
    ASSERT_GT(total, 10) << name(kind);
    for (bool forGood : {false, true}) {
      int failedRuns = 0;
      for (int64_t n = 1; n <= total; ++n) {
        test::TempDir dir;
        std::string problem = play(dir.file("prefs.db"), {kind, n, forGood});
        ASSERT_EQ(problem, "") << name(kind) << " " << n << " of " << total << (forGood ? " for good" : " once");
        failedRuns += FaultVfs::failures() > 0;
      }
      EXPECT_EQ(failedRuns, total) << name(kind);
    }
  }
  Log::setConsole(true);
}

}  // namespace
}  // namespace qv
