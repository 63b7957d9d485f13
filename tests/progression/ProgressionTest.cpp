// Levelled counters: requirements of plain and doubling lists, caps, loading
// and saving, and the hub's batched, ordered level-up delivery.
#include <gmock/gmock.h>

#include "core/Extension_Prefs.h"
#include "platform/prefs/Prefs.h"
#include "tests/progression/ProgressionFixture.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using Type = LevelProgressAutoType;

class Progression : public ProgressionFixture {};

TEST_F(Progression, ALargeAdditionRaisesSeveralLevelsDeliveredTogetherAtTheEndOfTheFrame) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {10, 20, 30}));
  listen("a", 0);
  // Level 1 takes 10 of the 35 and level 2 takes 20, which leaves 5 towards the 30 of level 3.
  p.AddProgress(int64_t(35));
  EXPECT_EQ(p.progressLevel(), 3);
  EXPECT_EQ(p.currentProgressInLevel(), 5);
  EXPECT_TRUE(calls.empty()) << "delivered after the frame's updates";
  frames(1);
  // Two levels were gained, so two calls arrive. Both read the level at delivery, hence 3 twice
  // and not 2 followed by 3.
  EXPECT_THAT(calls, ElementsAre("a:xp@3", "a:xp@3"));
  // A further frame shows that a delivered batch is not sent again.
  frames(1);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Progression, APlainListEndsOneLevelPastItsEntriesWhereNothingMoreIsRequired) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {10, 20, 30}));
  // 60 is exactly 10 + 20 + 30, so the level goes one past the third entry with no points left
  // over.
  p.AddProgress(int64_t(60));
  EXPECT_EQ(p.progressLevel(), 4);
  EXPECT_EQ(p.nextLevelProgressRequired(), 0);
  // Without a cap the points are still taken and pile up in the last level. The capped list in the
  // next test refuses them.
  p.AddProgress(int64_t(500));
  EXPECT_EQ(p.progressLevel(), 4);
  EXPECT_EQ(p.currentProgressInLevel(), 500);
  EXPECT_EQ(p.remainProgressInLevel(), 0);
}

TEST_F(Progression, ADoublingListDoublesItsLastEntryAndStopsAtItsCap) {
  // The last entry is what level 1 requires, and it doubles from there: 100, 200, 400. The 50
  // before it does not show up in the requirements.
  Behaviour_Progression& open = progression("open", list(Type::DOUBLE, {50, 100}));
  std::vector<int64_t> required;
  for (int i = 0; i < 3; ++i) {
    required.push_back(open.nextLevelProgressRequired());
    open.AddProgress(open.nextLevelProgressRequired());
  }
  EXPECT_THAT(required, ElementsAre(100, 200, 400));
  EXPECT_EQ(open.progressLevel(), 4);

  // Level 1 needs 100 and level 2 needs 200, so 300 points land exactly on the cap of 3.
  Behaviour_Progression& capped = progression("capped", list(Type::DOUBLE, {100}, 3));
  capped.AddProgress(int64_t(300));
  EXPECT_EQ(capped.progressLevel(), 3);
  EXPECT_EQ(capped.nextLevelProgressRequired(), 0);
  EXPECT_TRUE(capped.isOnLevelCap());
  capped.AddProgress(int64_t(50));
  EXPECT_EQ(capped.currentProgressInLevel(), 0) << "points are no longer taken at the cap";
}

TEST_F(Progression, AVeryHighDoublingLevelSaturatesInsteadOfOverflowing) {
  // Stored before the progression is made, so that the load picks it up. Level 80 would need 3
  // times 2 to the 79th, far beyond the largest int64_t, 2 to the 63rd less 1.
  Prefs::store().setInt("P_far_LEVEL", 80);
  Behaviour_Progression& p = progression("far", list(Type::DOUBLE, {3}));
  EXPECT_EQ(p.progressLevel(), 80);
  EXPECT_EQ(p.nextLevelProgressRequired(), std::numeric_limits<int64_t>::max());
}

TEST_F(Progression, LoadingStartsAtTheStartLevelAndReplaysTheLevelUpsOfAStoredTotal) {
  // Only a total is stored and no level, so loading begins at level 1 and works through it: 25 -
  // 10 - 10 leaves 5 at level 3. The listener is registered first so that it hears these replayed
  // level-ups.
  Extension_Prefs::SetLong("P_xp_PROGRESS", 25);
  listen("a", 0);
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {10, 10, 10, 10}));
  EXPECT_EQ(p.progressLevel(), 3);
  EXPECT_EQ(p.currentProgressInLevel(), 5);
  frames(1);
  EXPECT_THAT(calls, ElementsAre("a:xp@3", "a:xp@3"));

  // A stored level below the start level gives way to it: 0 is stored, 2 is the start level, and 2
  // is the result.
  Prefs::store().setInt("P_late_LEVEL", 0);
  EXPECT_EQ(progression("late", list(Type::NONE, {10}), true, 2).progressLevel(), 2);
}

