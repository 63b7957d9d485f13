// Reactions to a progression's level: exact or remaining levels, one-time
// reactions remembered under "EV_<name>_<sibling index>", the custom action on
// an object found by id, and OnLevelChange only after a scene's first seconds.
#include <gmock/gmock.h>

#include "core/Behaviour_ID.h"
#include "core/Extension_Prefs.h"
#include "platform/prefs/Prefs.h"
#include "progression/Behaviour_OnProgressionLevel.h"
#include "tests/progression/ProgressionFixture.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using Type = LevelProgressAutoType;

// Builds reactions that write their hooks into a list, so a test can compare both which hooks ran
// and in what order.
class LevelReaction : public ProgressionFixture {
 protected:
  // The listeners keep a reference to `heard`, so the caller's vector has to live as long as the
  // reaction can still fire.
  Behaviour_OnProgressionLevel& reaction(const std::string& name, int level, bool oneTime, bool remain,
                                         std::vector<std::string>& heard) {
    auto& r = makeConfigured<Behaviour_OnProgressionLevel>(
        name, [&](Behaviour_OnProgressionLevel& c) { c.configure("xp", level, oneTime, remain); });
    r.OnReachLevel.addListener(Delegate<void()>::lambda([&heard] { heard.push_back("reach"); }));
    r.OnNotInLevel.addListener(Delegate<void()>::lambda([&heard] { heard.push_back("not"); }));
    r.OnLevelChange.addListener(Delegate<void()>::lambda([&heard] { heard.push_back("change"); }));
    return r;
  }
  void levelUp(Behaviour_Progression& p, int times = 1) {
    // The requirement is read again on each pass, because it may differ from level to level.
    for (int i = 0; i < times; ++i) p.AddProgress(p.nextLevelProgressRequired());
    // Reactions are checked after a frame has run, not straight after AddProgress.
    frames(1);
  }
};

TEST_F(LevelReaction, AnExactLevelFiresOnceAndRemainFiresAboveItUnlessOneTime) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {1, 1, 1, 1, 1, 1}));
  std::vector<std::string> exact, remain, once;
  reaction("Exact", 3, false, false, exact);
  reaction("Remain", 3, false, true, remain);
  reaction("Once", 3, true, true, once);
  levelUp(p);  // 2
  levelUp(p);  // 3
  levelUp(p);  // 4
  levelUp(p);  // 5
  // One entry for each of levels 2, 3, 4 and 5: the exact reaction goes back to "not" once the
  // level has passed 3.
  EXPECT_THAT(exact, ElementsAre("not", "reach", "not", "not"));
  EXPECT_THAT(remain, ElementsAre("not", "reach", "reach", "reach"));
  // After reaching its level a one-time reaction is silent altogether: levels 4 and 5 add neither
  // "reach" nor "not".
  EXPECT_THAT(once, ElementsAre("not", "reach"));
}

TEST_F(LevelReaction, AJumpOverTheLevelAnswersNotInLevelForEachStep) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {1, 1, 1, 1}));
  levelUp(p);  // 2
  std::vector<std::string> heard;
  // Created at level 2, so it hears nothing of the step that led there.
  reaction("Three", 3, false, false, heard);
  p.AddProgress(int64_t(2));  // 2 -> 4 in one batch
  frames(1);
  // Two levels gained give two answers, and even the step through 3 says "not": an exact reaction
  // can be passed over by a large gain.
  EXPECT_THAT(heard, ElementsAre("not", "not"));
}

TEST_F(LevelReaction, AOneTimeReactionStaysSilentAcrossRestartsUntilItsSaveIsReset) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {1, 1, 1}));
  std::vector<std::string> heard;
  Behaviour_OnProgressionLevel& first = reaction("Gate", 2, true, false, heard);
  // The key depends on the object's name and its place among its siblings, so renaming or
  // reordering the object makes it look for a different save.
  const std::string key = first.SAVE_KEY();
  EXPECT_EQ(key, "EV_Gate_" + std::to_string(first.transform().siblingIndex()));
  levelUp(p);
  EXPECT_THAT(heard, ElementsAre("reach"));
  EXPECT_TRUE(Extension_Prefs::GetBool(key));

  // The next run: a new reaction on an object of the same name and place.
  rt->destroy(first.object());
  // The frame completes the removal, so that the new object can take the same sibling index; the
  // assertion on the key below relies on it.
  frames(1);
  heard.clear();
  Behaviour_OnProgressionLevel& again = reaction("Gate", 2, true, false, heard);
  ASSERT_EQ(again.SAVE_KEY(), key);
  EXPECT_TRUE(again.happened());
  // Asked directly, with the progression still at level 2: the level matches, and only the saved
  // flag keeps the reaction quiet.
  again.TryInvokeEvent(&p);
  EXPECT_TRUE(heard.empty());

  // Clears both the stored key and the flag held by the live reaction, which can therefore fire
  // again without being recreated.
  again.ResetSave();
  EXPECT_FALSE(Prefs::store().hasKey(key));
  again.TryInvokeEvent(&p);
  EXPECT_THAT(heard, ElementsAre("reach"));
}

TEST_F(LevelReaction, TheCustomActionSwitchesTheObjectWithTheIdAndAMissingIdStillRaisesTheHooks) {
  GameManager& gm = makeManager();
  SceneObject& door = make("Door");
  door.addComponent<Behaviour_ID>().setID("door");
  // Gives the id component a frame to become known to the manager before the lookup.
  frames(1);
  ASSERT_EQ(gm.GetObjectOfId("door"), &door);
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {1, 1, 1}));
  std::vector<std::string> heard, missing;
  Behaviour_OnProgressionLevel& hide = reaction("Hide", 2, false, false, heard);
  hide.SetCustomAction("xp", 2, "DIS", "door");
  Behaviour_OnProgressionLevel& ghost = reaction("Ghost", 2, false, false, missing);
  ghost.SetCustomAction("xp", 2, "ENA", "nothing");
  // The whole call is ignored, not just the action: the progression id stays "xp", and the
  // reaction still answers at level 2 instead of 9.
  ghost.SetCustomAction("other", 9, "TOGGLE", "door");  // not an action: nothing changes
  EXPECT_EQ(ghost.requiredProgressionID(), "xp");
  levelUp(p);
  EXPECT_FALSE(door.activeSelf());
  EXPECT_THAT(heard, ElementsAre("reach"));
  // Nothing has the id "nothing", so there is no object to switch, but OnReachLevel is raised all
  // the same.
  EXPECT_THAT(missing, ElementsAre("reach"));
}

TEST_F(LevelReaction, LevelChangeIsRaisedOnlyAfterTheScenesFirstThreeSeconds) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {1, 1, 1}));
  std::vector<std::string> heard;
  // Level 9 is never reached, so each level gained answers "not" and any "change" stands out.
  reaction("R", 9, false, false, heard);
  levelUp(p);
  advance(3.1);
  levelUp(p);
  // The first level, gained early, gives only "not"; the second comes after 3.1 s more and gives
  // "not", then "change".
  EXPECT_THAT(heard, ElementsAre("not", "not", "change"));
}

}  // namespace
}  // namespace qv::testing
