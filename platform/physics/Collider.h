#pragma once
// Base of every shape that takes part in the physics world. A collider moves
// with the nearest enabled rigid body on its object or its parents (several
// colliders under one body form one compound shape); without a body it is
// static. A trigger detects overlaps and pushes nothing.
#include <cstdint>
#include <memory>

#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/Component.h"

class btCollisionShape;

namespace qv {

template <class T>
class Schema;
class PhysicsWorld;
struct PhysicsEntry;
class RigidBody;
struct TrackedPair;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on);
  // Offset of the shape from the object's origin, in the object's local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  // Surface material; a pair combines both sides' values by their average.
  static constexpr float kDefaultFriction = 0.6f;
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);

  // The body this collider moves with; null when it is static or not in the
  // world (disabled, or its object inactive).
  RigidBody* attachedRigidBody() const { return link_.entry ? link_.body : nullptr; }
  // World-space box around the shape from the current transform. A disabled
  // collider reports the box it would have, so it can serve as a query volume.
  virtual Bounds bounds() const = 0;

  void onEnable() override;
  void onDisable() override;

  static void describe(Schema<Collider>& s);

 protected:
  friend class PhysicsWorld;
  friend class WorldMembers;
  friend class WorldBuild;
  friend class WorldSync;
  friend class WorldMove;
  friend class ContactTracker;

  // The shape at a world scale, centred on the collider's centre.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
  // Volume at a world scale; bodies weigh their colliders by it.
  virtual float volume(Vec3 scale) const = 0;
  // A character mover keeps a body of its own and never joins another.
  virtual bool isMover() const { return false; }
  // Size changes rebuild the shape before the next step or query.
  void shapeChanged();
  bool hasDefaultMaterial() const { return friction_ == kDefaultFriction && bounciness_ == 0; }
  // The centre in world space and the world scale, from the transform.
  Vec3 worldCenter() const;
  Vec3 worldScale() const;
  PhysicsWorld* physicsWorld() const { return world_; }
  PhysicsEntry* physicsEntry() const { return link_.entry; }

 private:
  // Where the collider sits in the physics world; owned by the world.
  struct Link {
    PhysicsEntry* entry = nullptr;  // null while waiting for a place
    int slot = -1;                  // child index in the entry's shape
    uint32_t id = 0;                // registration order: stable pair keys and ordering
    // Its contacts and overlaps in progress, linked through them by the contact tracker.
    TrackedPair* pairList = nullptr;
    uint64_t chain = 0;             // signature of the parent chain at placement
    int layer = -1;
    Vec3 scale;                     // world scale the shape was built at
    Vec3 relPos;                    // placement relative to the entry's owner object
    Quat relRot;
    // Whose components hear its contacts: its own object and the object of
    // the body it moves with, when that is another.
    SceneObject* receivers[2] = {nullptr, nullptr};
    RigidBody* body = nullptr;      // the body it moves with
    // The contact hooks its receivers' components have, looked up at the
    // contact tracker's listeners version `hooksVersion` (0: never).
    uint32_t hooks = 0;
    uint64_t hooksVersion = 0;
  };

  bool isTrigger_ = false;
  Vec3 center_{};
  float friction_ = kDefaultFriction;
  float bounciness_ = 0.0f;
  PhysicsWorld* world_ = nullptr;
  Link link_;
};

}  // namespace qv
