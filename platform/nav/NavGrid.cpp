/*
 * Samples ground and obstacles into a flat array of walkable flags and answers path queries over
 * it. Scan fixes the graph's size and fills every flag through scanNode; rescanArea redoes one
 * rectangle of them. Requests made during a frame merge into a single box that onLateFrame scans
 * once. Completed scans raise scans_, which PathMover compares with the count it last saw to drop
 * stale paths. findPath maps world points to cells, runs the finder and reduces its cells to
 * corners.
 */
#include "platform/nav/NavGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

namespace {
// Grids in enabling order; the first one answers main().
std::vector<NavGrid*>& enabledGrids() {
  // Shared by all runtimes, which is why main() has to filter by the current one.
  static std::vector<NavGrid*> grids;
  return grids;
}
}  // namespace

void NavGrid::describe(Schema<NavGrid>& s) {
  using T = NavGrid;
  s.field("width", &T::width)
      .field("depth", &T::depth)
      .field("nodeSize", &T::nodeSize)
      .field("groundMask", &T::groundMask)
      .field("obstacleMask", &T::obstacleMask)
      .field("scanHeight", &T::scanHeight)
      .field("obstacleHeight", &T::obstacleHeight)
      .field("obstacleMargin", &T::obstacleMargin);
  s.op("Scan", &T::Scan);
}

NavGrid* NavGrid::main() {
  Runtime* rt = Runtime::current();
  for (NavGrid* g : enabledGrids())
    if (&g->runtime() == rt) return g;
  return nullptr;
}

void NavGrid::onCreate() { Scan(); }
void NavGrid::onEnable() { enabledGrids().push_back(this); }
// Taking the pointer out here keeps main() from handing out a disabled grid.
void NavGrid::onDisable() { std::erase(enabledGrids(), this); }

void NavGrid::Scan() {
  // Written as a negated comparison so that a NaN node size is refused too.
  if (width < 1 || depth < 1 || !(nodeSize > 0)) {
    Log::error("NavGrid on '" + name() + "' needs a width and depth of at least 1 and a positive node size");
    // A graph width of 0 marks the empty graph: rescanArea and findPath return early on it and
    // walkable() answers false everywhere.
    graphWidth_ = graphDepth_ = 0;
    walkable_.clear();
    finder_.resize(0, 0);
    return;
  }
  // Must be set before the loop below, since scanNode reads both sizes through nodePosition and
  // for its height index.
  graphWidth_ = width;
  graphDepth_ = depth;
  const size_t n = size_t(width) * size_t(depth);
  // Flags lie column by column at x * depth + z: with a depth of 20, node (3, 4) is entry 64. The
  // finder gets this same array.
  walkable_.assign(n, 0);
  height_.assign(n, transform().position().y);
  cells_.reserve(n);
  finder_.resize(width, depth);
  for (int x = 0; x < width; ++x)
    for (int z = 0; z < depth; ++z) walkable_[size_t(x * depth + z)] = scanNode(x, z);
  ++scans_;
}

// Tests the ground first, because the obstacle box stands on the height the ray found. Without a
// ground mask that height is the grid's own plane.
bool NavGrid::scanNode(int x, int z) const {
  Vec3 p = nodePosition(x, z);
  PhysicsWorld* world = (groundMask || obstacleMask) ? &runtime().system<PhysicsWorld>() : nullptr;
  float ground = transform().position().y;
  if (groundMask) {
    auto hit = world->raycast(p + Vec3{0, scanHeight, 0}, {0, -1, 0}, scanHeight * 2, uint32_t(groundMask), false);
    if (!hit) return false;
    ground = hit->point.y;
    const_cast<NavGrid*>(this)->height_[size_t(x * graphDepth_ + z)] = ground;
  }
  if (obstacleMask) {
    // With a node size of 1 and a margin of 0.9, half is 0.45, so an obstacle that only touches
    // the node's edge does not block it. With an obstacle height of 2 on ground 0, the box spans
    // 0.05 to 2.05.
    const float half = nodeSize * obstacleMargin * 0.5f;
    // Lifted a little off the ground, so the ground itself never counts as an obstacle.
    const Vec3 centre{p.x, ground + 0.05f + obstacleHeight * 0.5f, p.z};
    // One slot is enough: only whether something overlaps matters, not what.
    Collider* found[1];
    if (world->overlapBoxInto(centre, {half, obstacleHeight * 0.5f, half}, Quat{}, found, 1, uint32_t(obstacleMask), false) > 0)
      return false;
  }
  return true;
}

