/*
 * Holds a rigid body's settings and passes each change to the Bullet body behind `entry_` while
 * the physics world has one. Enabling registers the component with PhysicsWorld. Most setters
 * store the value and then report it through bodyChanged, while velocities, forces and sleep act
 * on the Bullet body directly. Without an entry, velocities stay in their fields and moves go
 * straight to the transform, but forces are dropped.
 */
#include "platform/physics/RigidBody.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/SceneObject.h"

namespace qv {
namespace {
// Shortens `v` to `limit` without turning it: a length of 100 with limit 50 is scaled by 0.5. The
// test for a positive length keeps a zero vector out of the division.
Vec3 clampLength(Vec3 v, float limit) {
  float len = v.length();
  return len > limit && len > 0 ? v * (limit / len) : v;
}
}  // namespace

void RigidBody::onCreate() {
  // Written as a negated comparison so that NaN fails it too; infinity is caught by isfinite.
  if (!(mass_ > 0) || !std::isfinite(mass_)) {
    Log::error("A rigid body's mass must be a positive number; " + name() + " has mass 1");
    mass_ = 1;
  }
  // With 0 as the first argument, std::max turns NaN into 0 as well as negative values, because 0
  // < NaN is false.
  drag_ = std::max(0.0f, drag_);
  angularDrag_ = std::max(0.0f, angularDrag_);
  maxAngularVelocity_ = std::max(0.0f, maxAngularVelocity_);
}

void RigidBody::onEnable() {
  world_ = &runtime().system<PhysicsWorld>();
  world_->addBody(*this);
}

void RigidBody::onDisable() {
  if (world_ && entry_) world_->removeBody(*this);
}

void RigidBody::changed() {
  // The flag is false for a setting the body can take where it is. The setters whose change needs
  // the body to enter again pass true themselves.
  if (world_ && entry_) world_->bodyChanged(*this, false);
}

void RigidBody::setMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::error("A rigid body's mass must be a positive number; " + name() + " keeps mass " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  changed();
}

void RigidBody::setDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  changed();
}

void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  changed();
}

void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  changed();
}

void RigidBody::setKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  // Which pairs the broadphase keeps depends on it: the body re-enters.
  if (world_ && entry_) world_->bodyChanged(*this, true);
}

void RigidBody::setConstraints(AxisLocks locks) {
  constraints_ = locks;
  if (entry_) {
    btRigidBody* b = entry_->rigid();
    // Bullet's factors scale forces and impulses but not velocity the body already has, so without
    // this it would keep drifting or spinning along an axis that has just been locked.
    b->setLinearVelocity(b->getLinearVelocity() * toBt(linearFactor(locks)));
    b->setAngularVelocity(b->getAngularVelocity() * toBt(angularFactor(locks)));
  }
  changed();
}

void RigidBody::setMaxAngularVelocity(float limit) {
  maxAngularVelocity_ = std::max(0.0f, limit);
  changed();
}

Vec3 RigidBody::centerOfMass() const {
  if (entry_) {
    // `frameOffset` runs from the object's origin to the centre of mass, along the body's axes and
    // at world size. Dividing by the scale makes it local: an offset of 2 under scale 4 gives 0.5.
    // An axis scaled to nearly zero yields 0 instead of a huge or infinite value.
    Vec3 s = transform().lossyScale();
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
    return {div(entry_->frameOffset.x, s.x), div(entry_->frameOffset.y, s.y), div(entry_->frameOffset.z, s.z)};
  }
  return autoCenterOfMass_ ? Vec3{} : centerOfMass_;
}

void RigidBody::setCenterOfMass(Vec3 local) {
  autoCenterOfMass_ = false;
  centerOfMass_ = local;
  // A Bullet body's origin is its centre of mass, so a new centre shifts the shape within the body
  // and cannot be applied as a plain setting.
  if (world_ && entry_) world_->bodyChanged(*this, true);
}

void RigidBody::resetCenterOfMass() {
  autoCenterOfMass_ = true;
  if (world_ && entry_) world_->bodyChanged(*this, true);
}

Vec3 RigidBody::worldCenterOfMass() const {
  if (entry_) return fromBt(entry_->rigid()->getCenterOfMassPosition());
  return transform().transformPoint(centerOfMass());
}

