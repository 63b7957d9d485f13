/*
 * Drives a Manager_Scene through sequences of scenes and compares its position, its progress
 * number, the stored keys and the list of scenes that really loaded. Completing, undoing or
 * jumping changes the position at once, but loads finish later, so a test lets settle() run before
 * it reads the loaded list. Saves are read when a new manager starts, which is why a restart is
 * played by destroying one manager and making another over the same prefs store. The old one has
 * to go first, because a second live manager removes itself.
 */
#include <gmock/gmock.h>

#include "core/Extension_Prefs.h"
#include "platform/prefs/Prefs.h"
#include "tests/core/SequencerFixture.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using MenuMode = Manager_Scene::MenuMode;

class ManagerScene : public SequencerFixture {};

TEST_F(ManagerScene, FirstRunLoadsTheFirstSceneAndShowsLevelOne) {
  Manager_Scene& m = makeSequencer([](Manager_Scene& s) { s.loadOnStart = true; });
  settle();
  EXPECT_THAT(loaded, ElementsAre("A0"));
  // The progress number starts at 1 for the first scene, not at 0.
  EXPECT_EQ(m.fakeSceneProgress(), 1);
  ASSERT_TRUE(m.currentSequecen());
  EXPECT_EQ(m.currentSequecen()->_sequenceName, "A");
  // It survives the load it started.
  EXPECT_EQ(Manager_Scene::instance.get(), &m);
}

TEST_F(ManagerScene, ASecondManagerRemovesItselfAndTheFirstKeepsTheSaveCheck) {
  Manager_Scene& first = makeSequencer();
  makeSequencer();
  frames(1);
  EXPECT_EQ(Manager_Scene::instance.get(), &first);
  EXPECT_EQ(rt->findObject("SceneSequencer"), &first.object());
  ASSERT_TRUE(GameManager::saveSwitchCheck());
  // The first pair of parentheses fetches the registered check, the second calls it. It must still
  // be registered after the duplicate manager has gone, and it reads the switch at each call, so
  // it turns false right after the switch does.
  EXPECT_TRUE(GameManager::saveSwitchCheck()());
  Manager_Scene::setSaveGameEnabled(false);
  EXPECT_FALSE(GameManager::saveSwitchCheck()());
}

TEST_F(ManagerScene, WrapsAroundSkippingTheCompletedTutorialAndKeepsCounting) {
  Manager_Scene& m = makeSequencer({}, threeSequences(true));
  frames(1);
  // Starting at A0 the six steps reach A1, B0, B1, C0, C1 and then B0, since A was completed by
  // the second step. Progress goes from 1 to 7 and does not wrap with the position.
  for (int i = 0; i < 6; ++i) m.CompleteCurrentScene();
  EXPECT_THAT(m.completedTutorialSequenceNames(), ElementsAre("A"));
  EXPECT_EQ(m.currentSequenceIndex(), 1);  // A is skipped after C
  EXPECT_EQ(m.currentSceneIndex(), 0);
  EXPECT_EQ(m.fakeSceneProgress(), 7);
  EXPECT_EQ(Prefs::store().getInt("Last Sequence Index"), 1);
  EXPECT_EQ(Prefs::store().getInt("Fake Progress"), 7);

  // Unlike CompleteCurrentScene, this also loads the scene it advances to, here from B0 to B1.
  m.GoToNextScene();
  settle();
  EXPECT_THAT(loaded, ElementsAre("B1"));
}

TEST_F(ManagerScene, ACompletedTutorialStaysSkippedAfterARestartUnlessItMayRepeat) {
  for (bool canRepeat : {false, true}) {
    SCOPED_TRACE(canRepeat);
    // Both passes use the same keys, so the completed tutorial of the first pass would otherwise
    // carry over into the second.
    Prefs::store().deleteAll();
    {
      Manager_Scene& m = makeSequencer([&](Manager_Scene& s) { s.canRepeatTutorial = canRepeat; }, threeSequences(true));
      frames(1);
      m.GoToNextSequence();
      EXPECT_THAT(m.completedTutorialSequenceNames(), ElementsAre("A"));
      m.GoToNextSequence();
      m.GoToNextSequence();  // from C past the tutorial, for the rest of this run in any case
      EXPECT_EQ(m.currentSequenceIndex(), 1);
      // The first manager must be gone before the next is made, or the new one would remove itself
      // as a duplicate.
      rt->destroy(m.object());
      frames(1);
    }
    Manager_Scene& again = makeSequencer([&](Manager_Scene& s) { s.canRepeatTutorial = canRepeat; }, threeSequences(true));
    frames(1);
    // Places the restarted manager on C whatever was saved, so the next step has to wrap. It lands
    // on A (0) when tutorials may repeat and on B (1) when the stored completion still counts.
    again.setPosition(2, 0);
    again.SetCurrentSequence();
    again.GoToNextSequence();
    EXPECT_EQ(again.currentSequenceIndex(), canRepeat ? 0 : 1);
    rt->destroy(again.object());
    frames(1);
  }
}

