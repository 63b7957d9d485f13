// The auto-mover's five ways of moving and its game-state gate.
#include "components/Behaviour_AutoMove.h"
#include "core/GameManager.h"
#include "platform/physics/CharacterMover.h"
#include "tests/components/ComponentsFixture.h"

namespace qv::testing {
namespace {

class AutoMove : public ComponentsFixture {
 protected:
  // Leaves the game-state gate at its default, which is closed until play. Tests that need
  // movement without a manager set dontRequideGameState on the returned reference before the first
  // step.
  Behaviour_AutoMove& mover(SceneObject& o, MoveType type, Vec3 direction, float speed) {
    auto& m = o.addComponent<Behaviour_AutoMove>();
    m.moveType = type;
    m.moveDirection = direction;
    m.moveSpeed = speed;
    return m;
  }
};

TEST_F(AutoMove, AMoverGatedOnPlayStandsStillWhilePausedAndReportsNoVelocity) {
  GameManager& gm = make("GameManager").addComponent<GameManager>();
  SceneObject& o = make("Block");
  auto& m = mover(o, MoveType::DirectTranslate, {1, 0, 0}, 5);
  steps(5);
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(m.velocity(), Vec3(0, 0, 0));
  gm.PlayGame();
  steps(2);
  // Each step moves 5 × 0.02 = 0.1, so two steps give 0.2. velocity() reports the 0.1 of a single
  // step, not units per second.
  EXPECT_NEAR(o.transform().position().x, 0.2f, 1e-5f);
  EXPECT_NEAR(m.velocity().x, 0.1f, 1e-6f);
  gm.PauseGame();
  // The reported velocity is refreshed by a step, so one has to run after the pause before it
  // reads zero.
  steps(1);
  EXPECT_EQ(m.velocity(), Vec3(0, 0, 0));
}

TEST_F(AutoMove, WithoutTheGateItMovesInAnyStateAndWithoutAManagerAGatedOneWaits) {
  SceneObject& free = make("Free");
  mover(free, MoveType::DirectTranslate, {0, 1, 0}, 5).dontRequideGameState = true;
  SceneObject& gated = make("Gated");
  mover(gated, MoveType::DirectTranslate, {0, 1, 0}, 5);
  // No GameManager exists in this scene. The free mover covers 3 × 0.1 = 0.3, while the gated one
  // treats the missing manager as not in play.
  steps(3);
  EXPECT_NEAR(free.transform().position().y, 0.3f, 1e-5f);
  EXPECT_EQ(gated.transform().position(), Vec3(0, 0, 0));
}

TEST_F(AutoMove, VelocityModeSetsOnlyTheAxesItMovesAlong) {
  SceneObject& o = ball("Ball", {0, 10, 0}, true);
  auto& rb = *o.getComponent<RigidBody>();
  auto& m = mover(o, MoveType::RigidbodyVelocity, {1, 0, 0}, 50);
  m.dontRequideGameState = true;
  rb.setVelocity({7, -3, 2});
  steps(1);
  EXPECT_EQ(m.velocity(), Vec3(1, -3, 2));  // x = 1 × 50 × 0.02; the fall and z speed kept
  EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
  // The mover writes its velocity before the physics step adds gravity. The body therefore ends at
  // -3 - 9.81 × 0.02 = -3.1962, while the mover still reports -3.
  EXPECT_NEAR(rb.velocity().y, -3 - 9.81f * step(), 1e-4f);
  EXPECT_NEAR(rb.velocity().z, 2, 1e-5f);
}

TEST_F(AutoMove, ForceAndMovePositionModesActThroughTheBody) {
  SceneObject& pushed = ball("Pushed", {0, 0, 0});
  mover(pushed, MoveType::RigidbodyForce, {1, 0, 0}, 100).dontRequideGameState = true;
  SceneObject& carried = ball("Carried", {0, 5, 0});
  // A kinematic body is not driven by forces, so its whole path comes from the mover.
  carried.getComponent<RigidBody>()->setKinematic(true);
  mover(carried, MoveType::RigidbodyMovePosition, {0, 0, 1}, 10).dontRequideGameState = true;
  steps(1);
  // An acceleration of 100 × 0.02 for one step of 0.02.
  EXPECT_NEAR(pushed.getComponent<RigidBody>()->velocity().x, 100 * step() * step(), 1e-4f);
  // With the step above this makes five, each of 10 × 0.02 = 0.2, for a total of 1.
  steps(4);
  EXPECT_NEAR(carried.transform().position().z, 5 * 10 * step(), 1e-4f);
}

TEST_F(AutoMove, CharacterModeMovesTheMoverAndAMissingPartIsReported) {
  SceneObject& walker = make("Walker");
  walker.addComponent<CharacterMover>();
  mover(walker, MoveType::CharacterController, {1, 0, 0}, 5).dontRequideGameState = true;
  SceneObject& bare = make("Bare");
  mover(bare, MoveType::RigidbodyVelocity, {1, 0, 0}, 5).dontRequideGameState = true;
  steps(2);
  EXPECT_NEAR(walker.transform().position().x, 0.2f, 1e-4f);
  // The error is logged on each step and not just once, hence two for two steps.
  EXPECT_EQ(log.count(LogLevel::Error, "Behaviour_AutoMove on 'Bare' needs a RigidBody on the same object"), 2);
}

TEST_F(AutoMove, SpeedOperations) {
  SceneObject& o = ball("Ball", {0, 0, 0});
  auto& m = mover(o, MoveType::RigidbodyVelocity, {1, 0, 0}, 5);
  m.SetMoveSpeed(3);
  // UpdateSpeed adds to the current speed, 3 + 2 = 5, where SetMoveSpeed replaces it.
  m.UpdateSpeed(2);
  EXPECT_EQ(m.moveSpeed, 5);
  o.getComponent<RigidBody>()->setVelocity({1, 2, 3});
  // Stopping clears the body's velocity on all three axes, including y and z, which this mover
  // does not drive. It takes effect at once, with no step run.
  m.StopMoving();
  EXPECT_EQ(m.moveSpeed, 0);
  EXPECT_EQ(o.getComponent<RigidBody>()->velocity(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace qv::testing