// The state is saved before the level update: a level-up is found again on the next load.
TEST_F(Progression, TheSaveComesBeforeTheLevelUpdate) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {10, 20}));
  p.AddProgress(int64_t(12));
  EXPECT_EQ(p.progressLevel(), 2);
  // The store holds the full 12 points with level 1, while memory already has level 2 with 2
  // points. A load from this pair takes off the 10 again and arrives at the same state.
  EXPECT_EQ(Extension_Prefs::GetLong("P_xp_PROGRESS"), 12);
  EXPECT_EQ(Prefs::store().getInt("P_xp_LEVEL"), 1);
}

TEST_F(Progression, ANegativeAdditionLowersThePointsButNeverTheLevel) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {10, 20}));
  p.AddProgress(int64_t(12));
  // The first addition left 2 points in level 2, so taking 5 away gives -3. The 10 points spent on
  // level 1 are not given back.
  p.AddProgress(int32_t(-5));
  EXPECT_EQ(p.progressLevel(), 2);
  EXPECT_EQ(p.currentProgressInLevel(), -3);
}

// Before its load a progression has no level; taking points then would overwrite the stored state.
TEST_F(Progression, AnUnloadedProgressionRefusesPointsAndKeepsTheStoredState) {
  Prefs::store().setInt("P_xp_LEVEL", 4);
  // Automatic loading is off, so the level stays 0 until LoadProgress is called below, and only
  // then does the stored 4 appear.
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {10}), false);
  EXPECT_EQ(p.progressLevel(), 0);
  p.AddProgress(int64_t(5));
  EXPECT_EQ(p.currentProgressInLevel(), 0);
  EXPECT_EQ(Prefs::store().getInt("P_xp_LEVEL"), 4);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Progression xp is not loaded yet; 5 points ignored"));
  p.LoadProgress();
  EXPECT_EQ(p.progressLevel(), 4);
}

TEST_F(Progression, ListenersHearEachBatchInOrderNumberAndRegistrationOrder) {
  Behaviour_Progression& a = progression("a", list(Type::NONE, {1, 1, 1}));
  Behaviour_Progression& b = progression("b", list(Type::NONE, {1, 1, 1}));
  listen("five", 5);
  listen("zero", 0);
  listen("zeroToo", 0);
  a.AddProgress(int64_t(1));
  b.AddProgress(int64_t(1));
  frames(1);
  // Each listener hears the whole batch, a before b, before the next listener is called. Order 0
  // goes before 5 although it was registered later, and the two listeners with order 0 keep their
  // registration order.
  EXPECT_THAT(calls, ElementsAre("zero:a@2", "zero:b@2", "zeroToo:a@2", "zeroToo:b@2", "five:a@2", "five:b@2"));

  // The front recorder is "five". Its second registration is refused, so a single removal is
  // enough to silence it in the calls checked below.
  Recorder& twice = *recorders.front();
  Manager_Progression::AddActionOnProgressLevelUp({&twice, &Recorder::heard}, 1);
  EXPECT_TRUE(log.contains(LogLevel::Error, "This level-up listener is registered already"));
  Manager_Progression::RemoveActionOnProgressLevelUp({&twice, &Recorder::heard});
  calls.clear();
  a.AddProgress(int64_t(1));
  frames(1);
  EXPECT_THAT(calls, ElementsAre("zero:a@3", "zeroToo:a@3"));
}

// A listener that raises another level while a batch goes out starts the next batch.
TEST_F(Progression, ALevelUpCausedDuringDeliveryComesInTheNextBatch) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {1, 1, 1, 1}));
  struct Chain : Trackable {
    Behaviour_Progression* p;
    std::vector<int>* heard;
    void on(Behaviour_Progression* q) {
      heard->push_back(q->progressLevel());
      // Adds a point only at level 2, so the chain ends after one extra level.
      if (q->progressLevel() == 2) p->AddProgress(int64_t(1));
    }
  };
  std::vector<int> heard;
  Chain chain;
  chain.p = &p;
  chain.heard = &heard;
  Manager_Progression::AddActionOnProgressLevelUp({&chain, &Chain::on}, 0);
  listen("after", 1);
  p.AddProgress(int64_t(1));
  frames(1);
  EXPECT_THAT(heard, ElementsAre(2));
  // The chain listener has order 0 and raises the level to 3 before this recorder, with order 1,
  // is called for the rise to level 2.
  EXPECT_THAT(calls, ElementsAre("after:xp@3")) << "the later listener sees the level as it stands";
  frames(1);
  EXPECT_THAT(heard, ElementsAre(2, 3));
  EXPECT_THAT(calls, ElementsAre("after:xp@3", "after:xp@3"));
  // The listener is a local of this test, so it is taken off the hub while it still exists.
  Manager_Progression::RemoveActionOnProgressLevelUp({&chain, &Chain::on});
}

}  // namespace
}  // namespace qv::testing
