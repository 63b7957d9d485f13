#pragma once
// A three-dimensional array of cells laid out in world space: cell (x, y, z)
// sits at origin + (x, y, z) × cellSize. Out-of-range reads give T's empty
// value and out-of-range writes are ignored.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Grid {
 public:
  Grid() = default;
  Grid(int32_t width, int32_t height, int32_t depth, float cellSize, Vec3 origin)
      : _width(width), _height(height), _depth(depth), _cellSize(cellSize), _origin(origin) {
    const bool valid = width > 0 && height > 0 && depth > 0;
    if (!valid) _width = _height = _depth = 0;
    _gridArray.assign(valid ? size_t(width) * size_t(height) * size_t(depth) : 0, T{});
  }

  int32_t width() const { return _width; }
  int32_t height() const { return _height; }
  int32_t depth() const { return _depth; }
  float cellSize() const { return _cellSize; }
  Vec3 origin() const { return _origin; }

  Vec3 GetWorldPosition(int x, int y, int z) const {
    return {float(x) * _cellSize + _origin.x, float(y) * _cellSize + _origin.y, float(z) * _cellSize + _origin.z};
  }
  // Rounded toward negative infinity; no range check. A point within a ten-thousandth of a cell
  // below a grid point counts as on it, so a cell's own world position maps back to the cell
  // whatever the float rounding of origin + x × cellSize.
  void GetXYZ(Vec3 world, int& x, int& y, int& z) const {
    x = toIndex(world.x - _origin.x);
    y = toIndex(world.y - _origin.y);
    z = toIndex(world.z - _origin.z);
  }
  bool contains(int x, int y, int z) const {
    return x >= 0 && y >= 0 && z >= 0 && x < _width && y < _height && z < _depth;
  }
  void SetValue(int x, int y, int z, const T& value) {
    if (contains(x, y, z)) _gridArray[index(x, y, z)] = value;
  }
  void SetValueWorld(Vec3 world, const T& value) {
    int x, y, z;
    GetXYZ(world, x, y, z);
    SetValue(x, y, z, value);
  }
  T GetValue(int x, int y, int z) const { return contains(x, y, z) ? _gridArray[index(x, y, z)] : T{}; }
  T GetValueWorldZ(Vec3 world) const {
    int x, y, z;
    GetXYZ(world, x, y, z);
    return GetValue(x, y, z);
  }
  // Flattened [x, y, z] with x outermost and z innermost.
  const std::vector<T>& gridArray() const { return _gridArray; }

 private:
  int toIndex(float offset) const { return int(std::floor(offset / _cellSize + 1e-4f)); }
  size_t index(int x, int y, int z) const {
    return (size_t(x) * size_t(_height) + size_t(y)) * size_t(_depth) + size_t(z);
  }

  int32_t _width = 0;
  int32_t _height = 0;
  int32_t _depth = 0;
  float _cellSize = 1;
  Vec3 _origin{};
  std::vector<T> _gridArray;
};

}  // namespace qv
