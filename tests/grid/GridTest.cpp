// The generic grid and the merge board.
#include "grid/Behaviour_GridPositionIndicator.h"
#include "grid/Behaviour_GridVisualizer.h"
#include "platform/physics/BoxCollider.h"
#include "tests/grid/GridFixture.h"

namespace qv::testing {
namespace {

// With cell size 1, x = -0.5 lies in cell -1. Truncation would give 0 and let a point left of the
// grid pass for the first column.
TEST(GridOfValues, IndicesRoundTowardNegativeInfinityAndOutOfRangeIsIgnored) {
  Grid<int> g(3, 1, 2, 1, {0, 0, 0});
  int x, y, z;
  g.GetXYZ({-0.5f, 0, 0.5f}, x, y, z);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(z, 0);
  g.SetValueWorld({-0.5f, 0, 0.5f}, 7);
  EXPECT_EQ(g.GetValueWorldZ({-0.5f, 0, 0.5f}), 0);
  g.SetValue(2, 0, 1, 5);
  g.SetValue(3, 0, 1, 9);  // width 3: x = 3 is off the grid
  EXPECT_EQ(g.GetValue(2, 0, 1), 5);
  EXPECT_EQ(g.GetValue(3, 0, 1), 0);
  // Looks through the whole array, so that a write at x = 3 can't have landed in some other cell
  // unnoticed.
  for (int v : g.gridArray()) EXPECT_TRUE(v == 0 || v == 5);
  // A cell's own world position maps back to it, also with a cell size that floats cannot hold exactly.
  Grid<int> odd(10, 1, 10, 1.1f, {0.3f, 0, -2.7f});
  // i runs up while 9 - i runs down, so both axes meet their indices 0 to 9. A position that came
  // out slightly low would round down to the index before.
  for (int i = 0; i < 10; ++i) {
    odd.GetXYZ(odd.GetWorldPosition(i, 0, 9 - i), x, y, z);
    EXPECT_EQ(x, i);
    EXPECT_EQ(z, 9 - i);
  }
}

using Board = GridFixture;

TEST_F(Board, NeighbourStepsComeInTheirOrderAndOnlyOneStepAlongOneAxisCounts) {
  Manager_Grid& m = board(3, 1, 3);
  using P = GridPosition;
  // The vectors are compared in order, so the order is part of the contract: x before z, and the
  // negative step before the positive. A height of 1 leaves no step along y.
  const auto centre = m.ValidNeighbourDirections({1, 0, 1});
  EXPECT_EQ(centre, (std::vector<P>{{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}}));
  EXPECT_EQ(m.ValidNeighbourDirections({0, 0, 0}), (std::vector<P>{{1, 0, 0}, {0, 0, 1}}));
  EXPECT_TRUE(m.IsNeighbour(m.cellAt(1, 0, 0).get(), {1, 0, 1}));
  EXPECT_FALSE(m.IsNeighbour(m.cellAt(0, 0, 0).get(), {1, 0, 1}));  // diagonal
  EXPECT_FALSE(m.IsNeighbour(m.cellAt(1, 0, 1).get(), {1, 0, 1}));  // itself
  EXPECT_FALSE(m.IsNeighbour(m.cellAt(2, 0, 1).get(), {0, 0, 1}));  // two steps
}

TEST_F(Board, AOneCellBoardHasNoNeighbours) {
  Manager_Grid& m = board(1, 1, 1);
  EXPECT_TRUE(m.ValidNeighbourDirections({0, 0, 0}).empty());
  EXPECT_FALSE(m.IsNeighbour(m.cellAt(0, 0, 0).get(), {0, 0, 0}));
}

// The board's origin is x = 10, so its free cell (1, 0, 1) is expected at world position (11, 0,
// 1).
TEST_F(Board, FreeCellsAreThoseWithoutALiveBlockAndAFullBoardHasNoRandomCell) {
  Manager_Grid& m = board(2, 1, 2, {10, 0, 0});
  Behaviour_MergeableBlock& a = place("a", 0, 0);
  place("a", 0, 1);
  place("b", 1, 0);
  EXPECT_EQ(m.GetAvailablePositions(), (std::vector<Vec3>{{11, 0, 1}}));
  EXPECT_EQ(m.GetUnavailablePositions().size(), 3u);
  // With one free cell each draw must return it; twenty draws make a lucky hit on a wrong choice
  // unlikely.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(m.GetRandomAvailableCell(), m.cellAt(1, 0, 1));
  place("c", 1, 1);
  EXPECT_EQ(m.GetRandomAvailableCell(), nullptr);
  // The cell is not told that its block is gone. It must notice by itself, once the frame has let
  // the destruction take effect.
  a.object().destroy();  // no bookkeeping: the cell is free again
  frames(1);
  EXPECT_EQ(m.GetRandomAvailableCell(), m.cellAt(0, 0, 0));
}

TEST_F(Board, ASecondManagerRemovesItselfAndBuildsNothing) {
  write("templates/marker.json", R"({"name": "Marker", "components": [{"type": "Behaviour_GridPositionIndicator"}]})");
  SceneObject& first = scene().createAsleep("First");
  auto& m = first.addComponent<Manager_Grid>();
  m._gridWidth = 2;
  m._gridHeight = 1;
  m._gridDepth = 2;
  m._positionIndicatorTemplate = templ("templates/marker.json");
  scene().wake(first);
  // One indicator per cell, 2 * 1 * 2 = 4, as children of the manager's object. The last, child 3,
  // belongs to the far corner (1, 0, 1).
  EXPECT_EQ(first.transform().childCount(), 4);
  auto* indicator = first.transform().child(3).object().getComponent<Behaviour_GridPositionIndicator>();
  EXPECT_EQ(indicator->myCell(), m.cellAt(1, 0, 1));
  EXPECT_EQ(first.transform().child(3).position(), (Vec3{1, 0, 1}));

  SceneObject& second = scene().createAsleep("Second");
  auto& other = second.addComponent<Manager_Grid>();
  // A size different from the first board's: had this manager built its cells, nine indicators
  // would hang under it.
  other._gridWidth = 3;
  other._gridHeight = 1;
  other._gridDepth = 3;
  other._positionIndicatorTemplate = templ("templates/marker.json");
  scene().wake(second);
  frames(1);
  EXPECT_EQ(Manager_Grid::instance.get(), &m);
  EXPECT_EQ(second.transform().childCount(), 0);
  // The component is gone, while the object that carried it remains and can still be asked.
  EXPECT_EQ(second.getComponent<Manager_Grid>(), nullptr);
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

using Visualizer = GridFixture;

TEST_F(Visualizer, PointsOverGroundAreCoveredAndAZeroDirectionCastsNoRay) {
  SceneObject& ground = make("Ground");
  ground.setLayer(9);
  // The ray ends at the point: what covers a point lies between it and the ray's start, above it here.
  ground.transform().setPosition({0.5f, 1, 0});
  // Centred at x = 0.5 with width 1.2, the box spans x from -0.1 to 1.1. In z it spans -2 to 2, so
  // both rows are covered, and in y 0.75 to 1.25, above the points at height 0.
  ground.addComponent<BoxCollider>().setSize({1.2f, 0.5f, 4});  // over x = 0 and x = 1, not x = 2
  SceneObject& o = scene().createAsleep("Visualizer");
  auto& v = o.addComponent<Behaviour_GridVisualizer>();
  v._gridWidth = 3;
  v._gridHeight = 1;
  v._gridDepth = 2;
  v._groundLayer = 1 << 9;
  scene().wake(o);
  frames(1);
  EXPECT_EQ(v.GetAvailablePositions().size(), 6u);  // direction (0, 0, 0): nothing hits
  // Set on the living component with no frame run after it: the next query must use the new
  // direction. The four covered and two free points add up to the six of the grid.
  v._rayDirection = {0, -1, 0};
  EXPECT_EQ(v.GetUnavailablePositions(), (std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}}));
  EXPECT_EQ(v.GetAvailablePositions(), (std::vector<Vec3>{{2, 0, 0}, {2, 0, 1}}));
}

}  // namespace
}  // namespace qv::testing
