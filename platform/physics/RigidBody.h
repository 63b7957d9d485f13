#pragma once
// A body moved by the physics world: dynamic (forces, gravity, contacts) or
// kinematic (moved by code, pushing dynamic bodies out of its way). Its shape
// is made of the colliders on its object and on children without a body of
// their own. The world writes the body's pose back to the transform after
// every step; setting the transform directly teleports the body.
#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class PhysicsWorld;
struct PhysicsEntry;

class RigidBody : public Component {
 public:
  float mass() const { return mass_; }
  // A mass must be positive; anything else is refused with an error.
  void setMass(float mass);
  // Linear and angular drag slow the body by 1 / (1 + drag × step) each step.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool on);
  AxisLocks constraints() const { return constraints_; }
  void setConstraints(AxisLocks locks);
  // Radians per second; the world clamps the spin inside every step.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float limit);

  // Local to the object. Until set, it is the volume-weighted centre of the
  // body's colliders.
  Vec3 centerOfMass() const;
  void setCenterOfMass(Vec3 local);
  void resetCenterOfMass();
  Vec3 worldCenterOfMass() const;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(Vec3 w);
  // The object's world pose as the physics world holds it.
  Vec3 position() const;
  Quat rotation() const;

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  // Kinematic bodies travel to the pose during the next step and push what is
  // in the way; a dynamic body is placed there at the next step.
  void movePosition(Vec3 worldPosition);
  void moveRotation(Quat worldRotation);

  bool isSleeping() const;
  void wakeUp();
  void sleep();
  // Whether the body takes part in the physics world (enabled, object active).
  bool isInWorld() const { return entry_ != nullptr; }

  // Authored values are checked here: a bad one is reported and replaced by the default.
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  static void describe(Schema<RigidBody>& s);

 private:
  friend class PhysicsWorld;
  friend class WorldMembers;
  friend class WorldBuild;
  friend class WorldSync;
  friend class WorldMove;
  friend class WorldJoints;

  void changed();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  AxisLocks constraints_ = AxisLocks::None;
  float maxAngularVelocity_ = 50.0f;
  bool autoCenterOfMass_ = true;
  Vec3 centerOfMass_{};
  // Kept while the body is outside the world, applied when it enters.
  Vec3 velocity_{};
  Vec3 angularVelocity_{};
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vec3 movePosition_{};
  Quat moveRotation_{};

  PhysicsWorld* world_ = nullptr;
  PhysicsEntry* entry_ = nullptr;
};

}  // namespace qv
