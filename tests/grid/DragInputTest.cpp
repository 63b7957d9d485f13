// The drag input with real fingers, a top-down camera and physics rays: moves
// only to neighbours, failed merges raise the hook of their axis.
#include "grid/Behaviour_GridPositionIndicator.h"
#include "grid/Behaviour_MergeDragInput.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "tests/grid/GridFixture.h"

namespace qv::testing {
namespace {

// The cell layer must equal the "layer": 8 written in the cell template below, since that text
// can't refer to the constant. The input gets both numbers as masks, 1 << 8 and 1 << 9, so an
// object on another layer is not among those it is told to look for.
constexpr int kCellLayer = 8, kBlockLayer = 9;

class DragInput : public GridFixture {
 protected:
  DragInput() {
    // The box is 0.1 high and centred at y = -0.05, so its top face lies at y = 0, the height
    // screenOf projects. Its side of 0.96 leaves a gap of 0.04 between neighbouring cells of size
    // 1, so their colliders don't touch.
    write("templates/cell.json", R"({"name": "Cell", "layer": 8, "components": [{"type": "Behaviour_GridPositionIndicator"},
      {"type": "BoxCollider", "fields": {"size": [0.96, 0.1, 0.96], "center": [0, -0.05, 0]}}]})");
    SceneObject& cam = make("Camera");
    // Above (1, 1), the middle cell of the 3 by 3 board, and turned to look straight down.
    cam.transform().setPosition({1, 10, 1});
    cam.transform().setEuler({90, 0, 0});
    auto& c = cam.addComponent<Camera>();
    c.setOrthographic(true);
    c.setOrthographicSize(4);
    camera = &c;
    game = &make("Game").addComponent<GameManager>();
    game->PlayGame();
    // Created asleep so that the grid's sizes and template are set before wake, when the manager
    // builds its cells and indicators.
    SceneObject& b = scene().createAsleep("Board");
    auto& m = b.addComponent<Manager_Grid>();
    m._gridWidth = m._gridDepth = 3;
    m._gridHeight = 1;
    m._positionIndicatorTemplate = templ("templates/cell.json");
    scene().wake(b);
    SceneObject& in = scene().createAsleep("Input");
    input = &in.addComponent<Behaviour_MergeDragInput>();
    input->_movementTweenTime = 0.05f;
    input->_gridPositionLayer = 1 << kCellLayer;
    input->_blockLayer = 1 << kBlockLayer;
    scene().wake(in);
  }
  // Needs the board, because place registers the block in a cell. The collider reaches from y = 0
  // to 0.8 (centre 0.4, half height 0.4), so it stands on the cell's top face.
  Behaviour_MergeableBlock& block(const std::string& id, int x, int z) {
    Behaviour_MergeableBlock& b = place(id, x, z);
    b.object().setLayer(kBlockLayer);
    b.object().addComponent<BoxCollider>().setSize({0.8f, 0.8f, 0.8f});
    b.getComponent<BoxCollider>()->setCenter({0, 0.4f, 0});
    return b;
  }
  Vec2 screenOf(int x, int z) {
    const Vec3 s = camera->worldToScreen({float(x), 0, float(z)});
    return {s.x, s.y};
  }
  // The frames after the event let the input act on it, so a test can check the board right after
  // the call. Releasing runs ten, to give the 0.05 s move time to end.
  void down(int x, int z) { rt->system<InputState>().fingerDown(0, screenOf(x, z)); frames(2); }
  void moveTo(int x, int z) { rt->system<InputState>().fingerMove(0, screenOf(x, z)); frames(2); }
  void up() { rt->system<InputState>().fingerUp(0); frames(10); }
  GridCellPtr cell(int x, int z) { return Manager_Grid::instance->cellAt(x, 0, z); }

  Camera* camera = nullptr;
  Behaviour_MergeDragInput* input = nullptr;
};

TEST_F(DragInput, ABlockFollowsTheFingerOnlyToNeighbouringCells) {
  Behaviour_MergeableBlock& b = block("a", 0, 0);
  frames(1);
  down(0, 0);
  EXPECT_EQ(input->selectedBlock(), &b);
  moveTo(1, 1);  // diagonal: nothing
  EXPECT_EQ(cell(0, 0)->block(), &b);
  moveTo(2, 0);  // two steps away: nothing
  EXPECT_EQ(cell(0, 0)->block(), &b);
  moveTo(0, 0);  // its own cell: nothing
  moveTo(0, 1);  // next to it: registered there at once
  // Checked while the finger is still down: the registration doesn't wait for the release.
  EXPECT_EQ(cell(0, 1)->block(), &b);
  EXPECT_TRUE(cell(0, 0)->IsAvailable());
  up();
  EXPECT_EQ(input->selectedBlock(), nullptr);
  EXPECT_NEAR(distance(b.transform().position(), {0, 0, 1}), 0, 1e-4f);
}

TEST_F(DragInput, AFailedMergeRaisesTheHookOfTheAxisItWasTriedAlong) {
  // The recipes of a know the pair a, a alone, so both neighbours refuse it: b lies one step along
  // x, c one step along z.
  Behaviour_MergeableBlock& a = block("a", 1, 1);
  block("b", 2, 1);
  block("c", 1, 2);
  frames(1);
  int failX = 0, failZ = 0;
  a.OnMergeFailX.addListener(counter(failX));
  a.OnMergeFailZ.addListener(counter(failZ));
  down(1, 1);
  moveTo(2, 1);
  // A lower bound, because the finger rests on the cell for two frames and the hook may be raised
  // more than once.
  EXPECT_GE(failX, 1);
  EXPECT_EQ(failZ, 0);
  // The finger goes from (2, 1) to (1, 2), but the block is still at (1, 1), so the step tried is
  // along z.
  moveTo(1, 2);
  EXPECT_GE(failZ, 1);
  up();
  EXPECT_EQ(cell(1, 1)->block(), &a);
}

TEST_F(DragInput, DraggingOntoAnEqualBlockMergesIntoItsCell) {
  block("a", 0, 0);
  block("a", 1, 0);
  frames(1);
  down(0, 0);
  moveTo(1, 0);
  up();
  ASSERT_NE(cell(1, 0)->block(), nullptr);
  EXPECT_EQ(cell(1, 0)->block()->id(), "b");
  EXPECT_TRUE(cell(0, 0)->IsAvailable());
}

}  // namespace
}  // namespace qv::testing
