#pragma once
// A level-design aid: lays a grid of points over the scene and tells, by a
// ray against the ground layer through each point, which are free (no hit)
// and which are covered.
#include <cstdint>
#include <vector>

#include "grid/Grid.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;

class Behaviour_GridVisualizer : public Component {
 public:
  static void describe(Schema<Behaviour_GridVisualizer>& s);

  int32_t _gridWidth = 0;
  int32_t _gridHeight = 0;
  int32_t _gridDepth = 0;
  float _cellSize = 1;
  Ref<SceneObject> _gridOrigin;
  Color _availablePositionColor{0, 1, 0, 1};
  Color _unavailablePositionColor{1, 0, 0, 1};
  int32_t _groundLayer = 0;
  float _raySize = 100;
  Vec3 _rayDirection{};

  void InitializeGrid();
  std::vector<Vec3> GetAvailablePositions() const { return classify(false); }
  std::vector<Vec3> GetUnavailablePositions() const { return classify(true); }
  const Grid<Vec3>& grid() const { return _grid; }

  void onFirstFrame() override { InitializeGrid(); }

 private:
  std::vector<Vec3> classify(bool covered) const;
  Grid<Vec3> _grid;
};

}  // namespace qv
