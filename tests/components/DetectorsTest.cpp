// Ground detection, hit points and explosions.
#include <string>
#include <vector>

#include "components/Behaviour_Explosion.h"
#include "components/Behaviour_GenericLife.h"
#include "components/Behaviour_GroundDetector.h"
#include "platform/physics/PhysicsTypes.h"
#include "tests/components/ComponentsFixture.h"

namespace qv::testing {
namespace {

using Detectors = ComponentsFixture;

// The detector looks for ground at intervals and compares each result with the last one. Starting
// out of range is no change, so neither event is raised at first, and staying grounded for another
// 0.5 s adds no second enter.
TEST_F(Detectors, AGroundDetectorCallsOnlyWhenItsStateChanges) {
  SceneObject& floor = floorBox("Floor", {0, -0.5f, 0});
  SceneObject& o = make("Feet");
  o.transform().setPosition({0, 10, 0});  // out of range above the floor
  auto& ground = o.addComponent<Behaviour_GroundDetector>();
  int entered = 0, left = 0;
  ground.OnGroundEnter += counter(entered);
  ground.OnGroundExit += counter(left);
  advance(0.5);
  EXPECT_EQ(entered + left, 0);
  EXPECT_FALSE(ground.isGrounded());

  o.transform().setPosition({0, 3, 0});
  advance(0.1);
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(ground.isGrounded());
  advance(0.5);
  EXPECT_EQ(entered, 1);

  ground.setGroundTag("Respawn");  // the floor carries no such tag
  // Changing the tag does not itself alter the state. The next check finds no ground with that tag
  // and raises the exit, and tagging the floor brings a second enter in the same way.
  advance(0.1);
  EXPECT_EQ(left, 1);
  floor.setTag("Respawn");
  advance(0.1);
  EXPECT_EQ(entered, 2);
}

TEST_F(Detectors, ALateUpdateDetectorChecksAfterEveryFrameOnly) {
  floorBox("Floor", {0, -0.5f, 0});
  // Created asleep so that the late-update mode is set before the detector starts. Otherwise it
  // would start in its default mode, with the repeating CheckGround call.
  SceneObject& o = scene().createAsleep("Feet");
  o.transform().setPosition({0, 1, 0});
  auto& ground = o.addComponent<Behaviour_GroundDetector>();
  ground.setUseLateUpdate(true);
  scene().wake(o);
  EXPECT_FALSE(ground.isCalling("CheckGround"));
  frames(1);
  EXPECT_TRUE(ground.isGrounded());
}

TEST_F(Detectors, ChangeHPRaisesTheChangeThenDeathAndDiesAgainOnEveryFurtherHit) {
  auto& life = make("Crate").addComponent<Behaviour_GenericLife>();
  std::vector<std::string> events;
  auto note = [&](const char* what) { return Delegate<void()>::lambda([&events, what] { events.push_back(what); }); };
  life.OnDecreaseHP.addListener(note("decrease"));
  life.OnIncreaseHP.addListener(note("increase"));
  life.OnDeath.addListener(note("death"));
  // False subtracts and true adds. The hit takes 1 - 2 = -1, so hit points are not clamped at
  // zero.
  life.ChangeHP(2, false);
  EXPECT_EQ(life.HP(), -1);
  EXPECT_EQ(events, (std::vector<std::string>{"decrease", "death"}));
  events.clear();
  life.ChangeHP(0, true);  // no change counts as a decrease
  EXPECT_EQ(events, (std::vector<std::string>{"decrease", "death"}));
  events.clear();
  // From -1 this reaches 4. Death is raised only when the result is zero or less, so a heal that
  // gets above zero raises the increase alone.
  life.ChangeHP(5, true);
  EXPECT_EQ(events, (std::vector<std::string>{"increase"}));
}

TEST_F(Detectors, HitsFromTaggedObjectsCostOneHpAndDeathCanDestroy) {
  SceneObject& o = make("Target");
  auto& life = o.addComponent<Behaviour_GenericLife>();
  life.hp = 2;
  life.lostHpOnCollision = true;
  life.destroyOnDeath = true;
  life.requiredCollisionTag = "Respawn";
  SceneObject& plain = make("Plain");
  SceneObject& tagged = make("Tagged");
  tagged.setTag("Respawn");
  Collider& taggedCollider = tagged.addComponent<SphereCollider>();
  // The contact is filled in by hand and passed straight to the handler, so no physics step is
  // needed and each hit is counted exactly.
  Contact c;
  c.object = &plain;
  life.onContactBegin(c);
  EXPECT_EQ(life.hp, 2);
  c.object = &tagged;
  life.onContactBegin(c);
  EXPECT_EQ(life.hp, 1);
  // Taken before the fatal hit, because the reference turns false as soon as the object is
  // destroyed, without a frame in between. Overlaps cost a point just as contacts do.
  Ref<SceneObject> target = &o;
  life.onOverlapBegin(taggedCollider);
  EXPECT_EQ(life.hp, 0);
  EXPECT_FALSE(target);
}

TEST_F(Detectors, AnExplosionGivesEveryColliderInRangeTheSameImpulse) {
  SceneObject& near = ball("Near", {1, 0, 0});
  SceneObject& far = ball("Far", {0, 0, 3.5f});
  SceneObject& twice = ball("Twice", {-2, 0, 0});
  auto& extra = twice.addComponent<SphereCollider>();
  extra.setRadius(0.2f);
  SceneObject& outside = ball("Outside", {0, 0, 10});
  auto& blast = make("Bomb").addComponent<Behaviour_Explosion>();
  // The impulse is the force times the direction, 4 × (0, 1, 0), with no fall-off: the balls at
  // distances 1 and 3.5 both reach 4. The one at 10 lies beyond the range of 4.
  blast.set(4, {0, 1, 0}, 4, -1);
  blast.AddExplosion();
  steps(1);
  auto vy = [](SceneObject& o) { return o.getComponent<RigidBody>()->velocity().y; };
  EXPECT_NEAR(vy(near), 4, 1e-4f);
  EXPECT_NEAR(vy(far), 4, 1e-4f);
  EXPECT_NEAR(vy(twice), 8, 1e-4f);  // one impulse per collider in range
  EXPECT_EQ(vy(outside), 0);
}

TEST_F(Detectors, ARandomExplosionDrawsOnlyTheFlaggedAxes) {
  SceneObject& target = ball("Target", {1, 0, 0});
  auto& blast = make("Bomb").addComponent<Behaviour_Explosion>();
  blast.set(1, {0.5f, 0, 0}, 3, -1);
  // The flags stand for x, y and z. Here y is drawn at random while x keeps 1 × 0.5 and z keeps 0,
  // so y can only be checked against a bound, the force of 1.
  blast.setRandom(false, true, false);
  blast.AddExplosion();
  steps(1);
  Vec3 v = target.getComponent<RigidBody>()->velocity();
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_NEAR(v.z, 0, 1e-6f);
  EXPECT_LE(std::fabs(v.y), 1.0f);
}

}  // namespace
}  // namespace qv::testing
