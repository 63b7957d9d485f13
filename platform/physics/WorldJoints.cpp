// Joints as Bullet constraints: made when both bodies are in the world,
// their anchors kept in each body's frame.
#include <algorithm>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SixDofJoint.h"
#include "platform/physics/WorldParts.h"
#include "platform/runtime/SceneObject.h"

namespace qv {
namespace {

// Columns: the joint's x (axis), y (secondary axis made square to it), z.
btMatrix3x3 jointBasis(Vec3 axis, Vec3 secondary) {
  Vec3 x = axis.normalized();
  if (x.sqrLength() == 0) x = Vec3::right();
  Vec3 z = cross(x, secondary).normalized();
  if (z.sqrLength() == 0) z = cross(x, std::fabs(x.y) < 0.9f ? Vec3::up() : Vec3::right()).normalized();
  Vec3 y = cross(z, x);
  return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// Locked axes have equal limits, free ones a low limit above the high one.
void applyMotion(btGeneric6DofSpring2Constraint& c, const SixDofJoint& j) {
  for (int i = 0; i < 3; ++i) {
    float limit = j.linearLimit();
    switch (j.linearMotion(i)) {
      case JointMotion::Locked: c.setLimit(i, 0, 0); break;
      case JointMotion::Limited: c.setLimit(i, -limit, limit); break;
      case JointMotion::Free: c.setLimit(i, 1, -1); break;
    }
  }
  float lows[3] = {j.angularLimitX().x, -j.angularLimitY(), -j.angularLimitZ()};
  float highs[3] = {j.angularLimitX().y, j.angularLimitY(), j.angularLimitZ()};
  btVector3 target;
  // Bullet measures the connected frame against this one; the target turns this body.
  btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(toBt(j.targetRotation().inverse())), target);
  const bool drive = j.driveSpring() > 0 || j.driveDamper() > 0;
  for (int i = 0; i < 3; ++i) {
    switch (j.angularMotion(i)) {
      case JointMotion::Locked: c.setLimit(3 + i, 0, 0); break;
      case JointMotion::Limited: c.setLimit(3 + i, lows[i] * kDegToRad, highs[i] * kDegToRad); break;
      case JointMotion::Free: c.setLimit(3 + i, 1, -1); break;
    }
    if (drive && j.angularMotion(i) != JointMotion::Locked) {
      c.enableSpring(3 + i, true);
      c.setStiffness(3 + i, j.driveSpring());
      c.setDamping(3 + i, j.driveDamper());
      c.setEquilibriumPoint(3 + i, target[i]);
    }
  }
}

}  // namespace

WorldJoints::WorldJoints(WorldParts& parts) : w_(parts), s_(parts.state) {}

WorldJoints::~WorldJoints() = default;

void WorldJoints::add(SixDofJoint& j) {
  if (linkOf(j)) return;
  auto link = std::make_unique<JointLink>();
  link->joint = &j;
  links_.push_back(std::move(link));
}

void WorldJoints::remove(SixDofJoint& j) {
  auto it = std::find_if(links_.begin(), links_.end(), [&](auto& l) { return l->joint == &j; });
  if (it == links_.end()) return;
  JointLink& link = **it;
  if (link.constraint) {
    s_.bt->world.removeConstraint(link.constraint.get());
    if (link.a) link.a->object->activate(true);
    if (link.b) link.b->object->activate(true);
  }
  links_.erase(it);
}

void WorldJoints::changed(SixDofJoint& j, bool framesOnly) {
  JointLink* link = linkOf(j);
  if (!link) return;
  if (framesOnly && link->constraint) link->framesDirty = true;
  else link->dirty = true;
}

JointLink* WorldJoints::linkOf(const SixDofJoint& j) const {
  for (auto& l : links_)
    if (l->joint == &j) return l.get();
  return nullptr;
}

void WorldJoints::apply() {
  for (auto& link : links_) {
    if (link->dirty) build(*link);
    else if (link->framesDirty) setFrames(*link);
  }
}

void WorldJoints::bodyCame(const RigidBody& rb) {
  for (auto& link : links_)
    if (&link->joint->object() == &rb.object() || link->joint->connectedBody() == &rb) link->dirty = true;
}

// A joint whose body leaves goes idle; it is made again when that body
// comes back (bodyCame), never re-aimed at the world.
void WorldJoints::dropJointsOf(PhysicsEntry& e) {
  for (auto& link : links_) {
    if (link->a != &e && link->b != &e) continue;
    if (link->constraint) s_.bt->world.removeConstraint(link->constraint.get());
    link->constraint.reset();
    link->a = link->b = nullptr;
  }
}

void WorldJoints::framesMoved(const PhysicsEntry& e) {
  for (auto& link : links_)
    if (link->constraint && (link->a == &e || link->b == &e)) link->framesDirty = true;
}

void WorldJoints::release() {
  for (auto& link : links_) {
    if (link->constraint) s_.bt->world.removeConstraint(link->constraint.get());
    link->joint->world_ = nullptr;
  }
}

void WorldJoints::build(JointLink& link) {
  if (link.constraint) s_.bt->world.removeConstraint(link.constraint.get());
  link.constraint.reset();
  link.dirty = link.framesDirty = false;
  link.a = link.b = nullptr;
  SixDofJoint& j = *link.joint;
  RigidBody* own = j.getComponent<RigidBody>();
  if (!own || !own->entry_) {
    Log::error("The joint on " + j.name() + " needs an enabled rigid body on the same object");
    return;
  }
  RigidBody* other = j.connectedBody();
  if (other == own) {
    Log::error("The joint on " + j.name() + " cannot connect its body to itself");
    return;
  }
  if (other && !other->entry_) return;  // waits for the connected body to be enabled
  link.a = own->entry_;
  link.b = other ? other->entry_ : nullptr;
  btRigidBody& a = *link.a->rigid();
  btRigidBody& b = link.b ? *link.b->rigid() : btTypedConstraint::getFixedBody();
  // The rest rotation is the bodies' relative rotation now.
  btMatrix3x3 basisA = jointBasis(j.axis(), j.secondaryAxis());
  link.basisB = b.getWorldTransform().getBasis().transpose() * a.getWorldTransform().getBasis() * basisA;
  link.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, btTransform::getIdentity(),
                                                                      btTransform::getIdentity(), RO_XYZ);
  setFrames(link);
  btGeneric6DofSpring2Constraint& c = *link.constraint;
  applyMotion(c, j);
  s_.bt->world.addConstraint(&c, !j.enableCollision());
  a.activate(true);
  b.activate(true);
}

// Anchors in each body's frame (its centre of mass): they move with the
// body's colliders and with set anchors; the axes stay as made.
void WorldJoints::setFrames(JointLink& link) {
  link.framesDirty = false;
  if (!link.constraint || !link.a) return;
  SixDofJoint& j = *link.joint;
  Vec3 scaleA = link.a->owner->transform().lossyScale();
  btTransform frameA(jointBasis(j.axis(), j.secondaryAxis()), toBt(scale(scaleA, j.anchor()) - link.a->frameOffset));
  btTransform frameB(link.basisB, toBt(j.connectedAnchor()));
  if (link.b) {
    Vec3 scaleB = link.b->owner->transform().lossyScale();
    frameB.setOrigin(toBt(scale(scaleB, j.connectedAnchor()) - link.b->frameOffset));
  }
  link.constraint->setFrames(frameA, frameB);
  link.a->object->activate(true);
  if (link.b) link.b->object->activate(true);
}

}  // namespace qv
