#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

void Collider::onEnable() {
  world_ = &runtime().system<PhysicsWorld>();
  world_->addCollider(*this);
}

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool on) {
  if (isTrigger_ == on) return;
  // A collider changes sides: it leaves the world and comes back, so its
  // contacts end before its overlaps begin (and the other way round).
  bool inWorld = world_ && link_.id != 0;
  if (inWorld) world_->removeCollider(*this);
  isTrigger_ = on;
  if (inWorld && isActiveAndEnabled()) world_->addCollider(*this);
}

void Collider::setCenter(Vec3 c) {
  center_ = c;
  shapeChanged();
}

void Collider::setFriction(float f) {
  friction_ = std::max(0.0f, f);
  if (link_.entry && !hasDefaultMaterial()) link_.entry->customMaterial = true;
}

void Collider::setBounciness(float b) {
  bounciness_ = std::clamp(b, 0.0f, 1.0f);
  if (link_.entry && !hasDefaultMaterial()) link_.entry->customMaterial = true;
}

void Collider::shapeChanged() {
  if (world_ && link_.id != 0) world_->reshape(*this);
}

Vec3 Collider::worldCenter() const { return transform().transformPoint(center_); }
Vec3 Collider::worldScale() const { return transform().lossyScale(); }

}  // namespace qv
