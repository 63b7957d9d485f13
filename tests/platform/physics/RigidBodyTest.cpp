/*
 * Builds small scenes with the shared physics fixture, advances them in fixed steps and compares
 * transforms, velocities and collider attachments with values worked out by hand. Forces,
 * velocities and parents are changed between steps and the outcome is read after a further step,
 * except where a check shows that a setter acts at once. Tolerances are tight where a formula
 * gives the result and loose where contacts decide it. The last test runs one pile twice and
 * demands exactly equal numbers.
 */
#include <cmath>

#include "tests/platform/physics/PhysicsFixture.h"

namespace qv::testing {
namespace {

using RigidBodyTest = PhysicsTest;

TEST_F(RigidBodyTest, FallingBodyComesToRestOnABox) {
  staticBox("Pedestal", {0, 0, 0}, {2, 1, 2});  // top at y = 0.5
  SceneObject& cube = dynamicBox("Cube", {0.2f, 4, 0});
  RigidBody& rb = *cube.getComponent<RigidBody>();
  steps(20);
  EXPECT_LT(cube.transform().position().y, 4.0f) << "gravity pulls the body down";
  advance(6.0, step());
  // The cube's centre rests at the pedestal's top, 0.5, plus half its own height of 1, so at 1.0.
  EXPECT_NEAR(cube.transform().position().y, 1.0f, 0.02f);
  EXPECT_NEAR(cube.transform().position().x, 0.2f, 0.02f);
  EXPECT_TRUE(rb.isSleeping() || rb.velocity().length() < 0.01f) << rb.velocity().length();
  EXPECT_EQ(rb.position(), cube.transform().position());
}

TEST_F(RigidBodyTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expectedDv;  // mass 2, force 10, one step
  };
  const float dt = step();
  // Force and Impulse divide by the mass of 2, the other two ignore it; Force and Acceleration
  // also scale with the step. The gains are thus 5 dt, 10 dt, 5 and 10 m/s.
  const Case cases[] = {{ForceMode::Force, 10 / 2.0f * dt},
                        {ForceMode::Acceleration, 10 * dt},
                        {ForceMode::Impulse, 10 / 2.0f},
                        {ForceMode::VelocityChange, 10}};
  for (const Case& c : cases) {
    SceneObject& o = dynamicBox("Body", {0, 50, 0}, {1, 1, 1}, 2);
    RigidBody& rb = *o.getComponent<RigidBody>();
    rb.setUseGravity(false);
    rb.setAngularDrag(0);
    steps(1);
    rb.addForce({10, 0, 0}, c.mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f) << int(c.mode);
    // The step after: continuous modes acted once, instant ones stay.
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f) << int(c.mode);
    // Each case spawns at the same point, so the old body has to be gone first, or the two boxes
    // would overlap and push each other.
    o.destroy();
    steps(1);
  }
}

TEST_F(RigidBodyTest, TorqueModesChangeSpin) {
  SceneObject& o = make("Wheel");
  o.addComponent<SphereCollider>().setRadius(0.5f);  // inertia 0.4 m r^2 = 0.1 per kg
  RigidBody& rb = o.addComponent<RigidBody>();
  rb.setUseGravity(false);
  rb.setAngularDrag(0);
  steps(1);
  // An impulse is divided by the inertia: 1 / 0.1 gives 10 rad/s for a mass of 1.
  rb.addTorque({0, 0, 1}, ForceMode::Impulse);
  steps(1);
  EXPECT_NEAR(rb.angularVelocity().z, 10.0f, 1e-3f);
  // Added to the spin without regard to inertia, 10 + 2 = 12, and readable before another step
  // runs.
  rb.addTorque({0, 0, 2}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb.angularVelocity().z, 12.0f, 1e-3f);
  rb.addTorque({0, 0, 5}, ForceMode::Acceleration);
  steps(1);
  EXPECT_NEAR(rb.angularVelocity().z, 12.0f + 5 * step(), 1e-3f);
}

