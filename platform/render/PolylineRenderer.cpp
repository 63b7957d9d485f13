/*
 * Gives checked access to a line's points and turns them into world space. Reads and writes by
 * index share one range check, which logs a bad index with the object's name and lets the caller
 * carry on.
 */
#include "platform/render/PolylineRenderer.h"

#include "platform/log/Log.h"
#include "platform/schema/Schema.h"

namespace qv {
namespace {
bool inRange(int index, size_t size, const PolylineRenderer& line) {
  if (index >= 0 && size_t(index) < size) return true;
  Log::error(line.object().name() + ": the line has " + std::to_string(size) + " points, there is no point " + std::to_string(index));
  return false;
}
}  // namespace

Vec3 PolylineRenderer::point(int index) const { return inRange(index, points_.size(), *this) ? points_[size_t(index)] : Vec3{}; }

void PolylineRenderer::setPoint(int index, Vec3 p) {
  if (inRange(index, points_.size(), *this)) points_[size_t(index)] = p;
}

// A bad index reads as zero before the transform, so with worldSpace cleared it comes back as the
// object's own origin.
Vec3 PolylineRenderer::worldPoint(int index) const {
  Vec3 p = point(index);
  return worldSpace ? p : transform().transformPoint(p);
}

void PolylineRenderer::describe(Schema<PolylineRenderer>& s) {
  s.field("width", &PolylineRenderer::width)
      .field("color", &PolylineRenderer::color)
      .field("worldSpace", &PolylineRenderer::worldSpace)
      .field("loop", &PolylineRenderer::loop)
      .field("sortingOrder", &PolylineRenderer::sortingOrder)
      .field("points", &PolylineRenderer::points_);
}

}  // namespace qv
