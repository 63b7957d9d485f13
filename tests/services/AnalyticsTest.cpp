/*
 * Plays through level starts, wins and losses and checks the analytics events that come out, along
 * with the components and the social setup that run beside them. The level number is a static
 * value mirrored in the prefs under "current_level", and timings come from the fixture's clock,
 * which tests advance by hand. The analytics service has to be installed and the startup hooks run
 * before any level is registered; the fixture does both. Sent events pile up during a test and are
 * read back by kind with `events()`.
 */
#include <gtest/gtest.h>

#include "platform/adapters/RecordingServices.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/StartupHooks.h"
#include "services/Behaviour_AnalyticsEventRegister.h"
#include "services/QorvaAnalytics.h"
#include "services/QorvaAnalyticsSetup.h"
#include "services/QorvaRemoteConfig.h"
#include "tests/services/ServicesFixture.h"

namespace qv::testing {
namespace {

using nlohmann::json;

class Analytics : public ServicesFixture {
 protected:
  Analytics() {
    installAnalytics();
    StartupHooks::runOnce();
  }
};

TEST_F(Analytics, AWonLevelSendsItsStartTimingAndCompleteUnderItsOwnNumber) {
  EXPECT_EQ(QorvaAnalytics::GetLevelProgressString(), "level_001");
  QorvaAnalytics::RegisterLevelProgressStart();
  // The clock moves only by this amount between start and win, so the timing event must carry
  // exactly 12.5.
  clock->advance(12.5);
  QorvaAnalytics::RegisterLevelProgressWin();

  auto progress = events("progression");
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[0], (json{{"event", "progression"}, {"status", "start"}, {"id", "level_001"}}));
  // The win raises the level to 2, yet its events still carry level_001, so the id has to be
  // formed before the level advances.
  EXPECT_EQ(progress[1], (json{{"event", "progression"}, {"status", "complete"}, {"id", "level_001"}}));
  auto design = events("design");
  ASSERT_EQ(design.size(), 1u);
  EXPECT_EQ(design[0]["id"], "level_001:level_time");
  EXPECT_FLOAT_EQ(design[0]["value"].get<float>(), 12.5f);
  EXPECT_EQ(Prefs::store().getInt("current_level"), 2);
  EXPECT_EQ(QorvaAnalytics::GetLevelProgressString(), "level_002");
}

TEST_F(Analytics, ALossAdvancesTheLevelOnlyWhenAskedAndAlwaysSaysFail) {
  struct Case {
    bool increment;
    int levelAfter;
  };
  for (Case c : {Case{false, 1}, Case{true, 2}}) {
    // The level is static and the prefs keep it too, so each case sets it back to 1. Events from
    // the previous case remain, which is why the checks look at the last one.
    QorvaAnalytics::_currentLevel = 1;
    QorvaAnalytics::RegisterLevelProgressStart();
    QorvaAnalytics::RegisterLevelProgressLose(c.increment);
    EXPECT_EQ(events("progression").back()["status"], "fail");
    EXPECT_EQ(events("progression").back()["id"], "level_001");
    EXPECT_EQ(QorvaAnalytics::getCurrentLevel(), c.levelAfter);
    EXPECT_EQ(Prefs::store().getInt("current_level"), c.levelAfter);
  }
}

TEST_F(Analytics, AWinSomewhereSendsOneCompleteWithTheSecondId) {
  int plainWins = 0;
  QorvaAnalytics::OnRegisterProgressWin += Delegate<void()>::lambda([&] { ++plainWins; });
  QorvaAnalytics::RegisterLevelProgressStart();
  QorvaAnalytics::RegisterLevelProgressWin("bonus_room");
  auto progress = events("progression");
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[1], (json{{"event", "progression"}, {"status", "complete"}, {"id", "level_001"}, {"id2", "bonus_room"}}));
  // A win with a second id does not raise the plain win hook, so listeners of that hook do not see
  // such wins.
  EXPECT_EQ(plainWins, 0);
}

TEST_F(Analytics, AnEndWithNoStartSinceLaunchSendsNoTimingButAWarning) {
  QorvaAnalytics::RegisterLevelProgressWin();
  EXPECT_TRUE(events("design").empty());
  EXPECT_EQ(events("progression").size(), 1u);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "No level start was registered since launch; level_001:level_time is not sent."));
  // Two ends after one start both time from that start.
  QorvaAnalytics::RegisterLevelProgressStart();
  clock->advance(3);
  QorvaAnalytics::RegisterLevelProgressLose(false);
  clock->advance(2);
  QorvaAnalytics::RegisterLevelProgressLose(false);
  // An end does not clear the start time: the first loss comes 3 seconds after the start and the
  // second 3 + 2 = 5 seconds after it. The win at the top sent no timing, so only these two are in
  // the list.
  auto design = events("design");
  ASSERT_EQ(design.size(), 2u);
  EXPECT_FLOAT_EQ(design[0]["value"].get<float>(), 3.f);
  EXPECT_FLOAT_EQ(design[1]["value"].get<float>(), 5.f);
}

