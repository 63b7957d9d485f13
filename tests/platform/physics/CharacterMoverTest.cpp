/*
 * Moves a character by a fixed displacement per frame over a floor and against boxes, then checks
 * where it ends up and what it reports touching. There is no gravity of its own in these walks:
 * each passes a downward part where contact with the floor is wanted. SetUp starts the walker half
 * a unit above the floor, so most tests first walk a few frames straight down to land it.
 */
#include "platform/physics/CharacterMover.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace qv::testing {
namespace {

class CharacterMoverTest : public PhysicsTest {
 public:
  void SetUp() override {
    floor();
    staticBox("Wall", {3, 2, 0}, {1, 4, 40});  // its face at x = 2.5
    SceneObject& o = make("Walker");
    o.transform().setPosition({0, 1.5f, 0});
    mover = &o.addComponent<CharacterMover>();  // radius 0.5, height 2: feet at y - 1
  }
  // One frame: a component would move the mover like this in onFrame.
  void walk(Vec3 perFrame, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The frame lasts one step, and velocity is the distance covered over that time, hence the
      // 0.1 / step() expected along the wall.
      this->frames(1, step());
      mover->move(perFrame);
    }
  }
  Vec3 at() const { return mover->transform().position(); }
  CharacterMover* mover = nullptr;
};

TEST_F(CharacterMoverTest, StandsOnTheFloor) {
  // Ten moves of 0.2 would carry it from 1.5 down to -0.5; the floor stops it near 1, with a small
  // gap from the skin.
  walk({0, -0.2f, 0}, 10);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_GE(at().y, 1.0f);
  EXPECT_LT(at().y, 1.0f + 2 * mover->skinWidth());
  EXPECT_NEAR(mover->velocity().y, 0.0f, 1e-3f) << "standing still against the floor";
  EXPECT_TRUE(hasFlag(mover->collisionFlags(), MoveFlags::Below));
}

TEST_F(CharacterMoverTest, SlidesAlongAWall) {
  walk({0, -0.2f, 0}, 5);
  // Unhindered it would cover 6 units on both axes. The wall's face at 2.5 less the radius of 0.5
  // holds x just under 2, while z goes on.
  walk({0.1f, -0.05f, 0.1f}, 60);
  EXPECT_LT(at().x, 2.0f);
  EXPECT_GT(at().x, 1.9f) << "it reached the wall";
  EXPECT_GT(at().z, 5.5f) << "and kept going along it";
  EXPECT_TRUE(hasFlag(mover->collisionFlags(), MoveFlags::Sides));
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_NEAR(mover->velocity().z, 0.1f / step(), 0.01f);
  EXPECT_NEAR(mover->velocity().x, 0.0f, 0.01f);
}

TEST_F(CharacterMoverTest, ClimbsLowStepsAndIsStoppedByHighOnes) {
  staticBox("Step", {-3, 0.1f, 0}, {2, 0.2f, 4});       // top at 0.2, edge at x = -2
  staticBox("Ledge", {0, 0.4f, -3}, {4, 0.8f, 2});      // top at 0.8, edge at z = -2
  walk({0, -0.2f, 0}, 5);
  // Sixty moves of 0.05 take it 3 units, well onto the step, where the centre stands at 0.2 + 1.
  walk({-0.05f, -0.05f, 0}, 60);
  EXPECT_LT(at().x, -2.5f);
  EXPECT_NEAR(at().y, 1.2f, 0.05f) << "standing on the step";
  mover->transform().setPosition({0, 1.02f, 0});
  walk({0, -0.05f, -0.05f}, 60);
  // The ledge's edge at -2 plus the radius stops it near -1.5; without the ledge it would reach
  // -3.
  EXPECT_GT(at().z, -1.6f) << "the ledge is higher than the step offset";
  EXPECT_NEAR(at().y, 1.0f, 0.05f);
}

TEST_F(CharacterMoverTest, TriggersAndRaysSeeIt) {
  SceneObject& zone = staticBox("Zone", {0, 1, 4}, {2, 2, 1});
  zone.getComponent<Collider>()->setTrigger(true);
  Probe& probe = zone.addComponent<Probe>();
  walk({0, -0.2f, 0}, 5);
  // Six units along z lead right through the zone, from 3.5 to 4.5, so it is entered and left once
  // and blocks nothing.
  walk({0, 0, 0.1f}, 60);
  EXPECT_EQ(probe.count("overlapBegin"), 1);
  EXPECT_EQ(probe.count("overlapEnd"), 1);
  auto hit = world().raycast(at() + Vec3{0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  // The mover is itself the collider that the ray from above hits first.
  EXPECT_EQ(hit->collider, mover);
}

}  // namespace
}  // namespace qv::testing
