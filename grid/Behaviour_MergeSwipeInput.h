#pragma once
// Swipe input, one on every block: a swipe slides the block one cell at a
// time in the swipe's direction until it meets the board's edge or another
// block, with which it tries to merge.
#include "grid/GridCell.h"
#include "platform/events/Delegate.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/tween/EasingCurve.h"
#include "platform/tween/TweenHandle.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_MergeableBlock;
struct Finger;

class Behaviour_MergeSwipeInput : public Component {
 public:
  static void describe(Schema<Behaviour_MergeSwipeInput>& s);

  float _movementTweenTime = 0.1f;
  EasingCurve _easeType = EasingCurve::Linear;
  Ref<Behaviour_MergeableBlock> _mergeableBlock;

  const GridCellPtr& myCell() const { return _myCell; }
  void setMyCell(GridCellPtr cell) { _myCell = std::move(cell); }

  void Initialize();
  void UpdateInput(const Finger& finger);
  void TryToMove(Vec2 direction);
  void Move(const GridCellPtr& cell, Vec2 direction);
  void MergeBlocks(const GridCellPtr& gridCell, Vec2 direction);
  void UpdateVariables(const GridCellPtr& cell);

  void onEnable() override;
  void onDisable() override;
  void onFirstFrame() override { Initialize(); }

 private:
  void subscribe();
  Behaviour_MergeableBlock* block();

  GridCellPtr _myCell;
  TweenHandle _movementTween;
  bool subscribed_ = false;
};

}  // namespace qv
