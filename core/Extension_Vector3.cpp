#include "core/Extension_Vector3.h"

#include <cmath>

namespace qv {

Vec3 Extension_Vector3::Abs(Vec3 v3) { return {std::fabs(v3.x), std::fabs(v3.y), std::fabs(v3.z)}; }

float Extension_Vector3::GetAngleFromVector(Vec3 dir) {
  Vec3 n = dir.normalized();
  float angle = std::atan2(n.y, n.x) * kRadToDeg;
  if (angle < 0) angle += 360;
  // A tiny negative angle plus 360 rounds to 360 in float, which is outside the range.
  if (angle >= 360) angle = 0;
  return angle;
}

}  // namespace qv
