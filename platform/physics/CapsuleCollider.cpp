/*
 * Turns a capsule's local radius, height and axis into a world-sized Bullet shape, a volume and a
 * bounding box. The collider's overrides first pass their values through scaled(), whose result
 * the other helpers rely on: the height is never below twice the radius. Setters store a valid
 * value and then call shapeChanged(), so a shape already in the world is rebuilt.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

namespace capsule {

Size scaled(float radius, float height, int axis, Vec3 scale) {
  Vec3 s = absVec(scale);
  // The ends must stay round, so the larger cross scale wins. With radius 0.5, height 2, axis y
  // and scale (2, 1, 3), the radius is 1.5 and the height rises from 2 to 3, a sphere.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = radius * across;
  return {r, std::max(height * s[axis], 2 * r)};
}

std::unique_ptr<btCollisionShape> make(Size size, int axis) {
  // Bullet's capsule height leaves out the two ends: radius 0.5 and height 2 give 1.
  float cylinder = size.height - 2 * size.radius;
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(size.radius, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(size.radius, cylinder);
  return std::make_unique<btCapsuleShape>(size.radius, cylinder);
}

float volume(Size size) {
  float r = size.radius;
  return kPi * r * r * (size.height - 2 * r) + 4.0f / 3.0f * kPi * r * r * r;
}

Bounds bounds(Size size, int axis, Vec3 center, Quat rotation) {
  Vec3 local;
  local[axis] = 1;
  float halfSegment = 0.5f * size.height - size.radius;
  Vec3 r{size.radius, size.radius, size.radius};
  // Half extents: the turned half segment's reach on each world axis, plus the radius, which no
  // rotation changes.
  return {center, absVec(rotation * local) * halfSegment + r};
}

}  // namespace capsule

void CapsuleCollider::setRadius(float r) {
  if (r < 0) {
    Log::error("A capsule collider's radius cannot be negative; " + name() + " keeps its radius");
    return;
  }
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  if (h < 0) {
    Log::error("A capsule collider's height cannot be negative; " + name() + " keeps its height");
    return;
  }
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleAxis axis) {
  direction_ = axis;
  shapeChanged();
}

void CapsuleCollider::onCreate() {
  // One negative value resets both, even if the other was valid.
  if (radius_ >= 0 && height_ >= 0) return;
  Log::error("A capsule collider's radius and height cannot be negative; " + name() + " has radius 0.5, height 2");
  radius_ = 0.5f;
  height_ = 2.0f;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) const {
  return capsule::make(capsule::scaled(radius_, height_, int(direction_), scale), int(direction_));
}

float CapsuleCollider::volume(Vec3 scale) const {
  return capsule::volume(capsule::scaled(radius_, height_, int(direction_), scale));
}

Bounds CapsuleCollider::bounds() const {
  auto size = capsule::scaled(radius_, height_, int(direction_), worldScale());
  return capsule::bounds(size, int(direction_), worldCenter(), transform().rotation());
}

}  // namespace qv
