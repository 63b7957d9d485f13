/*
 * Searches a grid for a shortest path by expanding open cells in order of cost so far plus
 * estimated rest, until the goal is popped or the heap runs dry. resize must come first, as it
 * sizes the arrays, which share one cell index. The heap records where each open cell sits, so a
 * cheaper way moves the cell up instead of adding a duplicate. Searches share these buffers, so
 * one object can run only one at a time.
 */
#include "platform/nav/GridPathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

void GridPathFinder::resize(int width, int depth) {
  width_ = std::max(0, width);
  depth_ = std::max(0, depth);
  const size_t n = size_t(width_) * size_t(depth_);
  seen_.assign(n, 0);
  closed_.assign(n, 0);
  g_.assign(n, 0);
  f_.assign(n, 0);
  parent_.assign(n, -1);
  heapPos_.assign(n, -1);
  heap_.assign(n, 0);
  heapSize_ = 0;
  // Goes with the zeroed stamps: the next search is number 1, which no cell carries yet.
  search_ = 0;
}

// Octile distance: exact on an empty grid with these move costs, so it never overestimates.
float GridPathFinder::heuristic(int a, int goal) const {
  const int dx = std::abs(a / depth_ - goal / depth_);
  const int dz = std::abs(a % depth_ - goal % depth_);
  const int lo = std::min(dx, dz), hi = std::max(dx, dz);
  // For dx = 5 and dz = 2, three straight steps and two diagonals give about 5.83.
  return float(hi - lo) + kDiagonalCost * float(lo);
}

void GridPathFinder::siftUp(int pos) {
  const int node = heap_[size_t(pos)];
  while (pos > 0) {
    const int up = (pos - 1) / 2;
    const int other = heap_[size_t(up)];
    // On equal f the larger g wins: its remaining estimate is smaller, so the search heads for the
    // goal rather than widening.
    const bool less = f_[size_t(node)] < f_[size_t(other)] ||
                      (f_[size_t(node)] == f_[size_t(other)] && g_[size_t(node)] > g_[size_t(other)]);
    if (!less) break;
    heap_[size_t(pos)] = other;
    heapPos_[size_t(other)] = pos;
    pos = up;
  }
  heap_[size_t(pos)] = node;
  heapPos_[size_t(node)] = pos;
}

void GridPathFinder::siftDown(int pos) {
  const int node = heap_[size_t(pos)];
  for (;;) {
    int child = pos * 2 + 1;
    if (child >= heapSize_) break;
    const auto better = [&](int a, int b) {
      return f_[size_t(a)] < f_[size_t(b)] || (f_[size_t(a)] == f_[size_t(b)] && g_[size_t(a)] > g_[size_t(b)]);
    };
    if (child + 1 < heapSize_ && better(heap_[size_t(child + 1)], heap_[size_t(child)])) ++child;
    if (!better(heap_[size_t(child)], node)) break;
    heap_[size_t(pos)] = heap_[size_t(child)];
    heapPos_[size_t(heap_[size_t(pos)])] = pos;
    pos = child;
  }
  heap_[size_t(pos)] = node;
  heapPos_[size_t(node)] = pos;
}

// The caller sets g_ first, because sifting compares it on ties. A cell is pushed again only with
// a smaller g and the same estimate, so its f does not rise and sifting up is enough.
void GridPathFinder::push(int node, float f) {
  f_[size_t(node)] = f;
  if (heapPos_[size_t(node)] >= 0) {
    siftUp(heapPos_[size_t(node)]);  // a better way to a cell already open
    return;
  }
  heap_[size_t(heapSize_)] = node;
  heapPos_[size_t(node)] = heapSize_;
  siftUp(heapSize_++);
}

int GridPathFinder::pop() {
  const int top = heap_[0];
  heapPos_[size_t(top)] = -1;
  if (--heapSize_ > 0) {
    heap_[0] = heap_[size_t(heapSize_)];
    heapPos_[size_t(heap_[0])] = 0;
    siftDown(0);
  }
  return top;
}

float GridPathFinder::find(const std::vector<uint8_t>& walkable, GridNode start, GridNode goal, std::vector<GridNode>& out) {
  out.clear();
  expanded_ = 0;
  const auto onGrid = [&](GridNode n) { return n.x >= 0 && n.z >= 0 && n.x < width_ && n.z < depth_; };
  // Also turns away an empty grid, before anything divides by depth_.
  if (!onGrid(start) || !onGrid(goal) || walkable.size() < size_t(width_) * size_t(depth_)) return -1;
  const int s = index(start.x, start.z), t = index(goal.x, goal.z);
  if (!walkable[size_t(s)] || !walkable[size_t(t)]) return -1;

  if (++search_ == 0) {  // the stamps wrapped: start them afresh once in four billion searches
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    search_ = 1;
  }
  // Cells left in the heap by the last search are dropped without touching the rest.
  for (int i = 0; i < heapSize_; ++i) heapPos_[size_t(heap_[size_t(i)])] = -1;
  heapSize_ = 0;

  seen_[size_t(s)] = search_;
  g_[size_t(s)] = 0;
  parent_[size_t(s)] = -1;
  push(s, heuristic(s, t));

  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (heapSize_ > 0) {
    const int cur = pop();
    // The goal counts as reached when popped, not when first seen, since a cheaper way to it may
    // turn up while it is open.
    if (cur == t) break;
    closed_[size_t(cur)] = search_;
    ++expanded_;
    const int cx = cur / depth_, cz = cur % depth_;
    for (int k = 0; k < 8; ++k) {
      const int nx = cx + kDx[k], nz = cz + kDz[k];
      if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) continue;
      const int n = index(nx, nz);
      if (!walkable[size_t(n)] || closed_[size_t(n)] == search_) continue;
      const bool diagonal = k >= 4;
      if (diagonal && (!walkable[size_t(index(nx, cz))] || !walkable[size_t(index(cx, nz))])) continue;
      const float g = g_[size_t(cur)] + (diagonal ? kDiagonalCost : 1.0f);
      // The stamp is tested first because g_ of an unstamped cell is left over from an earlier
      // search.
      if (seen_[size_t(n)] == search_ && g >= g_[size_t(n)]) continue;
      seen_[size_t(n)] = search_;
      g_[size_t(n)] = g;
      parent_[size_t(n)] = cur;
      push(n, g + heuristic(n, t));
    }
  }
  // An unstamped goal means the heap ran dry without reaching it.
  if (seen_[size_t(t)] != search_) return -1;
  // Walks back from the goal until the start's parent of -1; equal start and goal give one cell
  // and length 0.
  for (int n = t; n >= 0; n = parent_[size_t(n)]) out.push_back({n / depth_, n % depth_});
  std::reverse(out.begin(), out.end());
  return g_[size_t(t)];
}

}  // namespace qv
