/*
 * Runs a Manager_LevelProgress through its first frame and then through finish, load and reset
 * calls, checking the level index, the running counter, which level objects are active and what
 * reaches the prefs store. The manager is built by one fixture helper that applies the save key
 * and the level list. Loading and tutorial skipping happen during the first frame, so saved values
 * and flags must be in place, and listeners attached, before frames(1). The index picks a level
 * from the list, while the counter records how many levels were finished and decides whether a
 * tutorial counts as passed.
 */
#include <gmock/gmock.h>

#include "core/Manager_LevelProgress.h"
#include "platform/prefs/Prefs.h"
#include "tests/core/CoreFixture.h"

namespace qv::testing {
namespace {

class LevelProgress : public CoreFixture {
 protected:
  // Level objects named L0, L1, ... with the given tutorial flags.
  Manager_LevelProgress& makeLevels(std::vector<bool> tutorials,
                                    const std::function<void(Manager_LevelProgress&)>& setup = {}) {
    // Built outside the configuring lambda and copied into the manager there. The scene objects
    // themselves are separate from the manager's object, so destroying the manager does not stand
    // in for destroying them.
    std::vector<LevelObject> levels;
    for (size_t i = 0; i < tutorials.size(); ++i)
      levels.push_back({&make("L" + std::to_string(i)), bool(tutorials[i])});
    return makeConfigured<Manager_LevelProgress>("Levels", [&](Manager_LevelProgress& m) {
      m.setSaveKey("run");
      m.levels = levels;
      // Runs last, so a test can override the save key or the levels set just above.
      if (setup) setup(m);
    });
  }
  std::vector<bool> shown(const Manager_LevelProgress& m) {
    std::vector<bool> out;
    for (auto& l : m.levels) out.push_back(l.levelSceneObject->activeSelf());
    return out;
  }
};

TEST_F(LevelProgress, FinishingWrapsTheIndexWhileTheCounterKeepsCounting) {
  Manager_LevelProgress& m = makeLevels({false, false, false});
  int finished = 0, saved = 0;
  m.onLevelFinished.addListener(counter(finished));
  m.onGameSaved.addListener(counter(saved));
  frames(1);
  // The index goes 0, 1, 2 and back to 0, while the counter goes 1, 2, 3. GetCurrentLevel reports
  // the counter, not the wrapped index.
  for (int i = 0; i < 3; ++i) m.FinishLevel();
  EXPECT_EQ(m.currentLevel, 0);
  EXPECT_EQ(m.levelCounter, 3);
  EXPECT_EQ(m.GetCurrentLevel(), 3);
  EXPECT_EQ(finished, 3);
  EXPECT_EQ(saved, 0);  // saveAfterFinish is off: the store is not touched
  EXPECT_TRUE(Prefs::store().entries().empty());
}

TEST_F(LevelProgress, APassedTutorialIsSkippedAndAFreshOneShown) {
  struct Case {
    int32_t savedIndex, savedCounter;
    std::vector<bool> tutorials;
    int32_t expectedLevel;
    std::vector<bool> expectedShown;
  };
  // A tutorial is skipped only when the counter is above zero. Counter 5 moves index 0 to 1;
  // counter 0 leaves the tutorial at 0 showing; with counter 2 and two tutorials in a row the skip
  // repeats, 0 to 1 to 2.
  for (const Case& c : {Case{0, 5, {true, false, false}, 1, {false, true, false}},
                        Case{0, 0, {true, false}, 0, {true, false}},
                        Case{0, 2, {true, true, false}, 2, {false, false, true}}}) {
    Prefs::store().setInts({{"run_levelIndex", c.savedIndex}, {"run_levelCounter", c.savedCounter}});
    int loadedEvents = 0;
    Manager_LevelProgress& m = makeLevels(c.tutorials, [](Manager_LevelProgress& p) { p.loadGameSave = true; });
    m.onLevelLoaded.addListener(counter(loadedEvents));
    frames(1);
    EXPECT_EQ(m.currentLevel, c.expectedLevel);
    EXPECT_EQ(shown(m), c.expectedShown);
    EXPECT_EQ(loadedEvents, 1);
    // The next case creates objects with the same names, so the levels and the manager of this one
    // are removed first.
    for (auto& l : m.levels) rt->destroy(*l.levelSceneObject);
    rt->destroy(m.object());
    frames(1);
  }
}

TEST_F(LevelProgress, SavesAfterFinishingAndResetTakesEffectAtTheNextLoad) {
  Manager_LevelProgress& m = makeLevels({false, false}, [](Manager_LevelProgress& p) { p.saveAfterFinish = true; });
  int saved = 0, loadedEvents = 0;
  m.onGameSaved.addListener(counter(saved));
  m.onGameLoaded.addListener(counter(loadedEvents));
  frames(1);
  EXPECT_EQ(loadedEvents, 1);  // raised also when nothing was loaded
  m.FinishLevel();
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(Prefs::store().getInt("run_levelIndex"), 1);
  EXPECT_EQ(Prefs::store().getInt("run_levelCounter"), 1);

  // Resetting touches the stored values only: the live index and counter stay at 1 until LoadGame
  // reads the store again and falls back to 0 for both.
  m.ResetSave(true, true);
  EXPECT_EQ(m.currentLevel, 1);
  EXPECT_EQ(m.levelCounter, 1);
  m.loadGameSave = true;
  m.LoadGame();
  EXPECT_EQ(m.currentLevel, 0);
  EXPECT_EQ(m.levelCounter, 0);
}

TEST_F(LevelProgress, TheCurrentLevelObjectOfAnEmptyOrOverrunListIsSafe) {
  Manager_LevelProgress& empty = makeLevels({});
  frames(1);
  EXPECT_EQ(empty.GetCurrentLevelObject(), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Manager_LevelProgress: there are no levels"));

  // The last level is a passed tutorial: the skip runs past the end and every level is off.
  Manager_LevelProgress& m = makeLevels({false, true}, [](Manager_LevelProgress& p) {
    // Counter 4 makes the tutorial at index 1 a passed one. The skip moves to 2, which equals the
    // list size, and does not wrap to 0.
    p.currentLevel = 1;
    p.levelCounter = 4;
  });
  frames(1);
  EXPECT_EQ(m.currentLevel, 2);
  EXPECT_EQ(shown(m), (std::vector<bool>{false, false}));
  ASSERT_NE(m.GetCurrentLevelObject(), nullptr);
  // With the index out of range the first level is returned, although it is switched off. The
  // pointer refers to an element of m.levels, so it lasts only as long as that vector is left
  // unchanged.
  EXPECT_EQ(m.GetCurrentLevelObject(), &m.levels.front());
}

}  // namespace
}  // namespace qv::testing
