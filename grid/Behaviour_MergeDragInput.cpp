/*
 * Each frame reads the touch first and then advances the block's movement. A press stores the
 * selected block together with its cell, and the stay handler works only while both are set.
 * Entering a neighbouring cell either queues a position or tries a merge, and TryToMove drains the
 * queue one tween at a time. Release cuts the queue short and clears the selection.
 */
#include "grid/Behaviour_MergeDragInput.h"

#include "grid/Behaviour_GridPositionIndicator.h"
#include "grid/Behaviour_MergeableBlock.h"
#include "grid/Manager_Grid.h"
#include "grid/MergeTouch.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {

void Behaviour_MergeDragInput::describe(Schema<Behaviour_MergeDragInput>& s) {
  using T = Behaviour_MergeDragInput;
  s.field("_movementTweenTime", &T::_movementTweenTime)
      .field("_gridPositionLayer", &T::_gridPositionLayer)
      .field("_blockLayer", &T::_blockLayer);
  s.hook("onBlockMoved", &T::onBlockMoved);
}

void Behaviour_MergeDragInput::onFrame() {
  UpdateInput();
  TryToMove();
}

void Behaviour_MergeDragInput::UpdateInput() {
  auto touch = readMergeTouch(runtime());
  if (!touch) return;
  _touchRay = touch->ray;
  if (touch->down) HandleTouchDown();
  if (touch->up) HandleTouchUp();
  // On the release frame HandleTouchUp has already cleared the selection, so this adds no further
  // step.
  HandleTouchStay();
}

void Behaviour_MergeDragInput::HandleTouchDown() {
  auto blockHit = castTouch(runtime(), _touchRay, _blockLayer);
  if (!blockHit) return;
  auto cellHit = castTouch(runtime(), _touchRay, _gridPositionLayer);
  if (!cellHit) return;
  Behaviour_GridPositionIndicator* indicator = indicatorOfHit(*cellHit);
  if (!indicator) return;
  _selectedBlock = blockOfHit(*blockHit);
  _blockCell = indicator->myCell();
  _path.clear();
}

void Behaviour_MergeDragInput::HandleTouchStay() {
  if (_selectedBlock && _blockCell) UpdateGridRaycast();
}

void Behaviour_MergeDragInput::UpdateGridRaycast() {
  auto hit = castTouch(runtime(), _touchRay, _gridPositionLayer);
  if (!hit || !Manager_Grid::instance) return;
  Behaviour_GridPositionIndicator* indicator = indicatorOfHit(*hit);
  if (!indicator || !indicator->myCell()) return;
  GridCellPtr c = indicator->myCell();
  // The test is against the registered cell, not the place where the block is drawn, so a finger
  // that jumps over a cell or moves diagonally adds nothing.
  if (!Manager_Grid::instance->IsNeighbour(c.get(), _blockCell->gridPosition())) return;
  if (c->block() == _selectedBlock.get()) return;
  if (c->IsAvailable()) {
    _path.push_back(indicator->transform().position());
    UpdateVariables(c);
  } else {
    MergeBlocks(c);
  }
}

// The cell must differ from _blockCell: the old cell is cleared last, so passing the same one
// would leave it empty.
void Behaviour_MergeDragInput::UpdateVariables(const GridCellPtr& cell) {
  cell->setBlock(_selectedBlock.get());
  if (_blockCell) _blockCell->setBlock(nullptr);
  _blockCell = cell;
}

void Behaviour_MergeDragInput::MergeBlocks(const GridCellPtr& c) {
  Behaviour_MergeableBlock* selected = _selectedBlock.get();
  Behaviour_MergeableBlock* target = c->block();
  if (!selected || !target) return;
  const GridPosition p = c->gridPosition();
  const Vec3 where = Manager_Grid::instance->grid().GetWorldPosition(p.x, p.y, p.z);
  if (SceneObject* result = target->Merge(*selected)) {
    _path.push_back(where);
    _selectedBlock = result->getComponent<Behaviour_MergeableBlock>();
    _path.push_back(where);
    UpdateVariables(c);
  } else {
    const GridPosition from = _blockCell->gridPosition();
    // Neighbours differ on one axis: going from (1, 0, 2) to (2, 0, 2) raises only the X hook, and
    // a step in y raises neither.
    if (from.x != p.x) selected->OnMergeFailX.raise();
    if (from.z != p.z) selected->OnMergeFailZ.raise();
  }
}

void Behaviour_MergeDragInput::TryToMove() {
  // A tween whose block went away (merged) ends without completing: the step is over all the same.
  if (_moving && !_movementTween.running()) _moving = false;
  Behaviour_MergeableBlock* block = _selectedBlock.get();
  if (!block || _path.empty() || _moving) return;
  _moving = true;
  // The tween may outlive this component, so the callback holds a Ref and checks it.
  Ref<Behaviour_MergeDragInput> self(this);
  _movementTween =
      runtime().system<Tweens>().move(block->transform(), _path.front(), _movementTweenTime).onComplete([self] {
        if (auto* s = self.get()) s->_moving = false;
      });
  _path.erase(_path.begin());
  onBlockMoved.raise();
}

void Behaviour_MergeDragInput::HandleTouchUp() {
  // With an empty queue a running tween simply finishes, as its cell is already registered.
  // Otherwise only the next step is kept: with B being reached and C and D queued, D is freed, the
  // block heads for C, and C is registered on arrival.
  if (!_path.empty()) {
    if (_blockCell) _blockCell->setBlock(nullptr);
    if (Behaviour_MergeableBlock* block = _selectedBlock.get()) {
      const Vec3 stop = _path.front();
      Ref<Behaviour_MergeableBlock> held(block);
      _movementTween.stop();
      runtime().system<Tweens>().move(block->transform(), stop, _movementTweenTime).onComplete([held, stop] {
        Behaviour_MergeableBlock* b = held.get();
        if (!b || !Manager_Grid::instance) return;
        if (GridCellPtr cell = Manager_Grid::instance->cellAtWorld(stop)) cell->setBlock(b);
      });
    }
    _moving = false;
  }
  _selectedBlock.reset();
  _blockCell.reset();
  _path.clear();
}

}  // namespace qv
