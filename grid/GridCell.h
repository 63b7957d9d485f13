#pragma once
// One cell of the merge board: its coordinates and the block standing in it.
// Cells are shared (the board, the indicators and the inputs hold the same
// cell), so a cell is held by shared pointer.
#include <memory>

#include "platform/runtime/Ref.h"

namespace qv {

class Behaviour_MergeableBlock;

struct GridPosition {
  int x = 0, y = 0, z = 0;
  bool operator==(const GridPosition&) const = default;
};

class GridCell {
 public:
  GridCell(GridPosition gridPosition, Behaviour_MergeableBlock* block);

  GridPosition gridPosition() const { return _gridPosition; }
  void setGridPosition(GridPosition p) { _gridPosition = p; }
  Behaviour_MergeableBlock* block() const;
  void setBlock(Behaviour_MergeableBlock* block);
  // Free when it holds no block or its block was destroyed.
  bool IsAvailable() const { return block() == nullptr; }

 private:
  GridPosition _gridPosition;
  Ref<Behaviour_MergeableBlock> _block;
};

using GridCellPtr = std::shared_ptr<GridCell>;

}  // namespace qv
