// The hammer's angle controller, spin and reset, on a real body in the z plane.
#include <cmath>

#include "game/Behaviour_VLM_HammerRotation.h"
#include "game/Behaviour_VLM_HammerScaling.h"
#include "tests/game/GameFixture.h"

namespace qv::testing {
namespace {

// Turns hammers on bodies without gravity or drag, so that only the controller changes their
// angular velocity, and checks steering, free spin and the reset after a spin. Body angles are
// degrees about z, positive counter-clockwise, while SetRotationAngle counts clockwise: a target
// of 90 settles at -90. HammerReset builds on the same helpers, adding the scaling component that
// follows the rotation's reset and counters for the begin and finish events. The start pose is set
// before the controller is added, since the controller keeps it as its start rotation.
class HammerRotation : public GameFixture {
 protected:
  Behaviour_VLM_HammerRotation& hammer(const std::string& name, float startDegrees, Vec3 at = {}) {
    SceneObject& o = make(name);
    o.transform().setPosition(at);
    o.transform().setRotation(Quat::angleAxis(startDegrees, Vec3::forward()));
    // The body goes on before the controller, which reports an error when its object has no
    // RigidBody.
    planarBody(o);
    return o.addComponent<Behaviour_VLM_HammerRotation>();
  }
  static RigidBody& rb(Behaviour_VLM_HammerRotation& h) { return *h.getComponent<RigidBody>(); }
  // Brings the angle into the range from -180 to 180, so 350 reads as -10 and can be compared with
  // a signed target.
  static float angleOf(Behaviour_VLM_HammerRotation& h) {
    float z = h.transform().euler().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(HammerRotation, TheFirstFrameSetsTheBodysLimitsAndKeepsTheStartRotation) {
  auto& h = hammer("Hammer", 30);
  // Moves the centre of mass off the origin first; otherwise the check for zero below could pass
  // without the controller doing anything.
  rb(h).setCenterOfMass({0, 1, 0});
  frames(1, step());
  EXPECT_FLOAT_EQ(rb(h).maxAngularVelocity(), 10);
  EXPECT_EQ(rb(h).centerOfMass(), Vec3(0, 0, 0));
  EXPECT_LT(angleBetween(h.startRotation(), Quat::angleAxis(30, Vec3::forward())), 1e-3f);
}

// The controller answers with gain × remaining angle, the shorter way round.
TEST_F(HammerRotation, TheJoystickTargetIsApproachedTheShortWayWithTheProportionalGain) {
  struct Case {
    float start, target, omega;
  };
  // The gain of 2 per second, converted so that the table can be written in degrees: 10 degrees
  // remaining ask for about 0.35 rad/s.
  const float k = 2 * kDegToRad;
  const Case cases[] = {
      {350, 0, 10 * k},     // 350 degrees away is -10: turn 10 degrees counter-clockwise
      {10, 0, -10 * k},
      {0, 90, -90 * k},     // a target right of up turns clockwise
      {0, -90, 90 * k},
      {170, 170, 20 * k},   // from 170 to -170 through 180, not back through 0
  };
  std::vector<Behaviour_VLM_HammerRotation*> hammers;
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto& h = hammer("Hammer" + std::to_string(i), cases[i].start, {float(i) * 5, 0, 0});
    h.SetRotationAngle(cases[i].target);
    hammers.push_back(&h);
  }
  // One frame only: the velocity still answers the starting angle. After more steps the remaining
  // angle, and with it the expected speed, would be smaller.
  frames(1, step());
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(rb(*hammers[i]).angularVelocity().z, cases[i].omega, 1e-3f);
  }
}

TEST_F(HammerRotation, SteeringSettlesOnTheTargetAndStops) {
  auto& h = hammer("Hammer", 0);
  h.SetRotationAngle(90);
  // With gain 2 and a step of 0.02 s, each step leaves 96% of the remaining angle. After 200
  // steps, 90 degrees have shrunk to about 0.03, inside the tolerance.
  steps(200);
  EXPECT_NEAR(angleOf(h), -90, 0.05f);
  EXPECT_NEAR(rb(h).angularVelocity().z, 0, 0.01f);
}

TEST_F(HammerRotation, ASpinTurnsAtTheSpeedInTheChosenDirection) {
  auto& ccw = hammer("Ccw", 0);
  auto& cw = hammer("Cw", 0, {5, 0, 0});
  for (auto* h : {&ccw, &cw}) h->setAutoRotate(true);
  ccw.AutoRotateDirection(false);
  cw.AutoRotateDirection(true);
  steps(10);
  EXPECT_EQ(ccw.autoRotationDirection(), 1);
  EXPECT_EQ(cw.autoRotationDirection(), -1);
  EXPECT_FLOAT_EQ(rb(ccw).angularVelocity().z, 2);
  EXPECT_FLOAT_EQ(rb(cw).angularVelocity().z, -2);
  // 2 rad/s over 10 steps of 0.02 s is 0.4 rad, about 23 degrees.
  EXPECT_NEAR(angleOf(ccw), 2 * 10 * step() * kRadToDeg, 0.01f);
}

class HammerReset : public HammerRotation {
 protected:
  void SetUp() override {
    h = &hammer("Hammer", 0);
    h->setAutoRotate(true);
    scaling = &h->object().addComponent<Behaviour_VLM_HammerScaling>();
    scaling->setHammerRotation(h);
    // The listeners are attached before the spin starts, so an event raised by the spin itself
    // would also be counted.
    h->OnResetingPosition.addListener(counter(began));
    h->OnResetingFinished.addListener(counter(finished));
    h->setAutoRotationDirection(1);
    steps(25);  // half a second of spin: about 57 degrees
  }
  float scale() const { return h->transform().localScale().x; }

