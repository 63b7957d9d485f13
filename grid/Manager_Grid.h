#pragma once
// The scene's merge board: builds the cells from its settings, puts a
// position indicator on each, and answers which cells are free, which cells
// neighbour a cell and which free cell to fill next.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "grid/Grid.h"
#include "grid/GridCell.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;
class ObjectTemplate;
class SceneObject;

class Manager_Grid : public Singleton<Manager_Grid, SingletonPolicy::FirstWinsClearedOnDestroy> {
 public:
  static void describe(Schema<Manager_Grid>& s);

  int32_t _gridWidth = 0;
  int32_t _gridHeight = 0;
  int32_t _gridDepth = 0;
  float _cellSize = 1;
  Ref<SceneObject> _gridOrigin;
  std::shared_ptr<ObjectTemplate> _positionIndicatorTemplate;
  Color _availablePositionColor{0, 1, 0, 1};
  Color _unavailablePositionColor{1, 0, 0, 1};

  const Grid<GridCellPtr>& grid() const { return _grid; }
  GridCellPtr cellAt(int x, int y, int z) const { return _grid.GetValue(x, y, z); }
  GridCellPtr cellAtWorld(Vec3 world) const { return _grid.GetValueWorldZ(world); }

  void InitializeGrid();
  std::vector<Vec3> GetAvailablePositions() const;
  std::vector<Vec3> GetUnavailablePositions() const;
  std::vector<GridPosition> ValidNeighbourDirections(GridPosition cellPosition) const;
  bool IsNeighbour(const GridCell* targetCell, GridPosition gridPosition) const;
  GridCellPtr GetRandomAvailableCell() const;
  // The id of the block registered in each cell, in board order ("" for a free cell): for dumps.
  std::vector<std::string> blockIds() const;

  bool onSecondInstance() override;
  void onSingletonCreate() override { InitializeGrid(); }

 private:
  Grid<GridCellPtr> _grid;
};

}  // namespace qv
