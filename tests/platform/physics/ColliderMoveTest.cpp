// A collider handed from one body to another in a loaded scene moves between
// the bodies' shapes: nothing is rebuilt, both bodies weigh what they carry
// now, and what it meets is reported to its new body.
#include <memory>

#include "platform/physics/RegisterPhysics.h"
#include "platform/scenes/SceneApi.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace qv::testing {
namespace {

class ColliderMove : public PhysicsTest {
 protected:
  ColliderMove() {
    registerPhysicsComponents(registry);
    scenes = openScenes(*rt, ProjectFiles::open(QORVA_FIXTURES "/physics"), registry);
    scenes->load("TwoBodies");
    left = rt->findObject("Left");
    right = rt->findObject("Right");
    paddle = rt->findObject("Left/Paddle");
  }
  ~ColliderMove() override { scenes.reset(); }

  Registry registry;
  OpenScenes scenes;
  SceneObject* left = nullptr;
  SceneObject* right = nullptr;
  SceneObject* paddle = nullptr;
};

TEST_F(ColliderMove, AColliderUnderAnotherBodyMovesThereWithoutRebuildingEither) {
  ASSERT_TRUE(left && right && paddle);
  steps(1);
  RigidBody& leftBody = *left->getComponent<RigidBody>();
  RigidBody& rightBody = *right->getComponent<RigidBody>();
  BoxCollider& box = *paddle->getComponent<BoxCollider>();
  ASSERT_EQ(box.attachedRigidBody(), &leftBody);
  // Volumes 1 and 0.2, the paddle 2 m to the right: the centre of mass is a third of a metre over.
  EXPECT_NEAR(leftBody.centerOfMass().x, 1.0f / 3.0f, 1e-4f);
  const PhysicsWorld::BuildCounts before = world().buildCounts();

  paddle->transform().setParent(&right->transform());  // stays at x = -1, now 4 m left of Right
  SceneObject& ball = this->ball("Ball", {-1, 2, 0});
  Probe& onRight = right->addComponent<Probe>();
  Probe& onLeft = left->addComponent<Probe>();
  steps(1);
  EXPECT_EQ(box.attachedRigidBody(), &rightBody);
  const PhysicsWorld::BuildCounts after = world().buildCounts();
  EXPECT_EQ(after.collidersMoved, before.collidersMoved + 1);
  // The ball is the one new entry; neither body nor the paddle's shape was made again.
  EXPECT_EQ(after.entryBuilds, before.entryBuilds + 1);
  EXPECT_EQ(after.shapesMade, before.shapesMade + 1);
  EXPECT_NEAR(leftBody.centerOfMass().x, 0.0f, 1e-4f);
  EXPECT_NEAR(rightBody.centerOfMass().x, -4.0f / 6.0f, 1e-4f);

  // The ball lands on the paddle where it hangs, and the new body hears it.
  advance(1.5, step());
  EXPECT_NEAR(ball.transform().position().y, 0.1f + 0.5f, 0.02f);
  EXPECT_EQ(onRight.count("contactBegin"), 1);
  EXPECT_EQ(onLeft.count("contactBegin"), 0);

  // Carried by its new body: moving Right moves the paddle, and the ball falls off it.
  right->transform().setPosition({13, 0, 0});
  advance(1.0, step());
  EXPECT_NEAR(paddle->transform().position().x, 9.0f, 1e-4f);
  EXPECT_LT(ball.transform().position().y, -1.0f);
  EXPECT_EQ(world().buildCounts().entryBuilds, after.entryBuilds);
}

// Handed to a body without colliders and back, over and over: each body
// holds exactly what it carries, and rays find the paddle wherever it is.
TEST_F(ColliderMove, AColliderHandedBackAndForthLeavesEachBodyWhatItCarries) {
  ASSERT_TRUE(left && right && paddle);
  SceneObject& bare = make("Bare");
  bare.transform().setPosition({0, 4, 0});
  RigidBody& bareBody = bare.addComponent<RigidBody>();
  bareBody.setKinematic(true);
  steps(1);
  RigidBody& leftBody = *left->getComponent<RigidBody>();
  BoxCollider& box = *paddle->getComponent<BoxCollider>();
  const PhysicsWorld::BuildCounts before = world().buildCounts();
  for (int round = 0; round < 3; ++round) {
    paddle->transform().setParent(&bare.transform(), false);
    paddle->transform().setLocalPosition({0, 0, 0});  // the body's only collider, in its own frame
    steps(1);
    ASSERT_EQ(box.attachedRigidBody(), &bareBody);
    auto hit = world().raycast({0, 8, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &box);
    EXPECT_NEAR(hit->point.y, 4.1f, 1e-3f);
    paddle->transform().setParent(&left->transform(), false);
    paddle->transform().setLocalPosition({2, 0, 0});
    steps(1);
    ASSERT_EQ(box.attachedRigidBody(), &leftBody);
    EXPECT_FALSE(world().raycast({0, 8, 0}, {0, -1, 0})) << "the bare body holds nothing now";
    hit = world().raycast({-1, 8, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &box);
  }
  EXPECT_EQ(world().buildCounts().entryBuilds, before.entryBuilds);
  EXPECT_EQ(world().buildCounts().shapesMade, before.shapesMade);
  EXPECT_EQ(world().buildCounts().collidersMoved, before.collidersMoved + 6);
  EXPECT_NEAR(leftBody.centerOfMass().x, 1.0f / 3.0f, 1e-4f);
}

// A static collider put under a body takes its shape along and rides with it.
TEST_F(ColliderMove, AStaticColliderPutUnderABodyRidesWithItsShapeAsBuilt) {
  ASSERT_TRUE(right);
  SceneObject& ledge = staticBox("Ledge", {3, 2, 0}, {1, 0.2f, 1});
  steps(1);
  BoxCollider& box = *ledge.getComponent<BoxCollider>();
  ASSERT_EQ(box.attachedRigidBody(), nullptr);
  const PhysicsWorld::BuildCounts before = world().buildCounts();
  ledge.transform().setParent(&right->transform());
  steps(1);
  EXPECT_EQ(box.attachedRigidBody(), right->getComponent<RigidBody>());
  EXPECT_EQ(world().buildCounts().entryBuilds, before.entryBuilds);
  EXPECT_EQ(world().buildCounts().shapesMade, before.shapesMade);
  right->transform().setPosition({3, 0, 5});
  steps(1);
  auto hit = world().raycast({3, 8, 5}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &box);
  EXPECT_NEAR(hit->point.y, 2.1f, 1e-3f);
  EXPECT_FALSE(world().raycast({3, 8, 0}, {0, -1, 0})) << "nothing is left where Right and its ledge were";
}

}  // namespace
}  // namespace qv::testing
