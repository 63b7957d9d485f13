#pragma once
// Marks one cell of the merge board with a collider, so a touch ray finds the cell under the finger.
#include "grid/GridCell.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_GridPositionIndicator : public Component {
 public:
  static void describe(Schema<Behaviour_GridPositionIndicator>& s);

  const GridCellPtr& myCell() const { return _myCell; }
  void SetCell(GridCellPtr cell) { _myCell = std::move(cell); }

 private:
  GridCellPtr _myCell;
};

}  // namespace qv
