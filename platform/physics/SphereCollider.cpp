/*
 * Supplies a sphere's Bullet shape, volume and bounds, all from one scaled radius so that they
 * agree under uneven scale.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/runtime/SceneObject.h"

namespace qv {
namespace {
// A sphere stays round: the largest axis of the scale wins.
float scaledRadius(float r, Vec3 scale) { return r * maxComponent(absVec(scale)); }
}  // namespace

// Zero is accepted. A refused value leaves both the radius and the existing shape as they were.
void SphereCollider::setRadius(float r) {
  if (r < 0) {
    Log::error("A sphere collider's radius cannot be negative; " + name() + " keeps its radius");
    return;
  }
  radius_ = r;
  shapeChanged();
}

void SphereCollider::onCreate() {
  if (radius_ >= 0) return;
  Log::error("A sphere collider's radius cannot be negative; " + name() + " has radius 0.5");
  radius_ = 0.5f;
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
  // The scale goes into the radius itself: radius 0.5 under scale (1, 3, 2) makes a sphere of
  // radius 1.5.
  return std::make_unique<btSphereShape>(scaledRadius(radius_, scale));
}

float SphereCollider::volume(Vec3 scale) const {
  float r = scaledRadius(radius_, scale);
  return 4.0f / 3.0f * kPi * r * r * r;
}

Bounds SphereCollider::bounds() const {
  float r = scaledRadius(radius_, worldScale());
  return {worldCenter(), {r, r, r}};
}

}  // namespace qv