TEST_F(ManagerScene, MenuAfterEverySceneThenResumesAtTheAdvancedPosition) {
  Manager_Scene& m = makeSequencer([](Manager_Scene& s) { s.setMenu(MenuMode::OnSceneEnd, "Menu"); });
  frames(1);
  // The position moves to A1 before the menu loads, so GoToCurrentScene later loads A1 without
  // advancing again.
  m.GoToNextScene();
  settle();
  EXPECT_THAT(loaded, ElementsAre("Menu"));
  m.GoToCurrentScene();
  settle();
  EXPECT_THAT(loaded, ElementsAre("Menu", "A1"));
}

TEST_F(ManagerScene, MenuAtSequenceEndLoadsOnceAndInsideASequenceTheNextSceneFollowsAfterADelay) {
  Manager_Scene& m = makeSequencer([](Manager_Scene& s) { s.setMenu(MenuMode::OnSequenceEnd, "Menu"); });
  frames(1);
  m.GoToNextScene();
  advance(0.05);
  EXPECT_FALSE(m.asyncLoad());  // not yet: 0.1 s later
  settle();
  EXPECT_THAT(loaded, ElementsAre("A1"));
  m.GoToNextScene();  // last scene of A
  settle(1);
  EXPECT_THAT(loaded, ElementsAre("A1", "Menu"));
  // The position already points at B while the menu is showing.
  EXPECT_EQ(m.currentSequenceIndex(), 1);
}

TEST_F(ManagerScene, MenuAtSequenceEndWithASingleSequenceStillLoadsOnlyTheMenu) {
  Manager_Scene& m = makeSequencer([](Manager_Scene& s) { s.setMenu(MenuMode::OnSequenceEnd, "Menu"); },
                                   {{"Only", false, {"A0"}}});
  frames(1);
  // With one sequence of one scene the position wraps from 0, 0 to 0, 0. A changed sequence index
  // therefore cannot be what signals the end, and the wrapped scene must not load besides the
  // menu.
  m.GoToNextScene();
  settle(1);
  EXPECT_THAT(loaded, ElementsAre("Menu"));
}

TEST_F(ManagerScene, UndoAtTheVeryStartGoesToTheLastSceneOfTheFirstSequence) {
  Manager_Scene& m = makeSequencer();
  frames(1);
  // The step back wraps inside the same sequence, from scene 0 to scene 1 of A, instead of moving
  // to C. Progress stays at 1 rather than dropping to 0.
  m.UndoCurrentScene();
  EXPECT_EQ(m.currentSequenceIndex(), 0);
  EXPECT_EQ(m.currentSceneIndex(), 1);
  EXPECT_EQ(m.fakeSceneProgress(), 1);
  EXPECT_FALSE(Prefs::store().hasKey("Last Sequence Scene Index"));  // undo saves nothing
}

TEST_F(ManagerScene, ResetDeletesTheSavesAndStartsOver) {
  Manager_Scene& m = makeSequencer({}, threeSequences(true));
  frames(1);
  // Three steps reach B1 and complete the tutorial A, so the position, the progress and the
  // tutorial list have all been stored before the reset.
  for (int i = 0; i < 3; ++i) m.CompleteCurrentScene();
  m.ResetAllSaves();
  for (const char* key : {"Completed Tutorials", "Last Sequence Index", "Last Sequence Scene Index", "Fake Progress"})
    EXPECT_FALSE(Prefs::store().hasKey(key)) << key;
  m.GoToCurrentScene();
  settle();
  EXPECT_THAT(loaded, ElementsAre("A0"));
  EXPECT_EQ(m.fakeSceneProgress(), 1);
}