TEST_F(RigidBodyTest, MaxAngularVelocityClampsSpinInsideTheStep) {
  SceneObject& o = dynamicBox("Hammer", {0, 10, 0});
  RigidBody& rb = *o.getComponent<RigidBody>();
  rb.setUseGravity(false);
  rb.setAngularDrag(0);
  rb.setMaxAngularVelocity(10);
  steps(1);
  rb.setAngularVelocity({0, 0, 100});
  // The setter itself clamps 100 to 10, as no step has run since.
  EXPECT_NEAR(rb.angularVelocity().length(), 10.0f, 1e-4f);
  rb.addTorque({0, 0, 1000}, ForceMode::Impulse);  // far over the limit
  Quat before = o.transform().rotation();
  steps(1);
  EXPECT_LE(rb.angularVelocity().length(), 10.0f + 1e-4f);
  // A turn of only 10 rad/s times one step shows that the limit applies before the rotation is
  // integrated; clamping just the reported velocity afterwards would leave a much larger turn.
  EXPECT_NEAR(angleBetween(before, o.transform().rotation()), 10 * step() * kRadToDeg, 0.05f);
}

TEST_F(RigidBodyTest, PlaneLocksKeepABodyExactlyInTheZPlane) {
  floor();
  // A tilted obstacle pushes sideways and out of the plane when hit.
  SceneObject& ramp = staticBox("Ramp", {1.5f, 0.3f, 0.4f}, {2, 0.5f, 2});
  ramp.transform().setEuler({25, 30, 20});
  SceneObject& body = dynamicBox("Player", {0, 3, 0});
  RigidBody& rb = *body.getComponent<RigidBody>();
  rb.setConstraints(AxisLocks::PositionZ | AxisLocks::RotationX | AxisLocks::RotationY);
  rb.setVelocity({2, 0, 3});
  for (int i = 0; i < 200; ++i) {
    rb.addForce({1, 0, 5});
    rb.addTorque({3, 2, 1});
    // With an arm of (0.3, 0.4, 0) a z force of 4 gives a torque of (1.6, -1.2, 0), which lies
    // wholly on the two locked rotation axes.
    rb.addForceAtPosition({0, 0, 4}, body.transform().position() + Vec3{0.3f, 0.4f, 0});
    steps(1);
    Vec3 p = body.transform().position();
    Quat q = body.transform().rotation();
    // Exact equality after each step leaves no room for drift that is corrected later. Zero x and
    // y in the quaternion mean rotation about z alone.
    ASSERT_EQ(p.z, 0.0f) << "step " << i;
    ASSERT_EQ(q.x, 0.0f) << "step " << i;
    ASSERT_EQ(q.y, 0.0f) << "step " << i;
  }
  EXPECT_GT(body.transform().position().x, 1.0f) << "it still moves within the plane";
}

TEST_F(RigidBodyTest, KinematicMovePositionPushesADynamicBody) {
  floor();
  SceneObject& crate = dynamicBox("Crate", {2, 0.5f, 0});
  // Starting 0.1 clear of the floor gives the pusher room to drop, so any effect of gravity would
  // show.
  SceneObject& pusher = dynamicBox("Pusher", {0, 0.6f, 0});
  RigidBody& kin = *pusher.getComponent<RigidBody>();
  kin.setKinematic(true);
  steps(30);
  EXPECT_NEAR(pusher.transform().position().y, 0.6f, 1e-5f) << "kinematic bodies ignore gravity";
  for (int i = 0; i < 60; ++i) {
    kin.movePosition(kin.position() + Vec3{0.05f, 0, 0});
    steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 3.0f, 1e-4f);
  // After 60 moves of 0.05 the pusher's front face is at 3.5, which puts a touching crate's centre
  // near 4; the bound of 3.4 leaves slack.
  EXPECT_GT(crate.transform().position().x, 3.4f) << "the crate was pushed ahead";
  EXPECT_NEAR(kin.velocity().x, 0.05f / step(), 0.01f);
}

TEST_F(RigidBodyTest, SettingTheTransformTeleportsTheBody) {
  floor();
  SceneObject& cube = dynamicBox("Cube", {0, 0.5f, 0});
  steps(5);
  cube.transform().setPosition({5, 3, 0});
  steps(1);
  EXPECT_NEAR(cube.transform().position().x, 5.0f, 1e-4f);
  // The body falls on from its new height: a little below 3 after one step, yet far from the 0.5
  // it had before.
  EXPECT_LT(cube.transform().position().y, 3.0f);
  EXPECT_GT(cube.transform().position().y, 2.9f);
}

