/*
 * Checks the components that connect scene objects to the GameManager or act on their position:
 * player and enemy references, a pickup that flies to the player, and removal beyond a distance.
 * The references fill the manager's player slot and enemy list, waiting frame by frame if no
 * manager exists yet, and take themselves out again when disabled or destroyed. The pickup reads
 * that same player slot, so it depends on a registration having happened. Timing matters
 * throughout, so the tests step frames or seconds explicitly and look at the state on both sides
 * of a step.
 */
#include <gtest/gtest.h>

#include "core/Behaviour_DestroyAfterDistance.h"
#include "core/Behaviour_EnemyReference.h"
#include "core/Behaviour_PlayerAttract.h"
#include "core/Behaviour_PlayerReference.h"
#include "tests/core/CoreFixture.h"

namespace qv::testing {
namespace {

// Both kinds of reference log this same text, so its count covers players and enemies together.
constexpr const char* kNoManager = "Game Manager not found at scene...";

using ReferencesTest = CoreFixture;

TEST_F(ReferencesTest, APlayerReferenceRegistersAsSoonAsALateManagerExists) {
  SceneObject& player = make("Player");
  player.addComponent<Behaviour_PlayerReference>();
  frames(5);
  GameManager& gm = makeManager();
  // Creating the manager does not look for waiting references. The reference finds it on its own
  // next check, one frame later.
  EXPECT_EQ(gm.playerTransform(), nullptr);
  frames(1);
  EXPECT_EQ(gm.playerTransform(), &player.transform());
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(ReferencesTest, WithoutAManagerTheReferenceGivesUpAfterAThousandFrameEnds) {
  make("Player").addComponent<Behaviour_PlayerReference>();
  make("Enemy").addComponent<Behaviour_EnemyReference>();
  // Frame 999 is still silent and frame 1000 logs one error per reference, two in all. The waiting
  // ends there, so a manager made afterwards is not noticed.
  frames(999);
  EXPECT_EQ(log.count(LogLevel::Error, kNoManager), 0);
  frames(1);
  EXPECT_EQ(log.count(LogLevel::Error, kNoManager), 2);
  GameManager& gm = makeManager();
  frames(5);
  EXPECT_EQ(gm.playerTransform(), nullptr);
  EXPECT_TRUE(gm.enemiesTransform().empty());
}

TEST_F(ReferencesTest, APlayerReferenceClearsTheSlotWhenDisabledAndWhenDestroyed) {
  GameManager& gm = makeManager();
  SceneObject& player = make("Player");
  auto& ref = player.addComponent<Behaviour_PlayerReference>();
  EXPECT_EQ(gm.playerTransform(), &player.transform());  // the manager exists: no wait
  ref.setEnabled(false);
  EXPECT_EQ(gm.playerTransform(), nullptr);
  ref.setEnabled(true);
  EXPECT_EQ(gm.playerTransform(), &player.transform());

  ref.setRemoveOnDisable(false);
  ref.setEnabled(false);
  EXPECT_EQ(gm.playerTransform(), &player.transform());
  // Destruction clears whatever the slot holds.
  Transform& other = make("Other").transform();
  gm.SetPlayer(&other);
  // The component is already disabled here and its removal on disabling is off, so only the
  // destruction can empty the slot, even though it now holds another transform.
  rt->destroy(player);
  EXPECT_EQ(gm.playerTransform(), nullptr);
}

TEST_F(ReferencesTest, ADisabledReferenceDoesNotRegisterWhenTheManagerAppearsLater) {
  SceneObject& enemy = make("Enemy");
  auto& ref = enemy.addComponent<Behaviour_EnemyReference>();
  // Lets the reference begin waiting first, so that disabling it has a running wait to cancel.
  frames(2);
  ref.setEnabled(false);
  GameManager& gm = makeManager();
  frames(3);
  EXPECT_TRUE(gm.enemiesTransform().empty());
  // With a manager present, enabling registers at once, and the single entry shows that no earlier
  // wait added one too.
  ref.setEnabled(true);
  ASSERT_EQ(gm.enemiesTransform().size(), 1u);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(ReferencesTest, AnEnemyLeavesWhenDisabledComesBackWhenEnabledAndLeavesOnceWhenDestroyed) {
  GameManager& gm = makeManager();
  int removed = 0;
  gm.OnRemoveEnemy += counter(removed);
  SceneObject& enemy = make("Enemy");
  enemy.addComponent<Behaviour_EnemyReference>();
  frames(1);
  ASSERT_EQ(gm.enemiesTransform().size(), 1u);

  // Deactivating the whole object has the same effect on the list as disabling the component.
  enemy.setActive(false);
  EXPECT_TRUE(gm.enemiesTransform().empty());
  EXPECT_EQ(removed, 1);
  enemy.setActive(true);
  frames(1);
  ASSERT_EQ(gm.enemiesTransform().size(), 1u);
  EXPECT_EQ(gm.enemiesTransform()[0].get(), &enemy.transform());
  EXPECT_EQ(removed, 1);

  // Destroyed in a frame: the disabling removes it, the destruction finds nothing left.
  struct Destroyer : Component {
    Ref<SceneObject> target;
    void onFrame() override {
      // The reference turns empty once the target is gone, so later frames do not destroy it
      // twice.
      if (target) runtime().destroy(*target);
    }
  };
  make("Destroyer").addComponent<Destroyer>().target = &enemy;
  frames(1);
  EXPECT_TRUE(gm.enemiesTransform().empty());
  // One removal came from the deactivation and one from the destruction. A third would mean that
  // disabling and destroying each reported the same enemy.
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(ReferencesTest, AnEnemyKeptWhileDisabledIsRemovedWhenDestroyed) {
  GameManager& gm = makeManager();
  int removed = 0;
  gm.OnRemoveEnemy += counter(removed);
  SceneObject& enemy = make("Enemy");
  auto& ref = enemy.addComponent<Behaviour_EnemyReference>();
  // Must be set before disabling, because the disabling itself reads it.
  ref.setRemoveOnDisable(false);
  ref.setEnabled(false);
  EXPECT_EQ(gm.enemiesTransform().size(), 1u);
  EXPECT_EQ(removed, 0);
  rt->destroy(enemy);
  EXPECT_TRUE(gm.enemiesTransform().empty());
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

class AttractTest : public CoreFixture {
 protected:
  // The player is registered before the pickup is made, and both start at the origin. Tests move
  // the player away before advancing time, or the first check would already find it in range.
  AttractTest() {
    gm = &makeManager();
    player = &make("Player").transform();
    gm->SetPlayer(player);
    pickup = &make("Coin").addComponent<Behaviour_PlayerAttract>();
  }
  Vec3 coinAt() const { return pickup->transform().position(); }

  GameManager* gm = nullptr;
  Transform* player = nullptr;
  Behaviour_PlayerAttract* pickup = nullptr;
};

TEST_F(AttractTest, APickupStartsAtAThreeUnitCheckFollowsThePlayerAndStopsOnIt) {
  // At 3.2 units the player is just outside the range, so the checks within 0.45 seconds leave the
  // pickup still.
  player->setPosition({3.2f, 0, 0});
  advance(0.45);
  EXPECT_FALSE(pickup->isMoving());
  EXPECT_EQ(coinAt(), Vec3(0, 0, 0));

  player->setPosition({0, 3, 0});  // exactly at the range
  frames(1);
  EXPECT_FALSE(pickup->isMoving());  // nothing happens between the checks
  advance(0.05);
  ASSERT_TRUE(pickup->isMoving());

  // It keeps following although the player moves out of range, at _speed units per second.
  player->setPosition({0, 20, 0});
  double before = coinAt().y;
  // Six steps of 0.1 seconds cover 3 units, so the speed is 5 units per second. The player at 20
  // is too far away to be reached in that time, which would cut the measured distance short.
  frames(6, 0.1);
  EXPECT_NEAR(coinAt().y - before, 3.0, 1e-3);
  EXPECT_NEAR(coinAt().x, 0, 1e-5);
  // Five seconds allow up to 25 units, more than the distance left. The exact match shows that the
  // last step is cut to land on the player, and the further second shows no drift.
  advance(5, 0.1);
  EXPECT_EQ(coinAt(), Vec3(0, 20, 0));
  advance(1, 0.1);
  EXPECT_EQ(coinAt(), Vec3(0, 20, 0));
}

TEST_F(AttractTest, NothingMovesWithoutARegisteredPlayerOrWhileDisabled) {
  // The player stands 1 unit away, well within range, so only the empty slot can keep the pickup
  // still.
  gm->SetPlayer(nullptr);
  player->setPosition({1, 0, 0});
  advance(0.5);
  EXPECT_FALSE(pickup->isMoving());

  gm->SetPlayer(player);
  pickup->setEnabled(false);
  // Disabling cancels the repeated check by name, and enabling starts it again, with a check due
  // within 0.15 seconds.
  EXPECT_FALSE(pickup->isCalling("CheckDistance"));
  advance(0.5);
  EXPECT_FALSE(pickup->isMoving());
  pickup->setEnabled(true);
  advance(0.15);
  EXPECT_TRUE(pickup->isMoving());
}

class DestroyAfterDistanceTest : public CoreFixture {
 protected:
  // Returns a reference that turns empty when the object is destroyed, which is how the tests see
  // the removal.
  Ref<SceneObject> watched(Vec3 target, Vec3 start) {
    SceneObject& o = make("Rock");
    o.transform().setPosition(start);
    o.addComponent<Behaviour_DestroyAfterDistance>().targetPosition = target;
    return &o;
  }
};

TEST_F(DestroyAfterDistanceTest, AnObjectIsRemovedAtTheEndOfTheFirstFrameAtOrBeyondTheTarget) {
  Ref<SceneObject> rock = watched({50, 0, 0}, {0, 0, 0});
  struct Probe : Component {
    Ref<SceneObject> rock;
    bool aliveInLateFrame = false;
    // Overwritten each frame, so after the last frame it tells whether the rock was still there,
    // with no destruction pending, in that frame's late step.
    void onLateFrame() override { aliveInLateFrame = rock && !rock->destroyPending(); }
  };
  auto& probe = make("Probe").addComponent<Probe>();
  probe.rock = rock;
  frames(1);
  // Just short on x. The large negative y and z play no part, as their target values are zero.
  rock->transform().setPosition({49.99f, -100, -100});
  frames(1);
  ASSERT_TRUE(rock);
  rock->transform().setPosition({50, 0, 0});
  frames(1);
  EXPECT_TRUE(probe.aliveInLateFrame);  // it goes at the end of the frame
  EXPECT_FALSE(rock);
}

// Zero means "not watched", so a limit at exactly 0 cannot be set on an axis. For z with target
// -10, a start at -9 counts as beyond and -11 does not.
TEST_F(DestroyAfterDistanceTest, EachWatchedAxisCountsAndZeroAxesAreIgnored) {
  struct Case {
    Vec3 target, start;
    bool removed;
  };
  const Case cases[] = {
      {{50, 0, 0}, {60, 0, 0}, true},        // starts beyond: gone after its first frame
      {{0, 0, 0}, {1e6f, 1e6f, 1e6f}, false},  // nothing watched
      {{0, 5, 0}, {100, 4.9f, 100}, false},
      {{0, 5, 0}, {0, 5, 0}, true},
      {{0, 0, -10}, {0, 0, -9}, true},      // "beyond" means greater or equal, also for negative targets
      {{0, 0, -10}, {0, 0, -11}, false},
      {{10, 10, 10}, {0, 0, 10}, true},     // any one axis is enough
  };
  std::vector<Ref<SceneObject>> rocks;
  // All the rocks share one frame, and each is judged by its own target alone.
  for (const Case& c : cases) rocks.push_back(watched(c.target, c.start));
  frames(1);
  for (size_t i = 0; i < rocks.size(); ++i) EXPECT_EQ(!rocks[i], cases[i].removed) << i;
}

TEST_F(DestroyAfterDistanceTest, TheWorldPositionIsWatched) {
  SceneObject& parent = make("Parent");
  parent.transform().setPosition({45, 0, 0});
  SceneObject& child = make("Child", &parent.transform());
  // The child's world x is 45 + 4 = 49, short of 50. Moving the parent to 46 brings it to exactly
  // 50 while the local position stays 4, so a check of local values would not remove it.
  child.transform().setLocalPosition({4, 0, 0});
  child.addComponent<Behaviour_DestroyAfterDistance>().targetPosition = {50, 0, 0};
  Ref<SceneObject> ref = &child;
  frames(1);
  ASSERT_TRUE(ref);
  parent.transform().setPosition({46, 0, 0});
  frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace qv::testing
