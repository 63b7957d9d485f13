// The debugger: its registry of actions, sections and log, the panel made from the
// "QorvaKit/QorvaDebugger" template, the default actions and the frame-rate unlock.
#include <gtest/gtest.h>

#include "core/Extension_Prefs.h"
#include "platform/app/Application.h"
#include "platform/runtime/StartupHooks.h"
#include "platform/ui/UiButton.h"
#include "settings/Behaviour_FPSUnlock.h"
#include "settings/QorvaSecretCode.h"
#include "settings/QorvaSettings.h"
#include "tests/settings/DebuggerFixture.h"

namespace qv::testing {
namespace {

using Debugger = DebuggerFixture;
// Settings for open(). Without them the build does not count as development and the panel is not
// opened at start.
const std::string kDevelopment = R"({"buildKind": "development"})";

// Keeps the order of the list, which the tests compare along with the names.
std::vector<std::string> names(const std::vector<DebugAction>& actions) {
  std::vector<std::string> out;
  for (const DebugAction& a : actions) out.push_back(a.name());
  return out;
}

TEST_F(Debugger, ASameNamedActionIsReplacedInPlaceAndSectionsStaySorted) {
  int raised = 0, ran = 0;
  QorvaDebugger::OnAddAction += Delegate<void()>::lambda([&] { ++raised; });
  QorvaDebugger::AddAction(nullptr, "b", "Zeta", "");
  QorvaDebugger::AddAction(nullptr, "a", "Alpha", "");
  QorvaDebugger::AddAction(nullptr, "c", "Zeta", "");
  // The name is the key: this takes the place of the first "b", at the front of the list, and
  // brings its own function and log text.
  QorvaDebugger::AddAction([&] { ++ran; }, "b", "Zeta", "new b");
  // Replacing an action raises the event as well, hence four calls for three remaining actions.
  EXPECT_EQ(raised, 4);
  EXPECT_EQ(names(QorvaDebugger::actions()), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(QorvaDebugger::sections(), (std::vector<std::string>{"Alpha", "Zeta"}));
  EXPECT_EQ(names(QorvaDebugger::GetSectionActions("Zeta")), (std::vector<std::string>{"b", "c"}));
  QorvaDebugger::CallAction("b");
  // An unknown name neither runs nor logs anything.
  QorvaDebugger::CallAction("nothing");
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(QorvaDebugger::log(), "new b\n\nDebugger Initialized Sucess...");
}

TEST_F(Debugger, TheLogPutsTheNewestFirstIgnoresEmptyLinesAndKeepsItsSizeBounded) {
  int raised = 0;
  QorvaDebugger::OnAddLog += Delegate<void()>::lambda([&] { ++raised; });
  QorvaDebugger::Log("one");
  QorvaDebugger::Log("");
  QorvaDebugger::Log("two");
  EXPECT_EQ(QorvaDebugger::log(), "two\n\none\n\nDebugger Initialized Sucess...");
  // The empty line raised no event either.
  EXPECT_EQ(raised, 2);
  // Together these entries and their blank-line separators come to 46,890 bytes.
  for (int i = 0; i < 4000; ++i) QorvaDebugger::Log("entry " + std::to_string(i));
  EXPECT_LE(QorvaDebugger::log().size(), QorvaDebugger::kMaxLogBytes);
  // rfind with position 0 can only match at the very start, so this is a "begins with" test; the
  // ones further down work the same way.
  EXPECT_EQ(QorvaDebugger::log().rfind("entry 3999\n\n", 0), 0u);  // whole entries, newest kept
}

TEST_F(Debugger, OpensAtStartOnlyInADevelopmentBuild) {
  open({{"Level", kEmptyScene}}, kDevelopment);
  manager->load("Level");
  frames(2);
  ASSERT_EQ(panels(), 1);
  // Section 0 of the sorted list, with the default actions alone.
  EXPECT_EQ(sectionShown(), "Debug");
  EXPECT_EQ(QorvaDebugger::sections(), (std::vector<std::string>{"Debug", "Progression", "Resources"}));
  for (const char* b : {"Performance Monitor", "Game Console", "Mediation Tool", "Inspector"})
    EXPECT_NE(button(b), nullptr) << b;
  // "Win Game" belongs to another section, and only the section on show has buttons.
  EXPECT_EQ(button("Win Game"), nullptr);
}

TEST_F(Debugger, StartUpHooksInAnyOrderGiveTheSameStart) {
  // Each order of the hooks, through the run's first scene load, ends the same way.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    // The old runtime is destroyed before the next is constructed; assigning directly would have
    // both alive for a moment.
    rt.reset();
    rt = std::make_unique<Runtime>();
    // Stored before the hooks run, so that a disabled sound afterwards comes from the saved
    // setting.
    Extension_Prefs::SetBool(QorvaSettings::SOUND_KEY, false);
    open({{"Level", kEmptyScene}}, R"({"buildKind": "development", "secretCodeDigest": ")" +
                                       QorvaSecretCode::ComputeSha256Hash("x") + R"("})");
    // The seed fixes the order of the hooks, so an order that fails can be repeated from the seed
    // in the message.
    Random shuffle(seed);
    scene_ = &rt->createScene("Boot", -1);
    // Run by hand to pass in the shuffle, before any scene of the project is loaded.
    StartupHooks::runOnce(&shuffle);
    EXPECT_FALSE(QorvaSettings::soundEnabled()) << seed;
    EXPECT_TRUE(QorvaSecretCode::hasCode(QorvaSecretCode::ComputeSha256Hash("x"))) << seed;
    EXPECT_EQ(panels(), 1) << seed;
    manager->load("Level");  // the hooks have run in this run: not again
    EXPECT_EQ(panels(), 1) << seed;
    // Releases the scene manager before the next pass destroys the runtime it was opened on.
    manager.reset();
  }
}

