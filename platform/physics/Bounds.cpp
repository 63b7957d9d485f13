/*
 * Tests points and boxes against axis-aligned bounds with inclusive edges: a point on a face is
 * contained, and boxes that touch intersect.
 */
#include "platform/physics/PhysicsTypes.h"

namespace qv {

bool Bounds::contains(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& o) const {
  Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

}  // namespace qv
