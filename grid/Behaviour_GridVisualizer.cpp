/*
 * Builds a grid of points and sorts them by whether a ray meets the ground layer there. classify
 * works on the grid InitializeGrid last built, so changed sizes or a moved origin count only after
 * another call, while the ray settings are read afresh each time.
 */
#include "grid/Behaviour_GridVisualizer.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_GridVisualizer::describe(Schema<Behaviour_GridVisualizer>& s) {
  using T = Behaviour_GridVisualizer;
  s.field("_gridWidth", &T::_gridWidth)
      .field("_gridHeight", &T::_gridHeight)
      .field("_gridDepth", &T::_gridDepth)
      .field("_cellSize", &T::_cellSize)
      .field("_gridOrigin", &T::_gridOrigin)
      .field("_availablePositionColor", &T::_availablePositionColor)
      .field("_unavailablePositionColor", &T::_unavailablePositionColor)
      .field("_groundLayer", &T::_groundLayer)
      .field("_raySize", &T::_raySize)
      .field("_rayDirection", &T::_rayDirection);
  s.op("InitializeGrid", &T::InitializeGrid);
}

void Behaviour_GridVisualizer::InitializeGrid() {
  const Vec3 origin = _gridOrigin ? _gridOrigin->transform().position() : transform().position();
  _grid = Grid<Vec3>(_gridWidth, _gridHeight, _gridDepth, _cellSize, origin);
}

// True returns the points whose ray hits, false the others; with unchanged settings and scene the
// two lists share no point and together hold the whole grid.
std::vector<Vec3> Behaviour_GridVisualizer::classify(bool covered) const {
  std::vector<Vec3> out;
  PhysicsWorld& world = runtime().system<PhysicsWorld>();
  // A zero direction casts no ray at all: every point counts as free.
  const bool cast = _rayDirection.length() > 0;
  for (int x = 0; x < _grid.width(); ++x)
    for (int y = 0; y < _grid.height(); ++y)
      for (int z = 0; z < _grid.depth(); ++z) {
        const Vec3 p = _grid.GetWorldPosition(x, y, z);
        // The ray starts before the point and runs towards it: with direction (0, -1, 0) and size
        // 2, a point at height 0 is tested from height 2 down to 0.
        const bool hit = cast && world.raycast(p - _rayDirection * _raySize, _rayDirection.normalized(),
                                               _raySize, uint32_t(_groundLayer))
                                     .has_value();
        if (hit == covered) out.push_back(p);
      }
  return out;
}

}  // namespace qv
