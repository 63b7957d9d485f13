#pragma once
// A half-line in world space: what a camera casts through a screen point and
// what physics queries take.
#include "platform/runtime/Math.h"

namespace qv {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length when made by a camera

  constexpr Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace qv
