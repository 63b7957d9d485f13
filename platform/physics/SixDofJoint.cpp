/*
 * Keeps a joint's settings and reports each change to PhysicsWorld, which owns the link and its
 * constraint. Anchor setters report through framesChanged and the other setters through changed.
 * Before the first enable there is no world to tell, so a setter only stores its value.
 */
#include "platform/physics/SixDofJoint.h"

#include "platform/log/Log.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/SceneObject.h"

namespace qv {
namespace {
bool validAxis(int axis, const std::string& who) {
  if (axis >= 0 && axis < 3) return true;
  Log::error("A joint axis is 0, 1 or 2; the joint on " + who + " is unchanged");
  return false;
}
}  // namespace

void SixDofJoint::onEnable() {
  world_ = &runtime().system<PhysicsWorld>();
  world_->addJoint(*this);
}

void SixDofJoint::onDisable() {
  // `world_` stays set afterwards, so setters on a disabled joint still call jointChanged, and
  // isActive relies on linkOf to tell that the joint is gone.
  if (world_) world_->removeJoint(*this);
}

void SixDofJoint::changed() {
  if (world_) world_->jointChanged(*this, false);
}

// Used by the two anchor setters alone. A new axis goes through changed() instead, although it too
// alters the joint frame.
void SixDofJoint::framesChanged() {
  if (world_) world_->jointChanged(*this, true);
}

void SixDofJoint::setConnectedBody(RigidBody* body) {
  connectedBody_ = body;
  changed();
}

void SixDofJoint::setAnchor(Vec3 local) {
  anchor_ = local;
  framesChanged();
}

void SixDofJoint::setConnectedAnchor(Vec3 anchor) {
  connectedAnchor_ = anchor;
  framesChanged();
}

void SixDofJoint::setAxis(Vec3 local) {
  axis_ = local;
  changed();
}

void SixDofJoint::setSecondaryAxis(Vec3 local) {
  secondaryAxis_ = local;
  changed();
}

// Maps an axis number to its field, or null outside 0 to 2. The setters dereference the result
// unchecked, so they must call validAxis first.
JointMotion* SixDofJoint::linearSlot(int axis) {
  JointMotion* slots[3] = {&linearX_, &linearY_, &linearZ_};
  return axis >= 0 && axis < 3 ? slots[axis] : nullptr;
}

JointMotion* SixDofJoint::angularSlot(int axis) {
  JointMotion* slots[3] = {&angularX_, &angularY_, &angularZ_};
  return axis >= 0 && axis < 3 ? slots[axis] : nullptr;
}

JointMotion SixDofJoint::linearMotion(int axis) const {
  // The cast only lets the const getter share the lookup; nothing is written through it. A bad
  // axis reads as Free, without an error.
  JointMotion* m = const_cast<SixDofJoint*>(this)->linearSlot(axis);
  return m ? *m : JointMotion::Free;
}

JointMotion SixDofJoint::angularMotion(int axis) const {
  JointMotion* m = const_cast<SixDofJoint*>(this)->angularSlot(axis);
  return m ? *m : JointMotion::Free;
}

void SixDofJoint::setLinearMotion(int axis, JointMotion m) {
  if (!validAxis(axis, name())) return;
  *linearSlot(axis) = m;
  changed();
}

void SixDofJoint::setAngularMotion(int axis, JointMotion m) {
  if (!validAxis(axis, name())) return;
  *angularSlot(axis) = m;
  changed();
}

void SixDofJoint::setLinearLimit(float distance) {
  linearLimit_ = std::max(0.0f, distance);
  changed();
}

void SixDofJoint::setAngularLimitX(Vec2 lowHigh) {
  // Swapping before clamping keeps low at or below high: (200, -30) becomes (-30, 200) and then
  // (-30, 180).
  if (lowHigh.x > lowHigh.y) std::swap(lowHigh.x, lowHigh.y);
  angularLimitX_ = {std::clamp(lowHigh.x, -180.0f, 180.0f), std::clamp(lowHigh.y, -180.0f, 180.0f)};
  changed();
}

// Bullet's rotation order needs the middle angle short of a right angle.
void SixDofJoint::setAngularLimitY(float degrees) {
  angularLimitY_ = std::clamp(degrees, 0.0f, 89.0f);
  changed();
}

void SixDofJoint::setAngularLimitZ(float degrees) {
  angularLimitZ_ = std::clamp(degrees, 0.0f, 180.0f);
  changed();
}

void SixDofJoint::setDrive(float spring, float damper) {
  driveSpring_ = std::max(0.0f, spring);
  driveDamper_ = std::max(0.0f, damper);
  changed();
}

void SixDofJoint::setTargetRotation(Quat q) {
  targetRotation_ = q.normalized();
  changed();
}

void SixDofJoint::setEnableCollision(bool on) {
  enableCollision_ = on;
  changed();
}

Vec3 SixDofJoint::worldAnchor() const {
  // While the body is in the world, its pose is taken from the physics body, because the transform
  // is written only after a step.
  if (RigidBody* own = getComponent<RigidBody>(); own && own->isInWorld()) {
    Quat r = own->rotation();
    // The anchor is scaled first and then rotated: anchor (1, 0, 0) under scale 2, on an unrotated
    // body at (0, 3, 0), gives (2, 3, 0).
    return own->position() + r * scale(transform().lossyScale(), anchor_);
  }
  return transform().transformPoint(anchor_);
}

Vec3 SixDofJoint::worldConnectedAnchor() const {
  RigidBody* other = connectedBody_.get();
  // Without a connected body the anchor is already in world space.
  if (!other) return connectedAnchor_;
  if (other->isInWorld()) return other->position() + other->rotation() * scale(other->transform().lossyScale(), connectedAnchor_);
  return other->transform().transformPoint(connectedAnchor_);
}

bool SixDofJoint::isActive() const {
  if (!world_) return false;
  JointLink* link = world_->linkOf(*this);
  // A link can exist without a constraint, and such a joint counts as inactive.
  return link && link->constraint;
}

}  // namespace qv
