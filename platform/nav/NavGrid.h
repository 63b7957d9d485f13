#pragma once
// The scene's navigation system: a grid graph of width × depth nodes centred
// on the object, each node walkable when a downward ray finds ground under it
// and a box the size of the node, standing on that ground, overlaps no
// obstacle. Movers ask it for paths; an obstacle that moves asks it to scan
// the area it left and the area it entered again.
#include <cstdint>
#include <vector>

#include "platform/nav/GridPathFinder.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

class NavGrid : public Component {
 public:
  static void describe(Schema<NavGrid>& s);

  int32_t width = 20;
  int32_t depth = 20;
  float nodeSize = 1;
  int32_t groundMask = 0;    // 0: no ground test, every node stands on the grid's plane
  int32_t obstacleMask = 0;  // 0: no obstacle test
  float scanHeight = 10;     // rays start this far above the grid and reach as far below it
  float obstacleHeight = 2;  // height of the box tested for obstacles
  float obstacleMargin = 0.9f;  // the box's width as a share of the node size

  // The first enabled grid of the current runtime, or null.
  static NavGrid* main();

  // Builds the graph (sizes and walkability) from the fields; later changes need another scan.
  void Scan();
  // Scans again the nodes that overlap the world box [min, max] (an obstacle's old or new place).
  void rescanArea(Vec3 min, Vec3 max);
  // Asks for a scan of the area at the end of this frame's navigation work (obstacles moving in a frame).
  void requestRescan(Vec3 min, Vec3 max);

  int graphWidth() const { return graphWidth_; }
  int graphDepth() const { return graphDepth_; }
  bool walkable(int x, int z) const;
  Vec3 nodePosition(int x, int z) const;
  // The node holding the world point (clamped to the grid).
  GridNode nodeAt(Vec3 world) const;
  // The walkable node nearest to `node` within `rings` steps, or `node` itself when none is.
  GridNode nearestWalkable(GridNode node, int rings = 3) const;
  // A path of world points from `from` to `to`: the corners of the cell path (straight runs of
  // cells collapsed), then `to` itself. Returns false and leaves `out` empty without a path.
  bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>& out);
  const std::vector<uint8_t>& walkableFlags() const { return walkable_; }
  int scans() const { return scans_; }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onLateFrame() override;

 private:
  bool scanNode(int x, int z) const;

  int graphWidth_ = 0;
  int graphDepth_ = 0;
  std::vector<uint8_t> walkable_;
  std::vector<float> height_;  // ground height under each node
  std::vector<GridNode> cells_;
  GridPathFinder finder_;
  bool pending_ = false;
  Vec3 pendingMin_{}, pendingMax_{};
  int scans_ = 0;
};

}  // namespace qv
