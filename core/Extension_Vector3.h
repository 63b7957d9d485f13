#pragma once
#include "platform/runtime/Math.h"

namespace qv {

class Extension_Vector3 {
 public:
  static Vec3 Abs(Vec3 v3);
  // The direction's angle in the x-y plane, in degrees within [0, 360).
  static float GetAngleFromVector(Vec3 dir);
  // Whether a sphere around the position touches any collider, on every layer
  // (defined with the physics helpers in Extension_Vector3Physics.cpp).
  static bool IsPositionInCollider(Vec3 position, float radius);
};

}  // namespace qv
