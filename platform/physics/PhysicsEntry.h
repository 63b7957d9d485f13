#pragma once
// The physics world's records (internal): one entry per Bullet collision
// object, one link per joint. Components point at their records; the world
// owns them.
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/BulletConvert.h"
#include "platform/runtime/Math.h"

namespace qv {

class Collider;
class RigidBody;
class SceneObject;
class SixDofJoint;

enum class EntryKind : uint8_t {
  Static,   // one solid collider without a body
  Trigger,  // one trigger collider, riding with a body or not
  Body,     // a rigid body and its solid colliders
  Mover,    // a character mover
};

struct PhysicsEntry {
  EntryKind kind = EntryKind::Static;
  int index = -1;                 // position in the world's list
  SceneObject* owner = nullptr;   // the object whose transform the entry follows
  RigidBody* body = nullptr;      // Body: its component; Trigger: the body it rides with
  // Child order of the shape; a removed collider leaves a null until the next build.
  std::vector<Collider*> colliders;
  // The only collider, with its id and layer, read without touching it:
  // contact gathering visits every entry pair each step.
  Collider* single = nullptr;
  uint32_t singleId = 0;
  int singleLayer = -1;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody unless a trigger
  bool inWorld = false;
  bool dirty = false;        // queued for a build
  // Offset from the owner's origin to Bullet's frame (the centre of mass of a
  // body, the centre of a single collider), in the owner's rotated frame at
  // world scale.
  Vec3 frameOffset;
  Vec3 inertiaPerMass{0.1f, 0.1f, 0.1f};
  uint32_t group = 0, mask = 0;  // layer bits and the layers they collide with
  // The owner's pose as last pushed or written back; a difference is a move
  // made outside the physics world.
  Vec3 syncedPos;
  Quat syncedRot;
  Vec3 syncedScale{1, 1, 1};
  bool dynamic = false;      // a body moved by forces (not kinematic)
  bool customMaterial = false;  // some collider differs from the default material
  float maxSpin = 0;         // angular speed limit of a body, radians per second
  bool wasActive = false;    // awake when the step began
  Vec3 stepVelocity;         // velocity when the step began
  bool moved = false;        // a kinematic move was applied this step

  btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
  // Bullet's frame for the owner at a pose; a mover stays upright.
  btTransform frameAt(Vec3 pos, Quat rot) const {
    if (kind == EntryKind::Mover) rot = Quat{};
    return toBt(pos + rot * frameOffset, rot);
  }
  Collider* colliderAt(int childIndex) const {
    if (single) return single;
    return childIndex >= 0 && size_t(childIndex) < colliders.size() ? colliders[size_t(childIndex)] : nullptr;
  }
  static PhysicsEntry* of(const btCollisionObject* o) { return static_cast<PhysicsEntry*>(o->getUserPointer()); }
};

struct JointLink {
  SixDofJoint* joint = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  PhysicsEntry* a = nullptr;  // this object's body
  PhysicsEntry* b = nullptr;  // the connected body; null for the world
  btMatrix3x3 basisB;         // the connected frame's axes, fixed when the joint is made
  bool dirty = true;          // remake the constraint
  bool framesDirty = false;   // only the anchors moved
};

}  // namespace qv
