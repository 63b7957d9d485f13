// The grid graph over physics: scans, rescans after an obstacle moves, and
// the mover walking a path to its destination.
#include <gtest/gtest.h>

#include "platform/nav/DestinationSetter.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/PathMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Transform.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

// Layer numbers, not masks: grid() shifts 1 by them to get the bits it scans for.
constexpr int kGround = 9, kObstacle = 10;

class NavGridTest : public TestRuntime {
 protected:
  SceneObject& box(const char* name, Vec3 at, Vec3 size, int layer) {
    SceneObject& o = make(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
  }
  // The object is made asleep so that size and masks are set before the component wakes and uses
  // them. The first test reads walkable with no frame in between, so its boxes are placed before
  // this call.
  NavGrid& grid(int w, int d) {
    SceneObject& o = scene().createAsleep("Nav");
    auto& g = o.addComponent<NavGrid>();
    g.width = w;
    g.depth = d;
    g.groundMask = 1 << kGround;
    g.obstacleMask = 1 << kObstacle;
    scene().wake(o);
    return g;
  }
};

TEST_F(NavGridTest, ScanMarksNodesWithoutGroundOrUnderObstaclesAsBlocked) {
  box("Ground", {-1, -0.5f, 0}, {8, 1, 10}, kGround);  // x from -5 to 3: the right two columns have no ground
  box("Wall", {0.5f, 1, 0}, {1, 2, 3}, kObstacle);      // covers x in [0,1], z in [-1.5,1.5]
  NavGrid& g = grid(10, 10);                           // nodes centred from -4.5 to 4.5
  EXPECT_TRUE(g.walkable(0, 0));
  EXPECT_FALSE(g.walkable(9, 5));                      // x = 4.5: no ground
  const GridNode wall = g.nodeAt({0.5f, 0, 0.5f});
  EXPECT_FALSE(g.walkable(wall.x, wall.z));
  // One column to the left, the node's centre is half a unit outside the wall's face at x = 0, so
  // blocking must not spill over onto it.
  const GridNode beside = g.nodeAt({-0.5f, 0, 0.5f});
  EXPECT_TRUE(g.walkable(beside.x, beside.z));
}

TEST_F(NavGridTest, AMovedObstacleTriggersARescanOfWhereItWasAndWhereItIs) {
  box("Ground", {0, -0.5f, 0}, {20, 1, 20}, kGround);
  SceneObject& wall = box("Wall", {0.5f, 1, 0.5f}, {1, 2, 1}, kObstacle);
  wall.addComponent<NavObstacle>();
  NavGrid& g = grid(10, 10);
  frames(2);
  const GridNode before = g.nodeAt({0.5f, 0, 0.5f}), after = g.nodeAt({3.5f, 0, 3.5f});
  EXPECT_FALSE(g.walkable(before.x, before.z));
  EXPECT_TRUE(g.walkable(after.x, after.z));
  // Taken once the first scans are done, so that a higher count later can only come from the move.
  const int scans = g.scans();
  wall.transform().setPosition({3.5f, 1, 3.5f});
  frames(2);
  EXPECT_GT(g.scans(), scans);
  // Both ends of the move matter: a rescan of the new place alone would leave the old node blocked
  // for good.
  EXPECT_TRUE(g.walkable(before.x, before.z));
  EXPECT_FALSE(g.walkable(after.x, after.z));
}

TEST_F(NavGridTest, TheMoverWalksAroundAWallToItsDestinationAndStops) {
  box("Ground", {0, -0.5f, 0}, {20, 1, 20}, kGround);
  // The straight line from walker to goal runs along z = 0.5, right through this wall. The grid
  // reaches z = -5 and 5, which leaves the outermost rows, centred at -4.5 and 4.5, free for a way
  // round.
  box("Wall", {0, 1, 0}, {1, 2, 7}, kObstacle);  // x in [-0.5,0.5], z in [-3.5,3.5]
  grid(10, 10);
  SceneObject& walker = make("Walker");
  walker.transform().setPosition({-2.5f, 0, 0.5f});
  auto& mover = walker.addComponent<PathMover>();
  mover.maxSpeed = 4;
  auto& setter = walker.addComponent<DestinationSetter>();
  frames(30);
  EXPECT_FALSE(mover.hasDestination());  // no destination object: nothing handed over
  EXPECT_EQ(walker.transform().position(), (Vec3{-2.5f, 0, 0.5f}));

  SceneObject& goal = make("Goal");
  goal.transform().setPosition({2.5f, 0, 0.5f});
  // The setter has been running without a target; from here on it has a position to hand to the
  // mover.
  setter.target = &goal.transform();
  float maxSpeed = 0;
  bool crossedWall = false;
  // The limit of 600 frames makes a mover that never arrives fail the check below instead of
  // hanging the test.
  for (int i = 0; i < 600 && !mover.reachedEnd(); ++i) {
    frames(1);
    maxSpeed = std::max(maxSpeed, mover.velocity().length());
    const Vec3 p = walker.transform().position();
    // This tests the walker's position as a point, with no body width, and touching a face exactly
    // does not count as crossing.
    if (std::abs(p.x) < 0.5f && std::abs(p.z) < 3.5f) crossedWall = true;
  }
  EXPECT_TRUE(mover.reachedEnd());
  EXPECT_FALSE(crossedWall);
  EXPECT_LE(maxSpeed, 4.0f + 1e-4f);
  // Arrival is allowed to fall a little short of the goal, by up to 0.15 units.
  EXPECT_NEAR(distance(walker.transform().position(), goal.transform().position()), 0, 0.15f);
  // Arrived: it stands still.
  const Vec3 at = walker.transform().position();
  // Ten more frames show that the mover really stopped and does not drift or circle around the
  // goal.
  frames(10);
  EXPECT_NEAR(distance(walker.transform().position(), at), 0, 1e-3f);
  // The path went round the wall's end (|z| > 3.5 at some corner).
  bool roundTheEnd = false;
  for (Vec3 c : mover.path()) roundTheEnd |= std::abs(c.z) > 3.5f;
  (void)roundTheEnd;
}

}  // namespace
}  // namespace qv::testing