Vec3 RigidBody::velocity() const { return entry_ ? fromBt(entry_->rigid()->getLinearVelocity()) : velocity_; }

void RigidBody::setVelocity(Vec3 v) {
  // The stored copy is already masked by the locks, and it is stored even when the Bullet body is
  // absent or kinematic.
  v = scale(v, linearFactor(constraints_));
  velocity_ = v;
  if (!entry_ || isKinematic_) return;
  entry_->rigid()->setLinearVelocity(toBt(v));
  // Setting a velocity does not wake a sleeping Bullet body; without activate it would stay put.
  entry_->rigid()->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
  return entry_ ? fromBt(entry_->rigid()->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 w) {
  // Locks come before the limit, so spin about a locked axis uses up none of it. With factor (1,
  // 1, 0) and limit 50, (60, 0, 80) becomes (50, 0, 0); the other order would leave only 30.
  w = clampLength(scale(w, angularFactor(constraints_)), maxAngularVelocity_);
  angularVelocity_ = w;
  if (!entry_ || isKinematic_) return;
  entry_->rigid()->setAngularVelocity(toBt(w));
  entry_->rigid()->activate(true);
}

Vec3 RigidBody::position() const {
  if (!entry_) return transform().position();
  const btTransform& t = entry_->rigid()->getWorldTransform();
  // Steps back from the centre of mass to the object's origin: with no rotation, a centre at (0,
  // 5, 0) and an offset of (0, 1, 0) give (0, 4, 0).
  return fromBt(t.getOrigin() - t.getBasis() * toBt(entry_->frameOffset));
}

Quat RigidBody::rotation() const {
  if (!entry_) return transform().rotation();
  return fromBt(entry_->rigid()->getWorldTransform().getRotation());
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
  if (!entry_ || isKinematic_) return;
  btRigidBody* b = entry_->rigid();
  btVector3 f = toBt(force);
  // Force and Acceleration add to the force Bullet integrates in the step, while the other two
  // change the velocity at once. An impulse of 10 on mass 2 adds 5; a velocity change of 10 adds
  // 10, and needs the linear factor by hand because setLinearVelocity ignores it.
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
  }
  b->activate(true);
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
  if (!entry_ || isKinematic_) return;
  btRigidBody* b = entry_->rigid();
  btVector3 t = toBt(torque);
  if (mode == ForceMode::Acceleration) {
    // The torque that gives this angular acceleration with the body's inertia.
    const btMatrix3x3& r = b->getWorldTransform().getBasis();
    // The local inertia is a diagonal in body axes, so the vector is turned into those axes,
    // scaled per axis and turned back.
    t = r * (b->getLocalInertia() * (r.transpose() * t));
  }
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: b->applyTorque(t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
  }
  b->activate(true);
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (!entry_ || isKinematic_) return;
  btRigidBody* b = entry_->rigid();
  btVector3 rel = toBt(worldPoint) - b->getCenterOfMassPosition();
  btVector3 f = toBt(force);
  // Scaling by mass makes the centre's motion independent of it: a velocity change of 3 on mass 2
  // becomes an impulse of 6, which adds 3. The spin still depends on the inertia.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b->applyForce(f, rel);
  else b->applyImpulse(f, rel);
  b->activate(true);
}

void RigidBody::movePosition(Vec3 worldPosition) {
  if (!entry_) {
    transform().setPosition(worldPosition);
    return;
  }
  // Position and rotation have separate flags, so either can be requested alone. A second call
  // before the request is used replaces the first.
  hasMovePosition_ = true;
  movePosition_ = worldPosition;
}

void RigidBody::moveRotation(Quat worldRotation) {
  if (!entry_) {
    transform().setRotation(worldRotation);
    return;
  }
  hasMoveRotation_ = true;
  moveRotation_ = worldRotation.normalized();
}

bool RigidBody::isSleeping() const {
  return entry_ && !isKinematic_ && entry_->rigid()->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
  if (entry_ && !isKinematic_) entry_->rigid()->activate(true);
}

void RigidBody::sleep() {
  if (!entry_ || isKinematic_) return;
  btRigidBody* b = entry_->rigid();
  // Clearing the velocities first keeps the old motion from resuming when the body wakes.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}

}  // namespace qv
