/*
 * Checks that a SixDofJoint holds its two anchors together, keeps angles within limits, follows
 * its drive and waits for a body. `bar` builds a body whose origin is the pivot, and `hinge` joins
 * it with z rotation as the one axis not locked; the tests then step the world and measure anchor
 * distance or z angle. A joint becomes active during a step, so the tests run at least one before
 * reading its state.
 */
#include <cmath>

#include "platform/physics/SixDofJoint.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace qv::testing {
namespace {

class JointTest : public PhysicsTest {
 public:
  // A joint free to turn about z only, every other axis locked.
  SixDofJoint& hinge(SceneObject& o) {
    SixDofJoint& j = o.addComponent<SixDofJoint>();
    for (int axis = 0; axis < 3; ++axis) j.setLinearMotion(axis, JointMotion::Locked);
    j.setAngularMotion(0, JointMotion::Locked);
    j.setAngularMotion(1, JointMotion::Locked);
    return j;
  }
  // A long bar whose pivot (its origin) is at one end; its mass sits at the
  // pivot unless `topHeavy`.
  SceneObject& bar(const std::string& name, Vec3 pivot, bool topHeavy = false) {
    SceneObject& o = make(name);
    o.transform().setPosition(pivot);
    BoxCollider& box = o.addComponent<BoxCollider>();
    box.setSize({0.2f, 2, 0.2f});
    // Centre 1 and height 2 make the box run from y = 0, the pivot, to y = 2.
    box.setCenter({0, 1, 0});
    RigidBody& rb = o.addComponent<RigidBody>();
    // With the mass at the pivot, gravity has no lever to turn the bar.
    if (!topHeavy) rb.setCenterOfMass({0, 0, 0});
    rb.setConstraints(AxisLocks::PositionZ | AxisLocks::RotationX | AxisLocks::RotationY);
    return o;
  }
  float angleZ(SceneObject& o) { return deltaAngle(0, o.transform().euler().z); }
};

TEST_F(JointTest, TheHammerStaysAtItsAnchorWhileItSwings) {
  floor();
  SceneObject& player = ball("Player", {0, 0.5f, 0});
  player.getComponent<RigidBody>()->setConstraints(AxisLocks::PositionZ | AxisLocks::RotationX | AxisLocks::RotationY);
  SceneObject& hammer = bar("Hammer", {0, 2, 0});
  RigidBody& hammerBody = *hammer.getComponent<RigidBody>();
  hammerBody.setMaxAngularVelocity(10);
  SixDofJoint& joint = hinge(hammer);
  joint.setConnectedBody(player.getComponent<RigidBody>());
  // The player stands at y = 0.5, so this anchor lies at world y = 2, exactly on the hammer's
  // pivot, and the joint starts unstretched.
  joint.setConnectedAnchor({0, 1.5f, 0});
  steps(1);
  ASSERT_TRUE(joint.isActive());
  float worst = 0;
  for (int i = 0; i < 150; ++i) {
    // Set anew before every step, so that nothing the hammer loses to the joint or to contacts
    // builds up.
    hammerBody.setAngularVelocity({0, 0, 6});
    steps(1);
    worst = std::max(worst, distance(joint.worldAnchor(), joint.worldConnectedAnchor()));
  }
  EXPECT_LT(worst, 0.05f);
  EXPECT_GT(std::fabs(hammer.transform().euler().z - 0), 1.0f) << "the hammer turned";
  EXPECT_NEAR(player.transform().position().z, 0, 1e-6f);

  // The reach moves at run time: the hammer slides to the new anchor.
  joint.setConnectedAnchor({0, 0.75f, 0});
  for (int i = 0; i < 60; ++i) {
    hammerBody.setAngularVelocity({});
    steps(1);
  }
  EXPECT_LT(distance(joint.worldAnchor(), joint.worldConnectedAnchor()), 0.05f);
  EXPECT_NEAR(distance(hammer.transform().position(), player.transform().position()), 0.75f, 0.05f);
}

TEST_F(JointTest, AnglesStayWithinLimitsAndDrivesReachTheirTarget) {
  // Joined to the world at its pivot, the bar falls sideways until the limit.
  SceneObject& limited = bar("Limited", {0, 5, 0}, true);
  limited.transform().setEuler({0, 0, -5});
  SixDofJoint& j = hinge(limited);
  // With no connected body the connected anchor is a point in the world.
  j.setConnectedAnchor({0, 5, 0});
  j.setAngularMotion(2, JointMotion::Limited);
  j.setAngularLimitZ(30);
  float widest = 0;
  for (int i = 0; i < 200; ++i) {
    steps(1);
    // The limit counts from the pose in which the joint was made, here -5 degrees: a bar at -35
    // has turned 30.
    widest = std::max(widest, std::fabs(angleZ(limited) + 5));
  }
  EXPECT_LT(widest, 31.5f);
  EXPECT_GT(widest, 28.0f) << "gravity pulled it to the limit";
  EXPECT_LT(distance(j.worldAnchor(), {0, 5, 0}), 0.02f);

  SceneObject& driven = bar("Driven", {5, 5, 0});
  // Without gravity the drive alone decides where the bar comes to rest.
  driven.getComponent<RigidBody>()->setUseGravity(false);
  SixDofJoint& d = hinge(driven);
  d.setConnectedAnchor({5, 5, 0});
  d.setDrive(400, 20);
  d.setTargetRotation(Quat::angleAxis(40, Vec3::forward()));
  steps(150);
  EXPECT_NEAR(angleZ(driven), 40.0f, 2.0f);
}

TEST_F(JointTest, AJointWithoutABodyReportsIt) {
  SceneObject& o = staticBox("Static", {0, 0, 0}, {1, 1, 1});
  SixDofJoint& j = o.addComponent<SixDofJoint>();
  steps(1);
  EXPECT_FALSE(j.isActive());
  // The box has no RigidBody yet, which is reported once; the joint keeps waiting and needs no
  // call of its own later.
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  o.addComponent<RigidBody>();
  steps(1);
  EXPECT_TRUE(j.isActive()) << "made once the body arrives";
}

}  // namespace
}  // namespace qv::testing
