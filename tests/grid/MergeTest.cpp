// The block spawner and the swipe input on a board built from template files.
#include "grid/Behaviour_BlockSpawner.h"
#include "grid/Behaviour_MergeSwipeInput.h"
#include "tests/grid/GridFixture.h"

namespace qv::testing {
namespace {

class Spawner : public GridFixture {
 protected:
  // The setup runs after the defaults, so a test can override them, and before wake, so the
  // spawner starts with the final values. The listener is also added before wake, so that blocks
  // made at the start are counted.
  Behaviour_BlockSpawner& spawner(const std::function<void(Behaviour_BlockSpawner&)>& setup) {
    SceneObject& o = scene().createAsleep("Spawner");
    auto& s = o.addComponent<Behaviour_BlockSpawner>();
    s._blockTemplate = templ("templates/a.json");
    s._spawnRate = 1;
    s._numberOfBlockToSpawn = 1;
    setup(s);
    s.onBlockSpawn.addListener(counter(spawned));
    scene().wake(o);
    return s;
  }
  // Counts occupied cells and not objects: two blocks registered one after the other in the same
  // cell count once here, but twice in spawned.
  int blocks() const { return int(Manager_Grid::instance->GetUnavailablePositions().size()); }
  int spawned = 0;
};

// The board has 2 * 1 * 2 = 4 cells. Two are filled at the start, the batch of five fills the
// other two and stops, and the next batch finds no cell and raises no event.
TEST_F(Spawner, RandomPlacementStopsWhenTheBoardIsFull) {
  board(2, 1, 2);
  auto& s = spawner([](auto& s) { s._startBlocksNumber = 2; });
  frames(1);
  EXPECT_EQ(spawned, 2);
  s.TryToSpawn(5);  // two cells left for a batch of five
  EXPECT_EQ(spawned, 4);
  EXPECT_EQ(blocks(), 4);
  s.TryToSpawn(3);
  EXPECT_EQ(spawned, 4);
}

// Of the four setups the one with id zzz matches no template, which leaves three spawns. Two
// templates share the id a, and the object's name tells which was taken: Block_a comes before
// Second_a in the list.
TEST_F(Spawner, ALayoutPicksTheFirstTemplateOfAnIdAndSkipsUnknownIds) {
  write("templates/a2.json", R"({"name": "Second_a", "components": [{"type": "Behaviour_MergeableBlock", "fields": {"_id": "a"}}]})");
  Manager_Grid& m = board(4, 1, 2);
  spawner([&](auto& s) {
    s._blocks = {templ("templates/b.json"), templ("templates/a.json"), templ("templates/a2.json")};
    s._setups = {{{3, 1}, "a"}, {{0, 0}, "zzz"}, {{1, 0}, "b"}, {{1, 0}, "a"}};
  });
  frames(1);
  EXPECT_EQ(spawned, 3);
  ASSERT_NE(m.cellAt(3, 0, 1)->block(), nullptr);
  EXPECT_EQ(m.cellAt(3, 0, 1)->block()->object().name(), "Block_a");
  EXPECT_EQ(m.cellAt(3, 0, 1)->block()->transform().position(), (Vec3{3, 0, 1}));
  EXPECT_TRUE(m.cellAt(0, 0, 0)->IsAvailable());
  EXPECT_EQ(m.cellAt(1, 0, 0)->block()->id(), "a");  // the later setup overwrote the registration
}

TEST_F(Spawner, EveryOnPlayStartsALoopAndWinStopsThemAll) {
  board(5, 1, 5);
  game = &make("Game").addComponent<GameManager>();
  game->PlayGame();
  auto& s = spawner([](auto& s) { s._startBlocksNumber = 0; });
  frames(2);
  // Two and a half times the spawn rate of 1, so a loop started on enabling would have shown
  // itself by now.
  advance(2.5);
  EXPECT_EQ(spawned, 0);  // enabled in Play: no loop until the next OnPlay
  game->PlayGame();
  advance(1.05);
  EXPECT_EQ(spawned, 1);
  game->PlayGame();  // a second loop beside the first
  // The first loop reaches its second spawn and the new one its first, so the count goes from 1 to
  // 3.
  advance(1.05);
  EXPECT_EQ(s.runningLoops(), 2);
  EXPECT_EQ(spawned, 3);
  game->WinGame();
  // Long enough for both loops to spawn again if either had outlived the win.
  advance(3);
  EXPECT_EQ(s.runningLoops(), 0);
  EXPECT_EQ(spawned, 3);
}

class Swipe : public GridFixture {
 protected:
  Behaviour_MergeSwipeInput& swipe(Behaviour_MergeableBlock& b) { return *b.getComponent<Behaviour_MergeSwipeInput>(); }
};

TEST_F(Swipe, OffAxisSwipesAndSwipesIntoTheEdgeMoveNothing) {
  Manager_Grid& m = board(3, 1, 3);
  Behaviour_MergeableBlock& b = place("a", 2, 1);
  frames(1);
  // Normalized, the diagonal is about (0.71, 0.71) and points along neither axis.
  swipe(b).TryToMove(Vec2{1, 1}.normalized());
  swipe(b).TryToMove({1, 0});  // last column
  frames(10);
  EXPECT_EQ(m.cellAt(2, 0, 1)->block(), &b);
  EXPECT_EQ(b.transform().position(), (Vec3{2, 0, 1}));
}

TEST_F(Swipe, ABlockSlidesToTheEdgeRegisteringEachCellAtOnce) {
  Manager_Grid& m = board(4, 1, 1);
  Behaviour_MergeableBlock& b = place("a", 0, 0);
  frames(1);
  swipe(b).TryToMove({1, 0});
  // No frame has run since the swipe, so the registration must happen inside TryToMove itself.
  EXPECT_EQ(m.cellAt(1, 0, 0)->block(), &b);  // ahead of the visible move
  EXPECT_TRUE(m.cellAt(0, 0, 0)->IsAvailable());
  // Three steps of 0.05 s each take about 0.15 s, so the slide is over well before this ends.
  advance(0.5);
  EXPECT_EQ(m.cellAt(3, 0, 0)->block(), &b);
  // One occupied cell in total shows that the cells passed on the way were given up again.
  EXPECT_EQ(m.GetUnavailablePositions().size(), 1u);
  EXPECT_NEAR(distance(b.transform().position(), {3, 0, 0}), 0, 1e-5f);
}

// The two a make a b in cell 1, which then slides three more cells to the edge at 4 without a
// second swipe. One occupied cell at the end means that neither a is still registered.
TEST_F(Swipe, TwoEqualBlocksMergeAndTheResultKeepsSliding) {
  Manager_Grid& m = board(5, 1, 1);
  Behaviour_MergeableBlock& left = place("a", 0, 0);
  Behaviour_MergeableBlock& right = place("a", 1, 0);
  frames(1);
  swipe(left).TryToMove({1, 0});  // the mover merges into its neighbour's cell
  frames(1);
  advance(0.5);
  GridCellPtr end = m.cellAt(4, 0, 0);
  ASSERT_NE(end->block(), nullptr);
  EXPECT_EQ(end->block()->id(), "b");
  EXPECT_NEAR(distance(end->block()->transform().position(), {4, 0, 0}), 0, 1e-5f);
  EXPECT_EQ(m.GetUnavailablePositions().size(), 1u);
  (void)right;
}

TEST_F(Swipe, AFailedMergeRaisesTheHookOfItsAxis) {
  board(2, 1, 2);
  Behaviour_MergeableBlock& a = place("a", 0, 0);
  place("b", 1, 0);
  place("c", 0, 1);
  frames(1);
  int failX = 0, failZ = 0;
  a.OnMergeFailX.addListener(counter(failX));
  a.OnMergeFailZ.addListener(counter(failZ));
  // The hook is raised within the call, as no frame runs before the check. The failed merge leaves
  // the block at (0, 0), so the second swipe, whose y stands for the board's z, meets c.
  swipe(a).TryToMove({1, 0});
  EXPECT_EQ(failX, 1);
  EXPECT_EQ(failZ, 0);
  swipe(a).TryToMove({0, 1});
  EXPECT_EQ(failZ, 1);
}

}  // namespace
}  // namespace qv::testing