TEST_F(RigidBodyTest, RefusesANonPositiveMass) {
  SceneObject& cube = dynamicBox("Cube", {0, 0, 0});
  RigidBody& rb = *cube.getComponent<RigidBody>();
  rb.setMass(0);
  rb.setMass(-3);
  EXPECT_EQ(rb.mass(), 1.0f);
  EXPECT_EQ(log.count(LogLevel::Error), 2);
}

TEST_F(RigidBodyTest, ColliderWithoutBodyIsStaticAndChildCollidersJoinTheBody) {
  SceneObject& root = dynamicBox("Rig", {0, 5, 0});
  SceneObject& arm = make("Arm", &root.transform());
  arm.transform().setLocalPosition({2, 0, 0});
  BoxCollider& armBox = arm.addComponent<BoxCollider>();
  SceneObject& lone = staticBox("Lone", {0, -5, 0}, {1, 1, 1});
  steps(1);
  EXPECT_EQ(armBox.attachedRigidBody(), root.getComponent<RigidBody>());
  EXPECT_EQ(lone.getComponent<BoxCollider>()->attachedRigidBody(), nullptr);
  // The centre of mass sits between the two equal boxes.
  EXPECT_NEAR(root.getComponent<RigidBody>()->centerOfMass().x, 1.0f, 1e-4f);
  steps(10);
  EXPECT_LT(root.transform().position().y, 5.0f);
  // The arm has no body of its own, so it must ride along at its local offset of 2 while the rig
  // falls.
  EXPECT_NEAR(distance(root.transform().position(), arm.transform().position()), 2.0f, 1e-4f);
  root.getComponent<RigidBody>()->setEnabled(false);
  steps(1);
  EXPECT_EQ(armBox.attachedRigidBody(), nullptr) << "without its body the collider is static";
}

// A carried rig keeps its bodies as they are; a collider that comes under
// another body (or none) moves there.
TEST_F(RigidBodyTest, ReparentingKeepsCollidersWithTheBodyThatCarriesThem) {
  SceneObject& platform = staticBox("Platform", {0, 0, 0}, {4, 1, 4});
  SceneObject& rig = make("Rig");
  SceneObject& ballObject = ball("Ball", {0, 3, 0});
  ballObject.transform().setParent(&rig.transform());
  ballObject.getComponent<RigidBody>()->setUseGravity(false);
  ballObject.getComponent<RigidBody>()->setVelocity({1, 0, 0});
  SceneObject& other = dynamicBox("Other", {10, 3, 0});
  other.getComponent<RigidBody>()->setUseGravity(false);
  SceneObject& arm = make("Arm", &ballObject.transform());
  arm.transform().setLocalPosition({1, 0, 0});
  BoxCollider& armBox = arm.addComponent<BoxCollider>();
  steps(1);
  RigidBody& ballBody = *ballObject.getComponent<RigidBody>();
  ASSERT_EQ(armBox.attachedRigidBody(), &ballBody);

  // Moving the whole rig leaves the ball's body the nearest one above both colliders, so neither
  // changes owner.
  rig.transform().setParent(&platform.transform());
  steps(1);
  EXPECT_EQ(ballObject.getComponent<SphereCollider>()->attachedRigidBody(), &ballBody);
  EXPECT_EQ(armBox.attachedRigidBody(), &ballBody);
  EXPECT_NEAR(ballBody.velocity().x, 1.0f, 1e-4f) << "a carried body keeps moving as it did";
  const float x = ballObject.transform().position().x;
  steps(1);
  EXPECT_NEAR(ballObject.transform().position().x - x, step(), 1e-4f);
  EXPECT_NEAR(distance(ballObject.transform().position(), arm.transform().position()), 1.0f, 1e-4f);

  arm.transform().setParent(&other.transform());
  steps(1);
  EXPECT_EQ(armBox.attachedRigidBody(), other.getComponent<RigidBody>());
  arm.transform().setParent(&platform.transform());
  steps(1);
  EXPECT_EQ(armBox.attachedRigidBody(), nullptr) << "under no body the collider is static";
}

