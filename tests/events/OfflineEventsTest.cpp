// Real-time rewards over days on a fake wall clock. Each "run" is a fresh component that loads
// what the last one saved, as the game started again would.
#include <gtest/gtest.h>

#include "core/Extension_Prefs.h"
#include "events/Behaviour_TimedOfflineEvents.h"
#include "platform/prefs/Prefs.h"
#include "tests/events/EventsFixture.h"

namespace qv::testing {
namespace {

using Offline = Behaviour_TimedOfflineEvents;
using Mode = Offline::Mode;

struct Reward {
  int id, days, hours;
};

class OfflineEventsTest : public EventsFixture {
 protected:
  struct Setup {
    Mode mode = Mode::Await;
    bool utc = true;
    std::vector<Reward> rewards;
    int lostDays = 0, resetDays = 0;
  };

  // A new run: the previous component goes, a new one is enabled with the same setup.
  Offline& run(const Setup& s) {
    if (current) rt->destroy(current->object());
    reached.clear();
    SceneObject& o = scene().createAsleep("Daily");
    auto& c = o.addComponent<Offline>();
    c._mode = s.mode;
    c._useUTCOnDays = s.utc;
    c._toLostDays = s.lostDays;
    c._toResetDays = s.resetDays;
    for (const Reward& r : s.rewards) {
      OfflineEvents e;
      e._id = r.id;
      e._nextRequiredDays = r.days;
      e._nextRequiredHours = r.hours;
      c._dailyEvents.push_back(e);
    }
    for (OfflineEvents& e : c._dailyEvents) {
      int id = e._id;
      e.OnReach.addListener(Delegate<void()>::lambda([this, id] { reached.push_back(id); }));
    }
    scene().wake(o);
    current = &c;
    return c;
  }
  void again() {  // the same component enabled once more in the same run
    reached.clear();
    current->setEnabled(false);
    current->setEnabled(true);
  }
  void at(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    clock->set(*DateTime::fromCivil(year, month, day, hour, minute, second, 0, DateKind::Local));
  }
  void hours(double h) { clock->advance(h * 3600); }

