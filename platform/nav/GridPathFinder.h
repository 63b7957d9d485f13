#pragma once
// A* over a grid of walkable cells with eight moves. A diagonal step is taken
// only when both cells beside it are walkable, so a path never cuts a blocked
// corner. Every buffer is sized once for the grid, and a search stamps its
// cells with a search number instead of clearing them, so a query allocates
// nothing once the caller's output has room.
#include <cstdint>
#include <vector>

namespace qv {

struct GridNode {
  int x = 0;
  int z = 0;
  bool operator==(const GridNode&) const = default;
};

class GridPathFinder {
 public:
  static constexpr float kDiagonalCost = 1.41421356f;

  // Sizes the buffers for a grid of width × depth cells; drops nothing else.
  void resize(int width, int depth);
  int width() const { return width_; }
  int depth() const { return depth_; }

  // `walkable` holds width × depth flags, index x * depth + z (as the grid graph keeps them).
  // Fills `out` with the cells from start to goal, both included, and returns
  // the path's length in cells (diagonals count √2); a negative value and an
  // empty `out` when no path exists or either end is blocked or off the grid.
  float find(const std::vector<uint8_t>& walkable, GridNode start, GridNode goal, std::vector<GridNode>& out);

  // Cells expanded by the last search (for tests and the benchmark).
  int expanded() const { return expanded_; }

 private:
  int index(int x, int z) const { return x * depth_ + z; }
  float heuristic(int a, int goal) const;
  void push(int node, float f);
  int pop();
  void siftUp(int pos);
  void siftDown(int pos);

  int width_ = 0;
  int depth_ = 0;
  uint32_t search_ = 0;
  int expanded_ = 0;
  std::vector<uint32_t> seen_;    // search number when the cell was first reached
  std::vector<uint32_t> closed_;  // search number when the cell was expanded
  std::vector<float> g_;
  std::vector<float> f_;
  std::vector<int32_t> parent_;
  std::vector<int32_t> heapPos_;  // position in heap_, or -1
  std::vector<int32_t> heap_;     // binary min-heap of cells by f, then by g (deeper first)
  int heapSize_ = 0;
};

}  // namespace qv