TEST_F(RigidBodyTest, MaterialsOfAPairAreAveraged) {
  floor();
  SceneObject& pad = staticBox("Pad", {6, 0.1f, 0}, {2, 0.2f, 2});
  pad.getComponent<Collider>()->setBounciness(1);
  SceneObject& dull = ball("Dull", {-2, 2, 0});
  SceneObject& half = ball("Half", {2, 2, 0});       // bounciness 1 on the floor's 0
  SceneObject& full = ball("Full", {6, 2.2f, 0});    // bounciness 1 on the pad's 1
  // Averaging gives Half (1 + 0) / 2 = 0.5 and Full 1. Rebound height goes with the square, so
  // from 1.5 m Half should rise about 0.375 m and Full nearly 1.5 m.
  half.getComponent<Collider>()->setBounciness(1);
  full.getComponent<Collider>()->setBounciness(1);
  // The highest point after first reaching the ground, above resting height.
  struct Track {
    SceneObject* o;
    float ground;
    bool landed = false;
    float peak = 0;
  } tracks[] = {{&full, 0.2f}, {&half, 0}};
  for (int i = 0; i < 100; ++i) {
    steps(1);
    for (Track& t : tracks) {
      float y = t.o->transform().position().y - t.ground - 0.5f;
      // Stays true once set, so the starting height of 1.5 is not taken for a rebound.
      t.landed = t.landed || y < 0.02f;
      if (t.landed) t.peak = std::max(t.peak, y);
    }
  }
  float fullRise = tracks[0].peak, halfRise = tracks[1].peak;
  EXPECT_GT(fullRise, 1.0f) << "1 with 1 keeps most of the 1.5 m drop";
  EXPECT_GT(halfRise, 0.1f) << "1 with 0 averages to a half, not a product of zero";
  EXPECT_LT(halfRise, 0.6f * fullRise);
  EXPECT_LT(dull.transform().position().y, 0.52f) << "0 with 0 does not bounce";
}

TEST_F(RigidBodyTest, SleepThresholdsDecideWhetherASlowBodyFallsAsleep) {
  // Drifting at 0.15 m/s without gravity: above the default 0.1, below 0.2.
  auto drifter = [&](const std::string& name, float z) -> RigidBody& {
    RigidBody& rb = *dynamicBox(name, {0, 5, z}).getComponent<RigidBody>();
    rb.setUseGravity(false);
    rb.setVelocity({0.15f, 0, 0});
    return rb;
  };
  RigidBody& before = drifter("Before", 0);
  advance(3.0, step());
  EXPECT_FALSE(before.isSleeping()) << "0.15 m/s is above the default threshold";
  world().setSleepThresholds(0.2f, 0.2f);
  // Ten units away in z, so the two drifters cannot touch and disturb each other.
  RigidBody& after = drifter("After", 10);
  advance(2.5, step());
  EXPECT_TRUE(before.isSleeping()) << "new thresholds reach bodies already in the world";
  EXPECT_TRUE(after.isSleeping()) << "and bodies that join later";
  // One negative value gets the call refused: an error is logged and the linear threshold stays at
  // 0.2.
  world().setSleepThresholds(-1, 0.2f);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_FLOAT_EQ(world().sleepLinear(), 0.2f);
}

// Transforms after a fixed run, for comparing two runs.
std::vector<float> runPile() {
  std::vector<float> out;
  // TestBody is pure virtual in gtest, so this empty override lets a fixture be built by hand.
  // gtest then calls neither SetUp nor TearDown; construction and destruction alone frame each
  // run.
  struct Run : PhysicsTest {
    void TestBody() override {}
  };
  Run run;
  run.floor();
  std::vector<SceneObject*> bodies;
  // Box 5, for instance, starts at (0.6, 6.5, 0.2). The offsets make boxes land off-centre, so the
  // outcome depends on many contacts.
  for (int i = 0; i < 12; ++i)
    bodies.push_back(&run.dynamicBox("B" + std::to_string(i), {0.3f * float(i % 3), 1 + 1.1f * float(i), 0.2f * float(i % 2)}));
  bodies.push_back(&run.ball("Ball", {0.4f, 16, 0.1f}));
  run.steps(240);
  for (SceneObject* b : bodies) {
    Vec3 p = b->transform().position();
    Quat q = b->transform().rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveIdenticalTransforms) {
  std::vector<float> a = runPile();
  std::vector<float> b = runPile();
  ASSERT_EQ(a.size(), b.size());
  // A failing index leads to the body, at seven values each: value 37 is 5 * 7 + 2, the z of B5.
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "value " << i;
}

}  // namespace
}  // namespace qv::testing
