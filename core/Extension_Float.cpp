/*
 * Turns degrees into unit directions through cosine and sine: angle 0 gives +y for the 3D form and
 * +x for the 2D one.
 */
#include "core/Extension_Float.h"

#include <cmath>

namespace qv {

Vec3 Extension_Float::GetVectorFromAngle3D(float angle) {
  float theta = angle * kDegToRad;
  return {0, std::cos(theta), std::sin(theta)};
}

Vec3 Extension_Float::GetVectorFromAngle2D(float angle) {
  float theta = angle * kDegToRad;
  return {std::cos(theta), std::sin(theta), 0};
}

}  // namespace qv
