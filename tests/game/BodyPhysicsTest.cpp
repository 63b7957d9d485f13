// The body's own gravity and speed limit, the height lock, and the swinging
// and spinning obstacles.
#include <cmath>

#include "game/Behaviour_VLM_CustomGravity.h"
#include "game/Behaviour_VLM_LockHeight.h"
#include "game/Behaviour_VLM_SpeedLimiter.h"
#include "game/Pendulum.h"
#include "game/Rotator.h"
#include "tests/game/GameFixture.h"

namespace qv::testing {
namespace {

using BodyPhysics = GameFixture;

// Checks components that steer bodies and transforms against numbers worked out by hand. Those
// acting on a rigid body are run by physics steps and judged by its velocity; the others are run
// by frames and judged by position or angle. The speed limiter is checked twice, first as a plain
// calculation and then through a body.
TEST_F(BodyPhysics, CustomGravityAddsItsPullEveryStep) {
  SceneObject& o = make("Ball");
  RigidBody& rb = o.addComponent<RigidBody>();
  rb.setUseGravity(false);
  o.addComponent<SphereCollider>();
  o.addComponent<Behaviour_VLM_CustomGravity>();
  ASSERT_FLOAT_EQ(step(), 0.02f);
  for (int n = 1; n <= 3; ++n) {
    steps(1);
    EXPECT_NEAR(rb.velocity().y, -0.12f * float(n), 1e-5f);
  }
}

TEST_F(BodyPhysics, TheSpeedLimiterCapsRisingAndOptionallySidewaysSpeed) {
  auto& limiter = make("Limiter").addComponent<Behaviour_VLM_SpeedLimiter>();
  struct Case {
    bool limitX;
    Vec3 in, out;
  };
  // Both limits are 5 here. Upward speed is capped in every case, x is capped in both directions
  // only when limitX is set, and z passes through.
  const Case cases[] = {
      {false, {8, 9, -3}, {8, 5, -3}},
      {true, {8, 9, -3}, {5, 5, -3}},
      {true, {-8, -20, 0}, {-5, -20, 0}},  // falling is never limited
      {true, {4, 4, 1}, {4, 4, 1}},
  };
  for (const Case& c : cases) {
    limiter.setLimitX(c.limitX);
    EXPECT_EQ(limiter.limited(c.in), c.out);
  }
}

TEST_F(BodyPhysics, TheSpeedLimiterSetsTheBodysVelocityEachStep) {
  SceneObject& o = make("Ball");
  RigidBody& rb = o.addComponent<RigidBody>();
  // Without gravity nothing else changes the vertical speed, so 30 must come out as the cap
  // itself.
  rb.setUseGravity(false);
  o.addComponent<SphereCollider>();
  o.addComponent<Behaviour_VLM_SpeedLimiter>();
  rb.setVelocity({1, 30, 0});
  steps(1);
  EXPECT_NEAR(rb.velocity().y, 5, 1e-4f);
}

TEST_F(BodyPhysics, LockHeightLiftsAnObjectBelowTheTargetOnly) {
  SceneObject& floor = make("Floor");
  floor.transform().setPosition({0, 2, 0});
  SceneObject& o = make("Thing");
  auto& lock = o.addComponent<Behaviour_VLM_LockHeight>();
  o.transform().setPosition({3, 1, 4});
  frames(1);
  EXPECT_EQ(o.transform().position(), Vec3(3, 1, 4));  // no target: nothing
  lock.setTarget(&floor.transform());
  frames(1);
  // Only the height is taken from the target; x and z stay the object's own.
  EXPECT_EQ(o.transform().position(), Vec3(3, 2, 4));
  o.transform().setPosition({3, 7, 4});
  frames(1);
  EXPECT_EQ(o.transform().position(), Vec3(3, 7, 4));
}

TEST_F(BodyPhysics, APendulumSwingsToItsLimitWithAPeriodOfTwoPi) {
  auto& p = make("Pendulum").addComponent<Pendulum>();
  p.random = 0.5f;
  // A random of 0.5 gives a phase of 0.75 radians, so the swing starts near 51.1 degrees.
  EXPECT_NEAR(p.angleAt(0), 75 * std::sin(0.75f), 1e-4f);
  float lowest = 0, highest = 0;
  // Seven seconds cover more than one period of about 6.28, so both extremes are met.
  for (int i = 0; i < 60 * 7; ++i) {
    frames(1);
    float z = p.transform().localEuler().z;
    // Euler angles can come back as 0 to 360; a swing to -75 then reads 285 and has to be made
    // signed before comparing.
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, p.angleAt(rt->time().time), 1e-2f);
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
  }
  EXPECT_NEAR(highest, 75, 0.05f);
  EXPECT_NEAR(lowest, -75, 0.05f);
  EXPECT_NEAR(p.angleAt(1.0), p.angleAt(1.0 + 2 * kPi), 1e-3f);
}

TEST_F(BodyPhysics, APendulumWithARandomStartDrawsItsPhaseOnCreation) {
  SceneObject& o = asleep("Pendulum");
  auto& p = o.addComponent<Pendulum>();
  // Set before waking, because the phase is drawn when the object comes alive.
  p.randomStart = true;
  wake(o);
  EXPECT_GE(p.random, 0);
  EXPECT_LE(p.random, 1);
  EXPECT_NE(p.random, 0);
}

TEST_F(BodyPhysics, ARotatorTurnsAHundredTimesItsSpeedInDegreesPerSecond) {
  auto& forward = make("Forward").addComponent<Rotator>();
  auto& back = make("Back").addComponent<Rotator>();
  back.speed = -1;
  frames(30);  // half a second
  // 150 degrees in half a second is 300 a second, so the default speed is 3.
  EXPECT_NEAR(forward.transform().localEuler().z, 150, 0.05f);
  // Speed -1 turns by -50 degrees, which reads as 310.
  EXPECT_NEAR(back.transform().localEuler().z, 360 - 50, 0.05f);
}

}  // namespace
}  // namespace qv::testing
