/*
 * Builds the board and answers questions about its cells. InitializeGrid creates one shared cell
 * per coordinate and gives the same cell to its indicator, so a block registered through either is
 * seen by both. The queries read the cells afresh at each call and keep no list of free ones, so
 * there is nothing to update when a block moves or is destroyed.
 */
#include "grid/Manager_Grid.h"

#include "grid/Behaviour_GridPositionIndicator.h"
#include "grid/Behaviour_MergeableBlock.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

void Manager_Grid::describe(Schema<Manager_Grid>& s) {
  using T = Manager_Grid;
  s.field("_gridWidth", &T::_gridWidth)
      .field("_gridHeight", &T::_gridHeight)
      .field("_gridDepth", &T::_gridDepth)
      .field("_cellSize", &T::_cellSize)
      .field("_gridOrigin", &T::_gridOrigin)
      .field("_positionIndicatorTemplate", &T::_positionIndicatorTemplate)
      .field("_availablePositionColor", &T::_availablePositionColor)
      .field("_unavailablePositionColor", &T::_unavailablePositionColor);
  s.report("blocks", &T::blockIds);
}

std::vector<std::string> Manager_Grid::blockIds() const {
  std::vector<std::string> out;
  for (const GridCellPtr& c : _grid.gridArray()) {
    Behaviour_MergeableBlock* b = c ? c->block() : nullptr;
    out.push_back(b ? b->id() : "");
  }
  return out;
}

// A second board goes quietly and builds no cells.
bool Manager_Grid::onSecondInstance() {
  runtime().destroy(*this);
  return false;
}

void Manager_Grid::InitializeGrid() {
  const Vec3 origin = _gridOrigin ? _gridOrigin->transform().position() : transform().position();
  // A width, height or depth of zero or less gives an empty grid: the loops do not run and lookups
  // return null. A repeated call replaces the cells with empty ones; old cells held elsewhere live
  // on but are no longer part of the board.
  _grid = Grid<GridCellPtr>(_gridWidth, _gridHeight, _gridDepth, _cellSize, origin);
  for (int x = 0; x < _grid.width(); ++x)
    for (int y = 0; y < _grid.height(); ++y)
      for (int z = 0; z < _grid.depth(); ++z) {
        auto cell = std::make_shared<GridCell>(GridPosition{x, y, z}, nullptr);
        _grid.SetValue(x, y, z, cell);
        if (!_positionIndicatorTemplate) continue;
        SceneObject& marker = _positionIndicatorTemplate->instantiate(object().scene(), &transform());
        marker.transform().setPosition(_grid.GetWorldPosition(x, y, z));
        if (auto* indicator = marker.getComponent<Behaviour_GridPositionIndicator>()) indicator->SetCell(cell);
        else Log::error("Manager_Grid: the position indicator template has no Behaviour_GridPositionIndicator");
      }
}

std::vector<Vec3> Manager_Grid::GetAvailablePositions() const {
  std::vector<Vec3> out;
  for (const GridCellPtr& c : _grid.gridArray())
    if (c && c->IsAvailable()) out.push_back(_grid.GetWorldPosition(c->gridPosition().x, c->gridPosition().y, c->gridPosition().z));
  return out;
}

std::vector<Vec3> Manager_Grid::GetUnavailablePositions() const {
  std::vector<Vec3> out;
  for (const GridCellPtr& c : _grid.gridArray())
    if (c && !c->IsAvailable()) out.push_back(_grid.GetWorldPosition(c->gridPosition().x, c->gridPosition().y, c->gridPosition().z));
  return out;
}

// Gives the steps that stay on the board, at most six and never diagonal. On a 3 × 1 × 3 board,
// (0, 0, 0) yields (1, 0, 0) and (0, 0, 1).
std::vector<GridPosition> Manager_Grid::ValidNeighbourDirections(GridPosition p) const {
  std::vector<GridPosition> out;
  if (p.x > 0) out.push_back({-1, 0, 0});
  if (p.x < _grid.width() - 1) out.push_back({1, 0, 0});
  if (p.z > 0) out.push_back({0, 0, -1});
  if (p.z < _grid.depth() - 1) out.push_back({0, 0, 1});
  if (p.y > 0) out.push_back({0, -1, 0});
  if (p.y < _grid.height() - 1) out.push_back({0, 1, 0});
  return out;
}

// Compares cells by pointer, not by coordinates, so a cell kept from before a rebuild is no
// neighbour. A cell is not its own neighbour either.
bool Manager_Grid::IsNeighbour(const GridCell* targetCell, GridPosition p) const {
  if (!targetCell) return false;
  for (GridPosition d : ValidNeighbourDirections(p))
    if (_grid.GetValue(p.x + d.x, p.y + d.y, p.z + d.z).get() == targetCell) return true;
  return false;
}

GridCellPtr Manager_Grid::GetRandomAvailableCell() const {
  std::vector<GridCellPtr> free;
  for (const GridCellPtr& c : _grid.gridArray())
    if (c && c->IsAvailable()) free.push_back(c);
  // A full or empty board must return before the draw, as there is no index to pick; callers have
  // to handle null.
  if (free.empty()) return nullptr;
  return free[size_t(runtime().random().range(0, int(free.size())))];
}

}  // namespace qv
