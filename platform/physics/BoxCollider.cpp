/*
 * Turns a box size into a Bullet shape, a volume and world bounds, each with the absolute scale so
 * that mirrored objects keep positive sizes. A negative size is refused by setSize and replaced in
 * onCreate.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

void BoxCollider::setSize(Vec3 size) {
  if (size.x < 0 || size.y < 0 || size.z < 0) {
    Log::error("A box collider's size cannot be negative; " + name() + " keeps its size");
    return;
  }
  size_ = size;
  shapeChanged();
}

void BoxCollider::onCreate() {
  if (size_.x >= 0 && size_.y >= 0 && size_.z >= 0) return;
  Log::error("A box collider's size cannot be negative; " + name() + " has size 1");
  size_ = {1, 1, 1};
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
  Vec3 half = qv::scale(size_ * 0.5f, absVec(scale));
  auto shape = std::make_unique<btBoxShape>(toBt(half));
  // Bullet keeps the margin inside the box; a thin box needs a thin margin.
  float thin = 0.25f * std::min(half.x, std::min(half.y, half.z));
  // A half extent of 0.1 gives 0.025, below Bullet's default margin of 0.04, so the margin
  // shrinks.
  if (thin < shape->getMargin()) shape->setMargin(thin);
  return shape;
}

float BoxCollider::volume(Vec3 scale) const {
  Vec3 s = qv::scale(size_, absVec(scale));
  return s.x * s.y * s.z;
}

Bounds BoxCollider::bounds() const {
  Vec3 half = qv::scale(size_ * 0.5f, absVec(worldScale()));
  Quat r = transform().rotation();
  // Sums what each turned axis adds to the world axes: a cube of half size 1 turned 45 degrees
  // about up reaches 1.41 along x.
  Vec3 extents = absVec(r * Vec3::right()) * half.x + absVec(r * Vec3::up()) * half.y + absVec(r * Vec3::forward()) * half.z;
  return {worldCenter(), extents};
}

}  // namespace qv
