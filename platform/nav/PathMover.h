#pragma once
// Walks its object along a path of the scene's grid graph toward a
// destination: it accelerates up to the maximum speed, turns toward the next
// corner and slows down to arrive. The path is found again when the
// destination moves to another node, when the graph was scanned again and
// every `repathInterval` seconds.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;
class NavGrid;

class PathMover : public Component {
 public:
  static void describe(Schema<PathMover>& s);

  float maxSpeed = 3;
  float acceleration = 20;     // units per second per second
  float rotationSpeed = 540;   // degrees per second toward the walking direction
  float slowdownDistance = 1;  // speed falls off linearly within this distance of the end
  float endReachedDistance = 0.1f;
  float repathInterval = 0.5f;

  void setDestination(Vec3 destination);
  void clearDestination();
  bool hasDestination() const { return hasDestination_; }
  Vec3 destination() const { return destination_; }
  Vec3 velocity() const { return velocity_; }
  // There is a destination and the mover stands at it (or as close as the graph lets it).
  bool reachedEnd() const { return reachedEnd_; }
  const std::vector<Vec3>& path() const { return path_; }
  int pathIndex() const { return corner_; }

  void onCreate() override;
  void onFrame() override;

 private:
  void repath(NavGrid& grid);
  void follow(float dt);

  Vec3 destination_{};
  bool hasDestination_ = false;
  bool dirty_ = false;
  bool reachedEnd_ = false;
  Vec3 velocity_{};
  std::vector<Vec3> path_;
  int corner_ = 0;
  float sinceRepath_ = 0;
  int scanSeen_ = -1;
};

}  // namespace qv
