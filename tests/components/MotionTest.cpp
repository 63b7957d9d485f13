// Spinning, gravity on a character mover, detaching and short lives.
#include "components/Behaviour_AutoRotate.h"
#include "components/Behaviour_CharacterControllerGravity.h"
#include "components/Behaviour_DestroyAfterTime.h"
#include "components/Behaviour_DetachFromParent.h"
#include "platform/physics/CharacterMover.h"
#include "tests/components/ComponentsFixture.h"

namespace qv::testing {
namespace {

using Motion = ComponentsFixture;

TEST_F(Motion, AutoRotateTurnsByItsSpeedEveryFrameOrSetsTheBodysSpin) {
  // The expected 45 degrees are 90 degrees per second over half a second, so the thirty frames
  // below have to cover 0.5 s.
  auto& spinner = make("Spinner").addComponent<Behaviour_AutoRotate>();
  spinner.speedAndDirections = {0, 90, 0};
  frames(30);
  EXPECT_NEAR(spinner.transform().localEuler().y, 45, 0.01f);

  SceneObject& wheel = ball("Wheel", {5, 0, 0});
  // Drag would take a little off the spin within the step, and the tolerance of 1e-4 leaves no
  // room for that.
  wheel.getComponent<RigidBody>()->setAngularDrag(0);
  auto& rotor = wheel.addComponent<Behaviour_AutoRotate>();
  rotor.rigidbodyMode = true;
  rotor.setCurrentSpeedAndDirection({0, 0, 100});
  steps(1);
  // The degrees go in as they are: 100 × 0.02 = 2 (radians per second to the body).
  EXPECT_NEAR(wheel.getComponent<RigidBody>()->angularVelocity().z, 2, 1e-4f);
}

TEST_F(Motion, ARandomStartTurnsOnlyTheAxesThatSpinByWholeDegrees) {
  // The fields are set while the object sleeps because the random start is applied during the
  // wake: the angles are read right after it, with no frame run in between.
  SceneObject& o = scene().createAsleep("Spinner");
  auto& spinner = o.addComponent<Behaviour_AutoRotate>();
  spinner.speedAndDirections = {0, 0, 30};
  spinner.randomizeStart = true;
  scene().wake(o);
  Vec3 e = o.transform().localEuler();
  EXPECT_NEAR(e.x, 0, 1e-3f);
  EXPECT_NEAR(e.y, 0, 1e-3f);
  // The angle is random, so only its bound and its being a whole number can be checked; a draw of
  // 0 would pass as well.
  EXPECT_LT(e.z, 359);
  EXPECT_NEAR(e.z, std::round(e.z), 1e-2f);
}

TEST_F(Motion, CharacterGravityPullsTheMoverByItsOwnOrTheWorldsGravity) {
  SceneObject& o = make("Walker");
  o.transform().setPosition({0, 10, 0});
  o.addComponent<CharacterMover>();
  auto& gravity = o.addComponent<Behaviour_CharacterControllerGravity>();
  frames(1, 0.1);
  // The fall is gravity times the frame's time, with no speed carried over from one frame to the
  // next: 9.8 × 0.1 = 0.98 by the component's own default, then 9.81 × 0.1 = 0.981 by the world's,
  // then 2 × 0.1 = 0.2.
  EXPECT_NEAR(o.transform().position().y, 10 - 0.98f, 1e-4f);
  gravity.setUseCustomGravity(false);
  frames(1, 0.1);
  EXPECT_NEAR(o.transform().position().y, 10 - 0.98f - 0.981f, 1e-4f);
  // Setting a value also switches the component's own gravity back on, which undoes the call with
  // false above.
  gravity.SetCustomGravity(-2);
  EXPECT_TRUE(gravity.usesCustomGravity());
  frames(1, 0.1);
  EXPECT_NEAR(o.transform().position().y, 10 - 0.98f - 0.981f - 0.2f, 1e-4f);
}

TEST_F(Motion, DestroyAfterTimeDisablesOrDestroysAndStartsOverWhenEnabledAgain) {
  SceneObject& blinker = scene().createAsleep("Blinker");
  auto& b = blinker.addComponent<Behaviour_DestroyAfterTime>();
  b.timeToDestroy = 0.5f;
  b.justDisable = true;
  scene().wake(blinker);
  SceneObject& doomed = scene().createAsleep("Doomed");
  doomed.addComponent<Behaviour_DestroyAfterTime>().timeToDestroy = 0.5f;
  // The Ref turns false once its object is destroyed, so it can still be asked afterwards, when
  // the plain reference may no longer be used.
  Ref<SceneObject> doomedRef = &doomed;
  scene().wake(doomed);

  advance(0.4);
  EXPECT_TRUE(blinker.activeSelf());
  advance(0.2);
  EXPECT_FALSE(blinker.activeSelf());
  EXPECT_FALSE(doomedRef);
  // Being enabled again restarts the count from zero: 0.4 s later the object is still active, and
  // it goes only when the full 0.5 s have passed again.
  blinker.setActive(true);
  advance(0.4);
  EXPECT_TRUE(blinker.activeSelf());
  advance(0.2);
  EXPECT_FALSE(blinker.activeSelf());
}

TEST_F(Motion, DetachFromParentLeavesAfterTheDelayWhereItIs) {
  SceneObject& parent = make("Parent");
  parent.transform().setPosition({3, 0, 0});
  parent.transform().setEuler({0, 0, 90});
  SceneObject& child = scene().createAsleep("Child", &parent.transform());
  // The parent's quarter turn about z lays the child's local x along the world's y, so the child
  // stands near (3, 1, 0). A detach that kept the local values would drop it at (1, 0, 0) and fail
  // the last check.
  child.transform().setLocalPosition({1, 0, 0});
  child.addComponent<Behaviour_DetachFromParent>().setDelay(0.25f);
  scene().wake(child);
  const Vec3 world = child.transform().position();
  advance(0.2);
  EXPECT_EQ(child.transform().parent(), &parent.transform());
  advance(0.1);
  EXPECT_EQ(child.transform().parent(), nullptr);
  EXPECT_LT(distance(child.transform().position(), world), 1e-5f);
}

}  // namespace
}  // namespace qv::testing
