#include "core/Extension_Bounds.h"

#include "platform/render/DebugLines.h"

namespace qv {

void Extension_Bounds::DrawBounds(const Bounds& bounds, Color color, float delay) {
  const Vec3 lo = bounds.min(), hi = bounds.max();
  // One face's corners in order round it, at height y.
  auto corner = [&](int i, float y) {
    return Vec3{i == 1 || i == 2 ? hi.x : lo.x, y, i >= 2 ? hi.z : lo.z};
  };
  for (float y : {lo.y, hi.y})
    for (int i = 0; i < 4; ++i) DebugLines::add(corner(i, y), corner((i + 1) % 4, y), color, delay);
  for (int i = 0; i < 4; ++i) DebugLines::add(corner(i, lo.y), corner(i, hi.y), color, delay);
}

}  // namespace qv