  Behaviour_VLM_HammerRotation* h = nullptr;
  Behaviour_VLM_HammerScaling* scaling = nullptr;
  int began = 0, finished = 0;
};

TEST_F(HammerReset, LiftingTheFingerShrinksTheHammerSwingsItBackAndGrowsItOnce) {
  ASSERT_GT(angleOf(*h), 50);
  h->StopRotation(true);
  h->StopRotation(true);  // lifted twice before the reset ends
  EXPECT_EQ(began, 1);
  EXPECT_EQ(h->autoRotationDirection(), 0);

  steps(6);  // 0.12 s: the shrink tween of 0.1 s is done
  EXPECT_NEAR(scale(), 0.5f, 1e-5f);

  float remaining = 0;
  for (int i = 0; i < 200 && finished == 0; ++i) {
    // Read before the step, so after the loop it holds the angle from which the finishing step
    // started, not the one it led to.
    remaining = std::fabs(angleOf(*h));
    steps(1);
  }
  EXPECT_EQ(finished, 1);
  // The reset ends once the gain of 20 asks for less than 1 rad/s: under 1/20 radian.
  EXPECT_LT(remaining, 0.05f * kRadToDeg + 1e-3f);
  steps(6);
  EXPECT_NEAR(scale(), 1.0f, 1e-5f);
  // The reset may finish up to about 2.9 degrees short. These two seconds let the hammer close
  // that gap and would expose a second begin or finish event.
  steps(100);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(angleOf(*h), 0, 0.05f);
}

TEST_F(HammerReset, ANewSpinEndsTheResetAtOnceAtFullSize) {
  h->StopRotation(true);
  // 0.06 s is partway through the 0.1 s shrink, so the hammer has to grow back from a size in
  // between.
  steps(3);
  h->setAutoRotationDirection(-1);
  steps(1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(h->reseting());
  EXPECT_FLOAT_EQ(rb(*h).angularVelocity().z, -2);
  steps(6);
  EXPECT_NEAR(scale(), 1.0f, 1e-5f);
}

TEST_F(HammerReset, WithoutResetPositionTheHammerStopsAndStaysSmallUntilTheNextSpin) {
  h->StopRotation(false);
  steps(50);
  // The begin event is raised even without a swing back, and the shrinking follows; no finish
  // event comes, so reseting() stays true.
  EXPECT_EQ(began, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(h->reseting());
  EXPECT_EQ(rb(*h).angularVelocity(), Vec3(0, 0, 0));
  EXPECT_NEAR(scale(), 0.5f, 1e-5f);
}

TEST_F(HammerRotation, AHammerWithoutABodyReportsItEveryStep) {
  SceneObject& o = make("Bare");
  o.addComponent<Behaviour_VLM_HammerRotation>();
  steps(3);
  // Three steps are expected to log four reports, one more than one per step.
  EXPECT_EQ(log.count(LogLevel::Error, "Behaviour_VLM_HammerRotation on 'Bare' needs a RigidBody on the same object"), 4);
}

}  // namespace
}  // namespace qv::testing
