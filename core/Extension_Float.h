#pragma once
#include "platform/runtime/Math.h"

namespace qv {

class Extension_Float {
 public:
  // (0, cos θ, sin θ): a direction in the y-z plane, θ in degrees.
  static Vec3 GetVectorFromAngle3D(float angle);
  // (cos θ, sin θ, 0): a direction in the x-y plane, θ in degrees.
  static Vec3 GetVectorFromAngle2D(float angle);
};

}  // namespace qv
