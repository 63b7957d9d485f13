#pragma once
// Put on an obstacle that may move: when its colliders' box changes, the
// scene's grid graph scans the area it left and the area it now covers.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

class NavObstacle : public Component {
 public:
  static void describe(Schema<NavObstacle>& s);

  float moveThreshold = 0.05f;  // smaller moves leave the graph alone

  void onFirstFrame() override;
  void onLateFrame() override;
  void onDisable() override;

 private:
  bool currentBox(Vec3& min, Vec3& max) const;
  bool known_ = false;
  Vec3 min_{}, max_{};
};

}  // namespace qv