TEST_F(Analytics, TheLevelCarriesOverToTheNextRunThroughThePrefs) {
  QorvaAnalytics::RegisterLevelProgressStart();
  QorvaAnalytics::RegisterLevelProgressWin();
  QorvaAnalytics::RegisterLevelProgressStart();
  QorvaAnalytics::RegisterLevelProgressWin();
  // A new run: the statics start over, the prefs store stays.
  rt.reset();
  // The old runtime is destroyed before the new one is built. A plain assignment would build the
  // new one first and let the two overlap.
  rt = std::make_unique<Runtime>();
  // The prefs already hold 3 after two wins, but the static stays at 1 until analytics is
  // installed and the startup hooks have run.
  EXPECT_EQ(QorvaAnalytics::getCurrentLevel(), 1);
  installAnalytics();
  StartupHooks::runOnce();
  EXPECT_EQ(QorvaAnalytics::GetLevelProgressString(), "level_003");
}

// Needs no runtime because it touches only the static level. It puts the level back to 1 at the
// end so that later tests do not inherit 1234.
TEST(AnalyticsLevelText, IsZeroPaddedToAtLeastThreeDigits) {
  for (auto [level, text] : std::vector<std::pair<int, std::string>>{
           {1, "level_001"}, {42, "level_042"}, {999, "level_999"}, {1234, "level_1234"}}) {
    QorvaAnalytics::_currentLevel = level;
    EXPECT_EQ(QorvaAnalytics::GetLevelProgressString(), text);
  }
  QorvaAnalytics::_currentLevel = 1;
}

TEST_F(Analytics, ALevelCheckRaisesItsHookOnlyAtItsLevelWhenEnabled) {
  for (auto [level, raised] : std::vector<std::pair<int, int>>{{2, 0}, {3, 1}, {4, 0}}) {
    QorvaAnalytics::_currentLevel = level;
    counter->hits = 0;
    SceneObject& o = make("Check");
    // The object is inactive while the component and its listener are set up, since the check
    // happens on enabling and would otherwise run before anyone listens.
    o.setActive(false);
    auto& check = o.addComponent<Behaviour_AnalyticsLevelCheck>();
    listen(check._onLevelReachedEvent);
    o.setActive(true);
    EXPECT_EQ(hits(), raised) << "level " << level;
    // For the cases 2 and 4 this moves the level onto the value that raises the hook, so a check
    // repeated each frame would be caught. For 3 it shows that the hook is not raised a second
    // time.
    QorvaAnalytics::_currentLevel = 3;  // a later change does not raise it
    frames(2);
    EXPECT_EQ(hits(), raised) << "level " << level;
  }
}

TEST_F(Analytics, TheEventRegisterSendsItsEventAtEachEnablingWhenAsked) {
  SceneObject& o = make("Register");
  o.setActive(false);
  auto& reg = o.addComponent<Behaviour_AnalyticsEventRegister>();
  // Both fields are set while the object is inactive, so the first enabling already sees them. Two
  // enablings give two events, and the disabling between them sends none.
  reg._eventToRegister = "menu_open";
  reg._callOnEnable = true;
  o.setActive(true);
  o.setActive(false);
  o.setActive(true);
  auto design = events("design");
  ASSERT_EQ(design.size(), 2u);
  EXPECT_EQ(design[0], (json{{"event", "design"}, {"id", "menu_open"}}));
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

TEST_F(Analytics, TheSocialSetupActivatesAfterInitialisingOrSaysItFailed) {
  for (bool succeeds : {true, false}) {
    auto social = std::make_shared<RecordingSocial>(*rt, succeeds);
    ServiceAdapters::setSocial(social);
    QorvaSocialSetup::Initialize();
    frames(1);
    EXPECT_EQ(social->activations, succeeds ? 1 : 0);
    QorvaSocialSetup::Initialize();  // initialised: activation at once; else another attempt
    EXPECT_EQ(social->activations, succeeds ? 2 : 0);
    // Lets the answer to the second attempt arrive before the next round or the final count. Both
    // logged failures come from the round that does not succeed.
    frames(1);
  }
  EXPECT_EQ(log.count(LogLevel::Info, "Failed to Initialize the Social SDK"), 2);
}

}  // namespace
}  // namespace qv::testing