void NavGrid::rescanArea(Vec3 min, Vec3 max) {
  if (graphWidth_ == 0) return;
  // Widened by one node on each side, so border nodes are tested too. On a 20 wide grid centred at
  // 0 with node size 1, a box from x 2.2 to 3.1 becomes 1.2 to 4.1 and scans columns 11 to 14.
  // nodeAt clamps, so the indices stay inside the array.
  const GridNode a = nodeAt(min - Vec3{nodeSize, 0, nodeSize}), b = nodeAt(max + Vec3{nodeSize, 0, nodeSize});
  for (int x = a.x; x <= b.x; ++x)
    for (int z = a.z; z <= b.z; ++z) walkable_[size_t(x * graphDepth_ + z)] = scanNode(x, z);
  ++scans_;
}

void NavGrid::requestRescan(Vec3 min, Vec3 max) {
  if (!pending_) {
    pendingMin_ = min;
    pendingMax_ = max;
  } else {
    // The union also covers the space between the boxes: x 0 to 1 and x 5 to 6 scan 0 to 6.
    pendingMin_ = {std::min(pendingMin_.x, min.x), std::min(pendingMin_.y, min.y), std::min(pendingMin_.z, min.z)};
    pendingMax_ = {std::max(pendingMax_.x, max.x), std::max(pendingMax_.y, max.y), std::max(pendingMax_.z, max.z)};
  }
  pending_ = true;
}

void NavGrid::onLateFrame() {
  if (!pending_) return;
  pending_ = false;
  runtime().system<PhysicsWorld>().syncTransforms();  // the obstacle's new place, not the last step's
  rescanArea(pendingMin_, pendingMax_);
}

bool NavGrid::walkable(int x, int z) const {
  // nearestWalkable relies on this check, as its rings reach past the grid's edge.
  if (x < 0 || z < 0 || x >= graphWidth_ || z >= graphDepth_) return false;
  return walkable_[size_t(x * graphDepth_ + z)] != 0;
}

Vec3 NavGrid::nodePosition(int x, int z) const {
  // Gives the node's centre: 20 nodes of size 1 around x 0 run from -9.5 to 9.5. The height is the
  // grid object's, not that of the ground found.
  const Vec3 c = transform().position();
  return {c.x + (float(x) + 0.5f - float(graphWidth_) * 0.5f) * nodeSize, c.y,
          c.z + (float(z) + 0.5f - float(graphDepth_) * 0.5f) * nodeSize};
}

GridNode NavGrid::nodeAt(Vec3 world) const {
  const Vec3 c = transform().position();
  const int x = int(std::floor((world.x - c.x) / nodeSize + float(graphWidth_) * 0.5f));
  const int z = int(std::floor((world.z - c.z) / nodeSize + float(graphDepth_) * 0.5f));
  // The inner max keeps clamp's upper bound from falling below its lower one on an empty graph.
  return {std::clamp(x, 0, std::max(0, graphWidth_ - 1)), std::clamp(z, 0, std::max(0, graphDepth_ - 1))};
}

// Walks square rings outward and takes the first walkable node in loop order, so within a ring the
// diagonal (-1, -1) comes before the straight neighbour (0, -1).
GridNode NavGrid::nearestWalkable(GridNode node, int rings) const {
  if (walkable(node.x, node.z)) return node;
  for (int r = 1; r <= rings; ++r)
    for (int dx = -r; dx <= r; ++dx)
      for (int dz = -r; dz <= r; ++dz)
        if ((std::abs(dx) == r || std::abs(dz) == r) && walkable(node.x + dx, node.z + dz))
          return {node.x + dx, node.z + dz};
  return node;
}

bool NavGrid::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& out) {
  out.clear();
  if (graphWidth_ == 0) return false;
  const GridNode start = nearestWalkable(nodeAt(from)), goal = nearestWalkable(nodeAt(to));
  if (finder_.find(walkable_, start, goal, cells_) < 0) return false;
  // Keep only the cells where the direction changes: the corners a mover turns at.
  for (size_t i = 1; i + 1 < cells_.size(); ++i) {
    // The first cell is skipped since the mover is already there, and the last is replaced by the
    // end point below. Cells (0,0), (1,0), (2,0), (2,1) keep only (2,0), where the step turns from
    // (1,0) to (0,1).
    const int dx0 = cells_[i].x - cells_[i - 1].x, dz0 = cells_[i].z - cells_[i - 1].z;
    const int dx1 = cells_[i + 1].x - cells_[i].x, dz1 = cells_[i + 1].z - cells_[i].z;
    if (dx0 != dx1 || dz0 != dz1) {
      Vec3 p = nodePosition(cells_[i].x, cells_[i].z);
      // The whole path stays at the starting height.
      p.y = from.y;
      out.push_back(p);
    }
  }
  // When the wanted node is blocked, the goal is a neighbour and the path ends at that neighbour's
  // centre.
  const bool goalReached = goal == nodeAt(to);
  Vec3 end = goalReached ? to : nodePosition(goal.x, goal.z);
  end.y = from.y;
  out.push_back(end);
  return true;
}

}  // namespace qv
