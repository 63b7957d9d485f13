#include "grid/GridCell.h"

#include "grid/Behaviour_MergeableBlock.h"

namespace qv {

GridCell::GridCell(GridPosition gridPosition, Behaviour_MergeableBlock* block) : _gridPosition(gridPosition), _block(block) {}

// A block whose destruction is under way already counts as gone.
Behaviour_MergeableBlock* GridCell::block() const {
  Behaviour_MergeableBlock* b = _block.get();
  return b && !b->object().destroyPending() ? b : nullptr;
}

void GridCell::setBlock(Behaviour_MergeableBlock* block) { _block = block; }

}  // namespace qv
