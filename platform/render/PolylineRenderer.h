#pragma once
// A line through an ordered list of points, drawn as a flat band `width`
// world units wide that turns to face the camera. Points are in world space,
// or in the object's own space when `worldSpace` is cleared.
#include <vector>

#include "platform/render/Drawable.h"

namespace qv {

class PolylineRenderer final : public Drawable {
 public:
  PolylineRenderer() : Drawable(DrawableKind::Polyline) {}

  float width = 0.1f;
  Color color{1, 1, 1, 1};
  bool worldSpace = true;
  bool loop = false;  // join the last point back to the first
  int sortingOrder = 0;

  const std::vector<Vec3>& points() const { return points_; }
  int pointCount() const { return int(points_.size()); }
  Vec3 point(int index) const;  // (0, 0, 0) with an error for an index past the end
  void setPoints(std::vector<Vec3> points) { points_ = std::move(points); }
  void addPoint(Vec3 p) { points_.push_back(p); }
  void setPoint(int index, Vec3 p);
  void clearPoints() { points_.clear(); }
  // The points in world space.
  Vec3 worldPoint(int index) const;

  static void describe(Schema<PolylineRenderer>& s);

 private:
  std::vector<Vec3> points_;
};

}  // namespace qv
