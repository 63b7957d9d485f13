/*
 * Moves its own block in response to finger swipes. A swipe is reduced to one board direction, and
 * the next cell in it decides between Move and MergeBlocks. Move calls TryToMove again when its
 * tween completes, and a merge result goes on with the same direction, so one swipe can run
 * through several cells and merges. The block's cell must be known before any of this works;
 * Initialize finds it, or the merge that made the block hands it over.
 */
#include "grid/Behaviour_MergeSwipeInput.h"

#include "core/Extension_Behaviour.h"
#include "grid/Behaviour_MergeableBlock.h"
#include "grid/Manager_Grid.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {

void Behaviour_MergeSwipeInput::describe(Schema<Behaviour_MergeSwipeInput>& s) {
  using T = Behaviour_MergeSwipeInput;
  s.field("_movementTweenTime", &T::_movementTweenTime)
      .field("_easeType", &T::_easeType)
      .field("_mergeableBlock", &T::_mergeableBlock);
}

Behaviour_MergeableBlock* Behaviour_MergeSwipeInput::block() {
  if (!_mergeableBlock) _mergeableBlock = getComponent<Behaviour_MergeableBlock>();
  return _mergeableBlock.get();
}

void Behaviour_MergeSwipeInput::onEnable() {
  Ref<Behaviour_MergeSwipeInput> self(this);
  // The block may be disabled or destroyed before the next frame comes, so both are checked again
  // then.
  Extension_Behaviour::DoOnNextFrame(*this, [self] {
    if (auto* s = self.get(); s && s->isActiveAndEnabled()) s->subscribe();
  });
}

void Behaviour_MergeSwipeInput::subscribe() {
  // Enabling, disabling and enabling again within one frame queues two calls; the flag keeps the
  // second from adding the handler twice.
  if (subscribed_) return;
  runtime().system<InputState>().touchInput().onFingerSwipe +=
      Delegate<void(const Finger&)>(this, &Behaviour_MergeSwipeInput::UpdateInput);
  subscribed_ = true;
}

void Behaviour_MergeSwipeInput::onDisable() {
  if (!subscribed_) return;
  runtime().system<InputState>().touchInput().onFingerSwipe -=
      Delegate<void(const Finger&)>(this, &Behaviour_MergeSwipeInput::UpdateInput);
  subscribed_ = false;
}

void Behaviour_MergeSwipeInput::Initialize() {
  // A cell already handed over by a merge is kept. Off the board the lookup gives null, and
  // TryToMove then does nothing.
  if (!_myCell && Manager_Grid::instance) _myCell = Manager_Grid::instance->cellAtWorld(transform().position());
}

void Behaviour_MergeSwipeInput::UpdateInput(const Finger& finger) { TryToMove(finger.swipeScaledDelta().normalized()); }

void Behaviour_MergeSwipeInput::TryToMove(Vec2 d) {
  Manager_Grid* grid = Manager_Grid::instance.get();
  if (!grid || !_myCell || object().destroyPending()) return;
  const GridPosition p = _myCell->gridPosition();
  GridPosition t = p;
  // The swipe's y maps to the board's z. A swipe of (100, 10) normalizes to x = 0.995 and counts
  // as right; (100, 20) gives 0.981 and is ignored.
  if (d.x > 0.99f) {
    if (p.x + 1 == grid->grid().width()) return;
    t.x += 1;
  } else if (d.x < -0.99f) {
    if (p.x == 0) return;
    t.x -= 1;
  } else if (d.y > 0.99f) {
    if (p.z + 1 == grid->grid().depth()) return;
    t.z += 1;
  } else if (d.y < -0.99f) {
    if (p.z == 0) return;
    t.z -= 1;
  } else {
    return;  // more than about 8 degrees off both axes
  }
  GridCellPtr target = grid->cellAt(t.x, t.y, t.z);
  if (!target) return;
  if (target->IsAvailable()) Move(target, d);
  else MergeBlocks(target, d);
}

void Behaviour_MergeSwipeInput::Move(const GridCellPtr& c, Vec2 d) {
  const GridPosition p = c->gridPosition();
  Ref<Behaviour_MergeSwipeInput> self(this);
  _movementTween = runtime().system<Tweens>()
                       .move(transform(), Manager_Grid::instance->grid().GetWorldPosition(p.x, p.y, p.z), _movementTweenTime)
                       .ease(_easeType)
                       .onComplete([self, d] {
                         if (auto* s = self.get()) s->TryToMove(d);
                       });
  // The cell is taken as the slide starts, so other blocks find it occupied during the tween, and
  // the completion callback continues from the new cell.
  UpdateVariables(c);
}

void Behaviour_MergeSwipeInput::UpdateVariables(const GridCellPtr& c) {
  c->setBlock(block());
  // The comparison keeps a block that is registered again in its own cell from being cleared out
  // of it.
  if (_myCell && _myCell != c) _myCell->setBlock(nullptr);
  _myCell = c;
}

void Behaviour_MergeSwipeInput::MergeBlocks(const GridCellPtr& c, Vec2 d) {
  Behaviour_MergeableBlock* mine = block();
  Behaviour_MergeableBlock* other = c->block();
  // A block that another input already registered in the next cell would merge with itself.
  if (!mine || !other || mine == other) return;
  if (SceneObject* result = other->Merge(*mine)) {
    if (_myCell) _myCell->setBlock(nullptr);
    const GridPosition p = c->gridPosition();
    auto* resultBlock = result->getComponent<Behaviour_MergeableBlock>();
    c->setBlock(resultBlock);
    result->transform().setPosition(Manager_Grid::instance->grid().GetWorldPosition(p.x, p.y, p.z));
    if (auto* swipe = result->getComponent<Behaviour_MergeSwipeInput>()) {
      // The cell has to be set before TryToMove, which returns at once without one.
      swipe->setMyCell(c);
      swipe->TryToMove(d);
    }
  } else {
    const GridPosition from = _myCell->gridPosition(), to = c->gridPosition();
    if (from.x != to.x) mine->OnMergeFailX.raise();
    if (from.z != to.z) mine->OnMergeFailZ.raise();
  }
}

}  // namespace qv
