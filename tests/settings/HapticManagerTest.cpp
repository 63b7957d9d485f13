/*
 * Checks which haptic requests are made when a behaviour plays by name through the manager or
 * straight from its own settings. The make helpers configure a component asleep and then wake it,
 * so a behaviour set to play on enable has already made its request when the helper returns. The
 * tests then read the recorded requests in the order they were made.
 */
#include <gtest/gtest.h>

#include "platform/haptics/Haptics.h"
#include "settings/Behaviour_Haptic.h"
#include "settings/Manager_Haptic.h"
#include "tests/settings/SettingsFixture.h"

namespace qv::testing {
namespace {

class HapticManagerTest : public SettingsFixture {
 protected:
  Manager_Haptic& makeManager(std::string name = "Haptics") {
    return makeConfigured<Manager_Haptic>(std::move(name), [](Manager_Haptic& m, SceneObject&) {
      // "hit" is listed twice with opposite flags and different kinds, so a request shows which
      // entry the lookup picked.
      m.setVibrations({{"hit", HapticKind::HeavyImpact, true, true},
                       {"tap", HapticKind::Selection, false, false},
                       {"hit", HapticKind::LightImpact, false, false}});
    });
  }
  Behaviour_Haptic& makeBehaviour(const std::function<void(Behaviour_Haptic&)>& setup) {
    return makeConfigured<Behaviour_Haptic>("Button", [&](Behaviour_Haptic& b, SceneObject&) { setup(b); });
  }
};

TEST_F(HapticManagerTest, WithoutAManagerNothingPlaysAndNothingIsLogged) {
  Behaviour_Haptic& b = makeBehaviour([](Behaviour_Haptic& b) {
    b.setHaptic("hit");
    b.setPlayOnEnable(true);
  });
  b.PlayHaptic("tap");
  EXPECT_TRUE(Haptics::requests().empty());
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(HapticManagerTest, RequestsCarryTheFirstMatchingEntryOrTheBehavioursOwnSettings) {
  makeManager();
  makeBehaviour([](Behaviour_Haptic& b) {
    b.setHaptic("hit");
    b.setPlayOnEnable(true);
  });
  Behaviour_Haptic& direct = makeBehaviour([](Behaviour_Haptic& b) {
    b.setUseHapticManager(false);
    b.setHapticType(HapticKind::Warning);
    b.setDefaultToRegular(true);
    b.setHaptic("tap");  // ignored without the manager
  });
  direct.PlayHaptic();

  const auto& r = Haptics::requests();
  // The first request comes from waking the "hit" behaviour, the second from the explicit call on
  // the one that bypasses the manager.
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].kind, HapticKind::HeavyImpact);
  EXPECT_TRUE(r[0].fallbackToRegular);
  EXPECT_TRUE(r[0].alsoRumble);
  EXPECT_EQ(r[0].controllerId, -1);
  EXPECT_EQ(r[1].kind, HapticKind::Warning);
  EXPECT_TRUE(r[1].fallbackToRegular);
  EXPECT_FALSE(r[1].alsoRumble);
  EXPECT_TRUE(r[1].played);
}

TEST_F(HapticManagerTest, ASecondManagerRemovesOnlyItselfAndTheFirstStaysInCharge) {
  Manager_Haptic& first = makeManager("First");
  // The audio source is there to show that the surplus manager removes its own component and not
  // the whole object.
  SceneObject& other = scene().createAsleep("Second");
  other.addComponent<AudioSource>();
  other.addComponent<Manager_Haptic>();
  scene().wake(other);
  EXPECT_EQ(Manager_Haptic::instance.get(), &first);
  frames(1);
  EXPECT_EQ(other.getComponent<Manager_Haptic>(), nullptr);
  EXPECT_NE(other.getComponent<AudioSource>(), nullptr);
  EXPECT_TRUE(log.entries().empty());

  // This behaviour has no name of its own; the argument alone selects the "tap" entry, which also
  // shows that the first manager still answers.
  makeBehaviour([](Behaviour_Haptic& b) {}).PlayHaptic("tap");
  ASSERT_EQ(Haptics::requests().size(), 1u);
  EXPECT_EQ(Haptics::requests()[0].kind, HapticKind::Selection);
}

TEST_F(HapticManagerTest, AnUnknownNameLogsItsTextAndNothingVibrates) {
  Manager_Haptic& m = makeManager();
  // Names match case-sensitively, so "Hit" does not find "hit".
  m.PlayVibration("Hit");
  EXPECT_EQ(log.count(LogLevel::Error, "Vibração Hit não foi encontrada ou configurada corretamente!"), 1);
  EXPECT_TRUE(Haptics::requests().empty());
}

TEST_F(HapticManagerTest, SwitchedOffEveryRequestIsSilenced) {
  Manager_Haptic& m = makeManager();
  Haptics::setEnabled(false);
  m.PlayVibration("hit");
  makeBehaviour([](Behaviour_Haptic& b) {
    b.setUseHapticManager(false);
    b.setPlayOnEnable(true);
  });
  // Disabled haptics still record requests, marked as not played. The size check keeps the loop
  // below from passing on an empty list.
  ASSERT_EQ(Haptics::requests().size(), 2u);
  for (const HapticRequest& r : Haptics::requests()) EXPECT_FALSE(r.played);
}

}  // namespace
}  // namespace qv::testing
