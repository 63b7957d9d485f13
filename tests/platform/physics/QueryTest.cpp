/*
 * Checks rays, overlaps and bounds against colliders at known places, and how layers and triggers
 * filter them. Most queries run without a step, since colliders join the world when they are
 * added; a moved transform is first passed on with `syncTransforms`. The layer test does step,
 * because it watches which bodies fall through the floor.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace qv::testing {
namespace {

class QueryTest : public PhysicsTest {
 public:
  // Returns its argument so that it can wrap a builder call.
  SceneObject& onLayer(SceneObject& o, int layer) {
    o.setLayer(layer);
    return o;
  }
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheMask) {
  SceneObject& near = onLayer(staticBox("Near", {0, 1, 5}, {1, 1, 1}), 4);
  SceneObject& far = onLayer(dynamicBox("Far", {0, 1, 10}), 8);
  far.getComponent<RigidBody>()->setKinematic(true);
  SceneObject& zone = staticBox("Zone", {0, 1, 2}, {1, 1, 1});
  zone.getComponent<Collider>()->setTrigger(true);
  PhysicsWorld& w = world();

  auto hit = w.raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &zone) << "triggers count unless excluded";
  // The direction has length 2, yet the distance must be 4.5, the near box's front face in world
  // units, and not 2.25. The zone is nearer but left out by the last argument.
  hit = w.raycast({0, 1, 0}, {0, 0, 2}, PhysicsWorld::kUnlimited, kAllLayers, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &near);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(hit->rigidBody, nullptr);

  hit = w.raycast({0, 1, 0}, {0, 0, 1}, 100, layerBit(8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &far);
  EXPECT_EQ(hit->rigidBody, far.getComponent<RigidBody>());
  EXPECT_FALSE(w.raycast({0, 1, 0}, {0, 0, 1}, 100, layerBit(3)));
  // The near box begins at z = 4.5, just past the 4.0 allowed.
  EXPECT_FALSE(w.raycast({0, 1, 0}, {0, 0, 1}, 4.0f, layerBit(4))) << "beyond the distance";
  EXPECT_FALSE(w.raycast({0, 1, 0}, {0, 0, -1})) << "behind the origin";

  auto all = w.raycastAll({0, 1, 0}, {0, 0, 1});
  // The boxes were made in the order near, far, zone, so this order can only come from sorting by
  // distance.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(&all[0].collider->object(), &zone);
  EXPECT_EQ(&all[1].collider->object(), &near);
  EXPECT_EQ(&all[2].collider->object(), &far);
}

TEST_F(QueryTest, OverlapsReturnEachTouchingColliderOnce) {
  SceneObject& a = staticBox("A", {0, 0, 0}, {1, 1, 1});
  SceneObject& b = onLayer(staticBox("B", {1.5f, 0, 0}, {1, 1, 1}), 4);
  SceneObject& trigger = staticBox("T", {0, 1.2f, 0}, {1, 1, 1});
  trigger.getComponent<Collider>()->setTrigger(true);
  staticBox("Away", {10, 0, 0}, {1, 1, 1});
  PhysicsWorld& w = world();

  // The sphere reaches 0.5. A and B are each 0.25 away along x, and the trigger about 0.32 away
  // across its lower edge.
  auto hits = w.overlapSphere({0.75f, 0.5f, 0}, 0.5f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(&hits[0]->object(), &a) << "in the order they joined";
  EXPECT_EQ(&hits[1]->object(), &b);
  EXPECT_EQ(&hits[2]->object(), &trigger);
  EXPECT_EQ(w.overlapSphere({0.75f, 0.5f, 0}, 0.5f, kAllLayers, false).size(), 2u);
  EXPECT_EQ(w.overlapSphere({0.75f, 0.5f, 0}, 0.5f, layerBit(4)).size(), 1u);
  EXPECT_TRUE(w.overlapSphere({5, 0, 0}, 1).empty());
  // A ends at z = 0.5 and the sphere begins at 0.61.
  EXPECT_TRUE(w.overlapSphere({0, 0, 0.6f + 0.05f}, 0.04f).empty()) << "near is not touching";

  Collider* slot[1] = {nullptr};
  // The sizes are half extents, so the box covers x from 0.25 to 1.25 and touches A and B. With
  // room for one, the count is 1 and A is kept.
  EXPECT_EQ(w.overlapBoxInto({0.75f, 0, 0}, {0.5f, 0.1f, 0.1f}, {}, slot, 1), 1);
  EXPECT_EQ(&slot[0]->object(), &a);
  // A thin box turned 90 degrees about y reaches along z instead of x.
  Quat turned = Quat::angleAxis(90, Vec3::up());
  // Turned, it covers z from 0.3 to 2.7 and meets A's face at 0.5; unturned it covers only 1.4 to
  // 1.6.
  EXPECT_EQ(w.overlapBox({0, 0, 1.5f}, {1.2f, 0.1f, 0.1f}, turned).size(), 1u);
  EXPECT_EQ(w.overlapBox({0, 0, 1.5f}, {1.2f, 0.1f, 0.1f}).size(), 0u);
}

TEST_F(QueryTest, QueriesSeeNewCollidersAndMovedTransforms) {
  PhysicsWorld& w = world();
  SceneObject& box = staticBox("Box", {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(w.overlapSphere({0, 0, 0}, 0.1f).size(), 1u) << "joined without a step";
  steps(1);
  box.transform().setPosition({3, 0, 0});
  w.syncTransforms();
  EXPECT_TRUE(w.overlapSphere({0, 0, 0}, 0.1f).empty());
  EXPECT_EQ(w.overlapSphere({3, 0, 0}, 0.1f).size(), 1u);
  box.getComponent<Collider>()->setEnabled(false);
  EXPECT_TRUE(w.overlapSphere({3, 0, 0}, 0.1f).empty());
}

TEST_F(QueryTest, LayersThatDoNotCollidePassThrough) {
  rt->project().collisionMasks[8] &= ~layerBit(9);  // read when the world is made
  // Cleared in both rows, so the pair is off whichever layer is looked up first.
  rt->project().collisionMasks[9] &= ~layerBit(8);
  onLayer(floor(), 8);
  SceneObject& ghost = onLayer(ball("Ghost", {0, 1, 0}), 9);
  SceneObject& solid = onLayer(ball("Solid", {3, 1, 0}), 0);
  Probe& probe = ghost.addComponent<Probe>();
  EXPECT_FALSE(world().layersCollide(8, 9));
  advance(1.0, step());
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(probe.calls.empty());

  // Changing the matrix at run time applies to pairs already near each other.
  world().setLayersCollide(0, 8, false);
  // The solid ball is already resting on the floor, so the change must reach a settled contact and
  // let the ball drop.
  steps(30);
  EXPECT_LT(solid.transform().position().y, 0.0f);
}

TEST_F(QueryTest, BoundsFollowTheTransformAlsoWhenDisabled) {
  SceneObject& box = staticBox("Box", {1, 2, 3}, {2, 1, 1});
  box.transform().setEuler({0, 90, 0});
  box.transform().setLocalScale({1, 2, 1});
  BoxCollider& collider = *box.getComponent<BoxCollider>();
  collider.setEnabled(false);
  Bounds b = collider.bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-5f);
  // The scaled half extents are 1, 1 and 0.5; a quarter turn about y swaps x and z, giving 0.5, 1
  // and 1.
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
  SceneObject& ball = this->ball("Ball", {0, 0, 0}, 0.5f);
  ball.transform().setLocalScale({1, 3, 1});
  // A sphere stays round under uneven scale and takes the largest factor: 0.5 * 3 = 1.5, along x
  // as well.
  EXPECT_NEAR(ball.getComponent<SphereCollider>()->bounds().extents.x, 1.5f, 1e-5f);
}

}  // namespace
}  // namespace qv::testing
