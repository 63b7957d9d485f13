#pragma once
#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/Math.h"

namespace qv {

class Extension_Bounds {
 public:
  // The box's 12 edges as debug lines in `color`, visible for `delay` seconds
  // of game time: the bottom face (minimum y), the top face, the four uprights.
  static void DrawBounds(const Bounds& bounds, Color color, float delay);
};

}  // namespace qv
