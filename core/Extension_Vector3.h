#pragma once
#include "platform/runtime/Math.h"

namespace qv {

class Extension_Vector3 {
 public:
  static Vec3 Abs(Vec3 v3);
  // The direction's angle in the x-y plane, in degrees within [0, 360).
  static float GetAngleFromVector(Vec3 dir);
};

}  // namespace qv
