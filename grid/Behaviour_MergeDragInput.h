#pragma once
// Drag input of the merge board: a finger on a block drags it from cell to
// neighbouring cell; dragging it onto an occupied neighbour tries a merge.
// The cell registration moves at once, the visible block follows the path.
#include <cstdint>
#include <vector>

#include "grid/GridCell.h"
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ray.h"
#include "platform/tween/TweenHandle.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_MergeableBlock;

class Behaviour_MergeDragInput : public Component {
 public:
  static void describe(Schema<Behaviour_MergeDragInput>& s);

  float _movementTweenTime = 0.1f;
  int32_t _gridPositionLayer = 0;
  int32_t _blockLayer = 0;
  EventHook<> onBlockMoved;

  float movementTweenTime() const { return _movementTweenTime; }
  Behaviour_MergeableBlock* selectedBlock() const { return _selectedBlock.get(); }
  void setSelectedBlock(Behaviour_MergeableBlock* b) { _selectedBlock = b; }
  const GridCellPtr& blockCell() const { return _blockCell; }
  const std::vector<Vec3>& path() const { return _path; }

  void UpdateInput();
  void HandleTouchDown();
  void HandleTouchStay();
  void HandleTouchUp();
  void UpdateGridRaycast();
  void MergeBlocks(const GridCellPtr& gridCell);
  void UpdateVariables(const GridCellPtr& cell);
  void TryToMove();

  void onFrame() override;

 private:
  Ref<Behaviour_MergeableBlock> _selectedBlock;
  GridCellPtr _blockCell;
  TweenHandle _movementTween;
  Ray _touchRay{};
  bool _moving = false;
  std::vector<Vec3> _path;
};

}  // namespace qv