TEST_F(Debugger, PagingWrapsBothWaysAndRegisteringKeepsTheButtonOrder) {
  open({{"Level", kGameScene}}, kDevelopment);
  manager->load("Level");
  frames(2);
  // With the sections Debug, Progression and Resources, going back from index 0 wraps to 2, and
  // going forward from 2 wraps to 0.
  panel()->GoToPreviousSection();
  EXPECT_EQ(sectionShown(), "Resources");
  panel()->GoToNextSection();
  EXPECT_EQ(sectionShown(), "Debug");
  panel()->GoToNextSection();
  EXPECT_EQ(sectionShown(), "Progression");
  frames(1);
  auto order = [&] {
    std::vector<std::string> out;
    // Skips inactive children and buttons already marked for destruction, which can still be in
    // the list until a frame has passed.
    for (Transform* t : panel()->_buttonsRoot->children())
      if (t->object().activeSelf() && !t->object().destroyPending()) out.push_back(t->object().name());
    return out;
  };
  const std::vector<std::string> before = order();
  EXPECT_EQ(before.front(), "Restart Scene");
  QorvaDebugger::AddAction(nullptr, "Win Game", "Progression", "replaced");
  // Compared without a frame in between, so the new button must already stand in its final place.
  EXPECT_EQ(order(), before);
  // Still eight, because the action was replaced and not added.
  EXPECT_EQ(panel()->showingActions.size(), 8u);
}

TEST_F(Debugger, PagingWithoutAnyActionDoesNotFail) {
  // Here the scene itself carries the panel component, and no settings are given, so there is no
  // development build to open one from the template.
  open({{"Level", R"({"objects": [{"name": "Panel", "components": [{"type": "Manager_QorvaDebugger"}]}]})"}});
  manager->load("Level");
  panel()->GoToNextSection();
  panel()->GoToPreviousSection();
  EXPECT_TRUE(panel()->showingActions.empty());
  // With no sections to wrap around, the index stays at 0.
  EXPECT_EQ(panel()->_showingSectionIndex, 0);
}