TEST_F(ManagerScene, TwoSavePrefixesKeepTwoPositionsAndShareTheGlobalSwitch) {
  // The prefix is put straight in front of each key name. With two scenes per sequence, position
  // 1, 1 is the fourth scene and 2, 0 the fifth, which matches the progress values.
  Prefs::store().setInts({{"one:Last Sequence Index", 1}, {"one:Last Sequence Scene Index", 1}, {"one:Fake Progress", 4}});
  Prefs::store().setInts({{"two:Last Sequence Index", 2}, {"two:Last Sequence Scene Index", 0}, {"two:Fake Progress", 5}});
  for (auto [prefix, sequence, scene, fake] : {std::tuple{"one:", 1, 1, 4}, std::tuple{"two:", 2, 0, 5}}) {
    Manager_Scene& m = makeSequencer([&](Manager_Scene& s) { s.setSaveKey(prefix); });
    frames(1);
    EXPECT_EQ(m.currentSequenceIndex(), sequence) << prefix;
    EXPECT_EQ(m.currentSceneIndex(), scene) << prefix;
    EXPECT_EQ(m.fakeSceneProgress(), fake) << prefix;
    rt->destroy(m.object());
    frames(1);
  }
  Manager_Scene::setSaveGameEnabled(false);
  // The saved sequence 1 under this prefix is still in the store, but it is not read while the
  // switch is off.
  Manager_Scene& off = makeSequencer([](Manager_Scene& s) { s.setSaveKey("one:"); });
  frames(1);
  EXPECT_EQ(off.currentSequenceIndex(), 0);  // the switch is off for every prefix
  EXPECT_TRUE(Prefs::store().hasKey("Global Save Enable"));
}

TEST_F(ManagerScene, WithTheGlobalSwitchOffNoSceneLoadsButTheMenuDoes) {
  // The switch blocks the loading of sequence scenes, both at the start and after advancing, yet
  // not the advance itself or its write. GoToMenu works even with the menu mode set to None.
  Manager_Scene::setSaveGameEnabled(false);
  Manager_Scene& m = makeSequencer([](Manager_Scene& s) {
    s.loadOnStart = true;
    s.setMenu(MenuMode::None, "Menu");
  });
  settle();
  m.GoToNextScene();
  settle();
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(Prefs::store().getInt("Last Sequence Scene Index"), 1);  // completing still writes
  m.GoToMenu();
  settle();
  EXPECT_THAT(loaded, ElementsAre("Menu"));
}

TEST_F(ManagerScene, SavedIndicesFromALongerConfigurationAreBroughtInside) {
  // Index 7 becomes 2, the last of three sequences, and scene 5 becomes 1, the last scene of C.
  // Each correction logs one warning, hence two.
  Prefs::store().setInts({{"Last Sequence Index", 7}, {"Last Sequence Scene Index", 5}});
  Manager_Scene& m = makeSequencer([](Manager_Scene& s) { s.loadOnStart = true; });
  settle();
  EXPECT_EQ(m.currentSequenceIndex(), 2);
  EXPECT_EQ(m.currentSceneIndex(), 1);
  EXPECT_THAT(loaded, ElementsAre("C1"));
  EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(ManagerScene, EveryTutorialCompletedDoesNotLoopForever) {
  std::vector<SceneSequence> tutorials = {{"T1", true, {"A0"}}, {"T2", true, {"B0"}}};
  Prefs::store().deleteAll();
  Extension_Prefs::SetStringArray("Completed Tutorials", {std::string("T1"), std::string("T2")});
  Manager_Scene& m = makeSequencer({}, tutorials);
  frames(1);
  // No sequence is left that is not a completed tutorial, so the search has to stop by itself. It
  // settles on the one directly after the current, T2 at index 1.
  m.GoToNextSequence();
  EXPECT_EQ(m.currentSequenceIndex(), 1);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Manager_Scene: every sequence is a completed tutorial; playing \"T2\" again"));
}

TEST_F(ManagerScene, NoSequencesLoadsNothingAndWarns) {
  // The explicit empty list replaces the default sequences A, B and C. Completing and undoing must
  // then do nothing, as there is no position to move.
  Manager_Scene& m = makeSequencer([](Manager_Scene& s) { s.loadOnStart = true; }, {});
  settle();
  m.CompleteCurrentScene();
  m.UndoCurrentScene();
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(m.currentSequecen(), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Manager_Scene: there is no scene to load at sequence 0"));
}

}  // namespace
}  // namespace qv::testing
