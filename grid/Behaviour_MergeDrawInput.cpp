/*
 * Turns a touch into an ordered list of blocks and a drawn line. While the touch lasts, a frame
 * can add a line point and a block; release checks the collected ids against the combinations. A
 * match frees the blocks' cells, starts their slides and leaves the list in place for the Merge
 * routine, which waits for the slides and puts the result on the board. ResetInput closes both
 * outcomes.
 */
#include "grid/Behaviour_MergeDrawInput.h"

#include <algorithm>

#include "grid/Behaviour_MergeableBlock.h"
#include "grid/Manager_Grid.h"
#include "grid/MergeTouch.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {

void Behaviour_MergeDrawInput::describe(Schema<Behaviour_MergeDrawInput>& s) {
  using T = Behaviour_MergeDrawInput;
  s.field("_movementTweenTime", &T::_movementTweenTime)
      .field("_lineRendererpontDistance", &T::_lineRendererpontDistance)
      .field("_lineRendererOffSet", &T::_lineRendererOffSet)
      .field("_blockLayer", &T::_blockLayer)
      .field("_lineRendererTouchLayer", &T::_lineRendererTouchLayer)
      .field("_lineRenderer", &T::_lineRenderer)
      .field("_combinations", &T::_combinations);
  s.hook("OnTouchUp", &T::OnTouchUp);
  s.op("ResetInput", &T::ResetInput);
}

void Behaviour_MergeDrawInput::UpdateInput() {
  auto touch = readMergeTouch(runtime());
  if (!touch) return;
  _touchRay = touch->ray;
  if (touch->down) HandleTouchDown();
  if (touch->up) HandleTouchUp();
  HandleTouchStay();
}

void Behaviour_MergeDrawInput::HandleTouchDown() {
  // Only the line depends on this flag; blocks are collected whether or not the touch began on
  // one.
  if (castTouch(runtime(), _touchRay, _blockLayer)) _canUpdateLine = true;
}

void Behaviour_MergeDrawInput::HandleTouchStay() {
  if (auto hit = castTouch(runtime(), _touchRay, _lineRendererTouchLayer)) UpdateLineRenderer(hit->point);
  if (auto hit = castTouch(runtime(), _touchRay, _blockLayer))
    if (Behaviour_MergeableBlock* block = blockOfHit(*hit)) {
      AddBlock(block);
      block->OnDrawSelect.raise();
    }
}

void Behaviour_MergeDrawInput::UpdateLineRenderer(Vec3 p) {
  if (!_canUpdateLine || !_lineRenderer) return;
  const Vec3 q = p + _lineRendererOffSet;
  const auto& points = _lineRenderer->points();
  // The offset is added before comparing because the stored points carry it too. At a spacing of
  // 0.1 a point 0.04 away is dropped; the first point is always taken.
  if (!points.empty() && distance(q, points.back()) < _lineRendererpontDistance) return;
  _lineRenderer->addPoint(q);
}

void Behaviour_MergeDrawInput::AddBlock(Behaviour_MergeableBlock* block) {
  if (!block) return;
  // Order matters, since the last entry is where the merge happens. Crossing A, B, C and then A
  // again keeps A, B, C, so C stays the target.
  if (std::none_of(_selectedBlocks.begin(), _selectedBlocks.end(), [&](const auto& r) { return r.get() == block; }))
    _selectedBlocks.push_back(block);
}

void Behaviour_MergeDrawInput::HandleTouchUp() {
  // Destroyed blocks must go first, because the loops below dereference each entry.
  std::erase_if(_selectedBlocks, [](const auto& r) { return !r.alive(); });
  if (_selectedBlocks.empty()) return;
  std::vector<std::string> ids;
  for (const auto& b : _selectedBlocks) ids.push_back(b->id());
  if (_combinations && _combinations->TryToMerge(ids)) {
    const Vec3 e = _selectedBlocks.back()->transform().position();
    for (const auto& b : _selectedBlocks) {
      // The cell is found from where the block stands, so this must come before its slide starts.
      // The last block's cell is freed too, and the result takes it in Merge.
      if (Manager_Grid::instance)
        if (GridCellPtr cell = Manager_Grid::instance->cellAtWorld(b->transform().position())) cell->setBlock(nullptr);
      runtime().system<Tweens>().move(b->transform(), e, _movementTweenTime);
    }
    startRoutine(Merge(e));
    OnTouchUp.raise();
  } else {
    for (const auto& b : _selectedBlocks) b->OnMergeFailX.raise();
    ResetInput();
  }
}

Routine Behaviour_MergeDrawInput::Merge(Vec3 e) {
  // By default this waits 0.2 + 0.1 = 0.3 seconds, so the slides end first. Blocks can disappear
  // meanwhile, hence the second sweep; if the last one is gone, the one before it leads the merge,
  // still at e.
  co_await seconds(_movementTweenTime + 0.1);
  std::erase_if(_selectedBlocks, [](const auto& r) { return !r.alive(); });
  if (!_selectedBlocks.empty()) {
    Behaviour_MergeableBlock* last = _selectedBlocks.back().get();
    std::vector<Behaviour_Mergeable*> others;
    for (size_t i = 0; i + 1 < _selectedBlocks.size(); ++i) others.push_back(_selectedBlocks[i].get());
    if (SceneObject* result = last->Merge(others)) {
      result->transform().setPosition(e);
      // The result takes the cell it stands in: left out, that cell would count as free and the
      // spawner would put a second block on top of it.
      if (Manager_Grid::instance)
        if (GridCellPtr cell = Manager_Grid::instance->cellAtWorld(e)) cell->setBlock(result->getComponent<Behaviour_MergeableBlock>());
    }
  }
  ResetInput();
}

void Behaviour_MergeDrawInput::ResetInput() {
  _selectedBlocks.clear();
  if (_lineRenderer) _lineRenderer->clearPoints();
  _canUpdateLine = false;
}

}  // namespace qv