  Offline* current = nullptr;
  std::vector<int> reached;
};

TEST_F(OfflineEventsTest, AwaitReachesTheNextRewardOnlyOnceItsTimeSinceTheLastClaimHasPassed) {
  Setup s{Mode::Await, true, {{1, 0, 0}, {2, 0, 24}, {3, 0, 48}}};
  run(s);
  EXPECT_EQ(reached, std::vector<int>{1});  // the very first enabling
  current->Earn(1);
  hours(23.9);
  again();
  EXPECT_TRUE(reached.empty());
  hours(0.1);
  again();
  EXPECT_EQ(reached, std::vector<int>{2});
  current->Earn(2);
  hours(47);
  run(s);  // a later run counts from the second claim
  EXPECT_TRUE(reached.empty());
  hours(1);
  run(s);
  EXPECT_EQ(reached, std::vector<int>{3});
}

TEST_F(OfflineEventsTest, AClaimIsKeptEvenWhenTheGameClosesBeforeTheNextCheck) {
  Setup s{Mode::Await, true, {{1, 0, 0}, {2, 0, 24}}};
  run(s);
  hours(30);
  current->Earn(1);  // thirty hours after the start
  EXPECT_TRUE(Extension_Prefs::GetBool("DAILY_RW_1"));
  EXPECT_TRUE(Prefs::store().hasKey("DAILY_REWARD_LAST_LOG_lowBits"));
  hours(20);
  run(s);  // fifty hours after the start, twenty after the claim
  EXPECT_TRUE(reached.empty());
}

TEST_F(OfflineEventsTest, ForEachReachesNothingOnceThePlayerStayedAwayTheLostSpan) {
  Setup s{Mode::ForEach, true, {{1, 0, 0}, {2, 0, 24}, {3, 0, 48}}, 2};
  run(s);
  EXPECT_EQ(reached, std::vector<int>{1});
  hours(47);
  run(s);  // never claimed: within two days of the start, the first unclaimed one
  EXPECT_EQ(reached, std::vector<int>{1});
  current->Earn(1);
  hours(2);
  run(s);
  EXPECT_EQ(reached, std::vector<int>{2});
  hours(48);
  run(s);  // two days after the last claim: lost
  EXPECT_TRUE(reached.empty());
}

TEST_F(OfflineEventsTest, CumulativeForEachStartsOverAfterTheLostSpan) {
  Setup s{Mode::CumulativeForEach, true, {{1, 0, 0}, {2, 0, 24}}, 2};
  run(s);
  current->Earn(1);
  const DateTime firstStart = *current->firstStartTime();
  hours(49);
  run(s);
  EXPECT_EQ(reached, std::vector<int>{1});  // once, for the new cycle
  EXPECT_FALSE(current->_dailyEvents[0]._hasEarned);
  EXPECT_FALSE(Prefs::store().hasKey("DAILY_RW_1"));
  EXPECT_EQ(*current->firstStartTime(), clock->localNow());
  EXPECT_GT(*current->firstStartTime(), firstStart);
  EXPECT_FALSE(current->lastRewardTime());
}

TEST_F(OfflineEventsTest, ZeroLostAndResetSpansMeanNever) {
  for (Mode mode : {Mode::Await, Mode::ForEach, Mode::CumulativeForEach}) {
    Prefs::install(PrefsStore::open(":memory:"));
    current = nullptr;
    Setup s{mode, true, {{1, 0, 0}, {2, 0, 24}}};
    run(s);
    const DateTime start = *current->firstStartTime();
    current->Earn(1);
    current->Earn(2);
    for (int day = 0; day < 5; ++day) {
      hours(30);
      run(s);
      EXPECT_EQ(*current->firstStartTime(), start) << int(mode) << " day " << day;
      EXPECT_TRUE(current->_dailyEvents[1]._hasEarned) << int(mode);
    }
    current = nullptr;
  }
}

TEST_F(OfflineEventsTest, ADayRewardComesAtTheLocalMidnightAfterTheClaim) {
  clock->setUtcOffset(-5 * 60);
  Setup s{Mode::Await, false, {{1, 0, 0}, {2, 1, 0}}};
  at(2026, 3, 14, 23, 30);
  run(s);
  current->Earn(1);
  // Announced for one second past the next local midnight.
  ASSERT_EQ(current->notices().size(), 1u);
  EXPECT_EQ(current->notices()[0].id, 2);
  EXPECT_EQ(current->notices()[0].when, *DateTime::fromCivil(2026, 3, 15, 0, 0, 1, 0, DateKind::Local));
  at(2026, 3, 14, 23, 59, 59);
  again();
  EXPECT_TRUE(reached.empty());
  at(2026, 3, 15, 0, 0, 1);  // the run crosses local midnight
  again();
  EXPECT_EQ(reached, std::vector<int>{2});
  // The last reward claimed: nothing is left to announce.
  current->Earn(2);
  EXPECT_TRUE(current->notices().empty());
}

TEST_F(OfflineEventsTest, OnTheUtcClockTheDayTurnsAtUtcMidnightWhateverTheOffset) {
  clock->setUtcOffset(2 * 60);
  Setup s{Mode::Await, true, {{1, 0, 0}, {2, 1, 0}, {3, 1, 0}}};
  at(2026, 3, 14, 23, 30);  // 21:30 UTC
  run(s);
  current->Earn(1);
  at(2026, 3, 15, 1, 0);  // a new local day, still the 14th in UTC
  run(s);
  EXPECT_TRUE(reached.empty());
  ASSERT_EQ(current->notices().size(), 1u);
  EXPECT_EQ(current->notices()[0].when, *DateTime::fromCivil(2026, 3, 15, 2, 0, 1, 0, DateKind::Local));
  at(2026, 3, 15, 2, 0, 1);
  run(s);
  EXPECT_EQ(reached, std::vector<int>{2});
  // The stored start keeps its instant when the device's offset changes between runs.
  const DateTime start = current->firstStartTime()->withKind(DateKind::Local);
  clock->setUtcOffset(-3 * 60);
  run(s);
  EXPECT_EQ(current->firstStartTime()->ticks, start.ticks - 5 * kTicksPerHour);
}

TEST_F(OfflineEventsTest, TheResetSpanStartsANewCycleAtTheDayItEnds) {
  Setup s{Mode::ForEach, true, {{1, 0, 0}, {2, 0, 12}}, 0, 2};
  at(2026, 3, 14, 18, 0);
  run(s);
  current->Earn(1);
  at(2026, 3, 16, 0, 0, 0);
  run(s);
  EXPECT_TRUE(current->_dailyEvents[0]._hasEarned);
  at(2026, 3, 16, 0, 0, 1);  // two days on, moved to one second past that midnight
  run(s);
  EXPECT_FALSE(current->_dailyEvents[0]._hasEarned);
  // The progress check comes first (the old cycle's second reward), then the reset's new cycle.
  EXPECT_EQ(reached, (std::vector<int>{2, 1}));
  EXPECT_EQ(*current->firstStartTime(), clock->localNow());
}

TEST_F(OfflineEventsTest, ForEachAnnouncesEveryUpcomingRewardAndNothingBeforeTheStart) {
  Setup s{Mode::ForEach, true, {{1, 0, 0}, {2, 0, 24}, {3, 0, 48}}, 3};
  run(s);
  const DateTime start = *current->firstStartTime();
  ASSERT_EQ(current->notices().size(), 2u);  // the first is already there
  EXPECT_EQ(current->notices()[0].when, start.addSeconds(24 * 3600));
  EXPECT_EQ(current->notices()[1].when, start.addSeconds(48 * 3600));
  current->ResetSave();
  current->UpdateNotifications();
  EXPECT_TRUE(current->notices().empty());
  EXPECT_FALSE(Prefs::store().hasKey("DAILY_REWARD_FIRST_LOG_lowBits"));
}

TEST_F(OfflineEventsTest, HugeAuthoredSpansNeitherOverflowNorFire) {
  Setup s{Mode::Await, true, {{1, 2000000000, 2000000000}}, 2000000000, 2000000000};
  run(s);
  EXPECT_TRUE(reached.empty());
  EXPECT_TRUE(current->notices().empty());
}

}  // namespace
}  // namespace qv::testing
