// The hammer rig on the test course, driven by the project's input scripts:
// what a player sees of the hammer and of the course's pieces working together.
#include <cmath>

#include "platform/physics/SixDofJoint.h"
#include "tests/game/CourseFixture.h"

namespace qv::testing {
namespace {

const Vec3 kStepCheckPoint{4, 1.8f, 0};

TEST_F(CourseFixture, TheJoystickHeldRightSettlesTheHammerPointingRightAtFullReach) {
  play("joystick_right.jsonl");
  run(2.9);
  EXPECT_NEAR(hammerAngle(), -90, 0.5);
  EXPECT_NEAR(hammerBody().angularVelocity().z, 0, 0.02);
  EXPECT_FLOAT_EQ(hammer().getComponent<SixDofJoint>()->connectedAnchor().y, 0.5f);
  // Pointing sideways the hammer touches nothing, so the player stays put.
  EXPECT_NEAR(body().position().x, -4, 1e-3);

  run(2.6);  // released at 3 s: back upright, the reach kept
  EXPECT_NEAR(hammerAngle(), 0, 1);
  EXPECT_FLOAT_EQ(hammer().getComponent<SixDofJoint>()->connectedAnchor().y, 0.5f);
}

TEST_F(CourseFixture, AFingerLeftOfThePlayerSpinsTheHammerCounterClockwiseAtTwoRadiansPerSecond) {
  touchMode = true;
  play("touch_spin_left.jsonl");
  run(0.2);
  const float before = hammerAngle();
  run(0.5);
  const float rate = (hammerAngle() - before) * kDegToRad / 0.5f;
  EXPECT_NEAR(rate, 2.0f, 0.01f);
  EXPECT_FLOAT_EQ(hammerBody().angularVelocity().z, 2.0f);

  auto& rotation = *hammer().getComponent<Behaviour_VLM_HammerRotation>();
  run(0.45);  // the finger is lifted at 1 s: a reset shrinks the hammer
  EXPECT_TRUE(rotation.reseting());
  EXPECT_NEAR(hammer().transform().localScale().x, 0.5f, 1e-4f);
  run(1.0);  // swung back upright with the reset gain, full size again
  EXPECT_FALSE(rotation.reseting());
  EXPECT_NEAR(hammerAngle(), 0, 3);
  EXPECT_NEAR(hammer().transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(CourseFixture, ASwingingRunClimbsTheStepAndTakesItsCheckpoint) {
  touchMode = true;
  play("touch_course.jsonl");
  run(6.2);
  Vec3 p = body().position();
  EXPECT_GT(p.x, 2.5f);
  EXPECT_LT(p.x, 6.0f);
  EXPECT_NEAR(p.y, 1.3f, 0.05f);  // resting on the step's top at 0.8
  auto& keeper = *rig().findChild("Body")->getComponent<Behaviour_VLM_CheckPointController>();
  EXPECT_EQ(keeper.checkPoint(), kStepCheckPoint);
}

TEST_F(CourseFixture, FallingIntoTheKillZonePutsThePlayerBackAtTheCheckpoint) {
  touchMode = true;
  play("touch_course.jsonl");
  bool fell = false;
  while (!fell && rt->time().time < 12) {
    frames(1, kFrame);
    fell = body().position().y < -3;
  }
  ASSERT_TRUE(fell);
  while (body().position().y < 0 && rt->time().time < 14) frames(1, kFrame);
  EXPECT_LT(distance(body().position(), kStepCheckPoint), 1e-5f);
  EXPECT_EQ(body().object().getComponent<RigidBody>()->velocity(), Vec3{});
  EXPECT_EQ(hammerBody().velocity(), Vec3{});
  // The hammer came along with the body instead of being pulled across by its joint.
  EXPECT_LT(distance(hammer().transform().position(), body().position()), 0.6f);
}

TEST_F(CourseFixture, RidingThePlatformAcrossTheGapAndReachingTheFinishWins) {
  touchMode = true;
  play("touch_course.jsonl");
  bool rode = false;
  while (game().gameState != GameState::Win && rt->time().time < 25) {
    frames(1, kFrame);
    Transform* parent = rig().transform().parent();
    rode = rode || (parent && parent->object().name() == "Platform" && body().position().y > 1.2f);
  }
  EXPECT_EQ(game().gameState, GameState::Win);
  EXPECT_TRUE(rode);
  EXPECT_EQ(game().coins, 2);
  EXPECT_GT(body().position().x, 20);
}

}  // namespace
}  // namespace qv::testing