TEST_F(Debugger, TheDefaultActionsWinSpeedUpAndFillTheBalances) {
  open({{"Level", kGameScene}}, kDevelopment);
  manager->load("Level");
  frames(2);
  QorvaDebugger::CallAction("Speed x1.25");
  QorvaDebugger::CallAction("Speed x1.25");
  // Each call multiplies the current scale: 1.25 * 1.25 = 1.5625.
  EXPECT_FLOAT_EQ(rt->time().timeScale, 1.5625f);
  // The leading space is part of the action's name and is needed to find it.
  QorvaDebugger::CallAction(" Speed Reset");
  EXPECT_EQ(rt->time().timeScale, 1.0f);
  QorvaDebugger::CallAction("Max Coins");
  // The value is below 2^24, so a float holds it exactly and the comparison can be strict.
  EXPECT_EQ(GameManager::instance->coins, 9999999.0f);
  EXPECT_FALSE(Prefs::store().hasKey("coins"));  // nothing saved
  button("Performance Monitor")->getComponent<UiButton>()->click();
  EXPECT_TRUE(rt->findObject("QorvaDebugger/Tools/PerformanceMonitor")->activeSelf());
  panel()->GoToNextSection();
  // Lets the buttons of the new section settle before one is looked up.
  frames(1);
  button("Win Game")->getComponent<UiButton>()->click();
  EXPECT_EQ(GameManager::instance->gameState, GameState::Win);
  // Newest first, so the three texts appear in the reverse of the order in which the actions ran.
  EXPECT_EQ(QorvaDebugger::log().rfind("You win :)\n\nSwitch performance monitor...\n\nAdding coins...", 0), 0u);
  EXPECT_EQ(rt->findObject("QorvaDebugger/Panel/Log")->getComponent<UiText>()->text().rfind("You win :)", 0), 0u);
}

TEST_F(Debugger, AfterASceneLoadTheSceneActionsNameTheNewScene) {
  // open() walks a sorted map, so "A" gets build index 0 and "B" index 1.
  open({{"A", kEmptyScene}, {"B", kEmptyScene}}, kDevelopment);
  manager->load("A");
  frames(2);
  manager->load("B");
  frames(1);
  // The action was first registered while A was active, and must now report B.
  QorvaDebugger::CallAction("Log Scene Name");
  EXPECT_EQ(QorvaDebugger::log().rfind("B\n\n", 0), 0u);
  QorvaDebugger::CallAction("Restart Scene");
  EXPECT_EQ(QorvaDebugger::log().rfind("Restarting scene `B`", 0), 0u);
  // The restart is carried out during the following frames, not inside the call.
  frames(2);
  EXPECT_EQ(rt->activeScene()->name(), "B");
  EXPECT_EQ(panels(), 1);  // the panel survived both loads
  QorvaDebugger::CallAction("Next Scene");  // past the last scene: build index 1
  frames(2);
  EXPECT_EQ(rt->activeScene()->name(), "B");
}

TEST_F(Debugger, ThePanelHidesItselfWhenTheSwitchSaysSo) {
  // Saved before the scene loads, so the panel finds the switch off when it starts.
  Extension_Prefs::SetBool(Manager_QorvaDebugger::SAVE_KEY, false);
  open({{"Level", kEmptyScene}}, kDevelopment);
  manager->load("Level");
  frames(2);
  ASSERT_EQ(panels(), 1);
  // The panel exists but has made itself inactive, so later registrations still reach it.
  EXPECT_FALSE(panel()->object().activeSelf());
  // Buttons made while hidden are cleared all the same: one set, not one per registration.
  QorvaDebugger::AddAction(nullptr, "Extra", "Debug", "");
  frames(1);
  int active = 0;
  // activeSelf() is the button's own flag and ignores the hidden panel above it, so the buttons
  // can be counted. The bool adds 0 or 1.
  for (Transform* t : panel()->_buttonsRoot->children()) active += t->object().activeSelf();
  // The four default Debug buttons and "Extra".
  EXPECT_EQ(active, 5);
}

TEST_F(Debugger, FpsUnlockTurnsVSyncOffAndSetsTheRate) {
  // Starts from 1, so that the 0 below must come from the component.
  Application::setVSyncCount(1);
  // Left at its defaults, the component takes the screen's refresh rate.
  auto& automatic = makeConfigured<Behaviour_FPSUnlock>("Auto", [](Behaviour_FPSUnlock&, SceneObject&) {});
  frames(1);
  EXPECT_EQ(Application::vSyncCount(), 0);
  EXPECT_EQ(Application::targetFrameRate(), Application::screenRefreshRate());
  automatic._auto = false;
  automatic._maxFps = 144;
  // The changed fields take effect through this call; with _auto off, _maxFps is used in place of
  // the refresh rate.
  automatic.SetValues();
  EXPECT_EQ(Application::targetFrameRate(), 144);
}

}  // namespace
}  // namespace qv::testing
