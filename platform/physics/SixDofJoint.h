#pragma once
// Joins the rigid body on this object to a connected body (or to a fixed
// point in the world when none is set). Each of the six axes of the joint
// frame is locked, limited or free; an optional spring drives the rotation
// towards a target. The joint frame's axes are `axis` and `secondaryAxis` of
// this object; the relative rotation of the two bodies when the joint is made
// is its rest rotation.
#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class PhysicsWorld;
class RigidBody;

enum class JointMotion { Locked, Limited, Free };

class SixDofJoint : public Component {
 public:
  RigidBody* connectedBody() const { return connectedBody_.get(); }
  void setConnectedBody(RigidBody* body);
  // In this object's local space.
  Vec3 anchor() const { return anchor_; }
  void setAnchor(Vec3 local);
  // In the connected body's local space, or in world space without one. May
  // change while the joint runs: the bodies are pulled to the new anchor.
  Vec3 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec3 anchor);
  Vec3 axis() const { return axis_; }
  void setAxis(Vec3 local);
  Vec3 secondaryAxis() const { return secondaryAxis_; }
  void setSecondaryAxis(Vec3 local);

  // Axis 0, 1, 2 = the joint frame's x, y, z.
  JointMotion linearMotion(int axis) const;
  void setLinearMotion(int axis, JointMotion m);
  JointMotion angularMotion(int axis) const;
  void setAngularMotion(int axis, JointMotion m);
  // Limited linear axes stay within ±linearLimit of the anchor.
  float linearLimit() const { return linearLimit_; }
  void setLinearLimit(float distance);
  // Degrees: x has a low and a high limit, y and z a symmetric one.
  Vec2 angularLimitX() const { return angularLimitX_; }
  void setAngularLimitX(Vec2 lowHigh);
  float angularLimitY() const { return angularLimitY_; }
  void setAngularLimitY(float degrees);
  float angularLimitZ() const { return angularLimitZ_; }
  void setAngularLimitZ(float degrees);

  // A spring on the unlocked angular axes towards `targetRotation` (relative
  // to the rest rotation); off while both spring and damper are 0.
  float driveSpring() const { return driveSpring_; }
  float driveDamper() const { return driveDamper_; }
  void setDrive(float spring, float damper);
  Quat targetRotation() const { return targetRotation_; }
  void setTargetRotation(Quat q);

  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

  // The two anchor points in world space; they coincide while the joint holds.
  Vec3 worldAnchor() const;
  Vec3 worldConnectedAnchor() const;
  // Whether the joint acts on the bodies now.
  bool isActive() const;

  void onEnable() override;
  void onDisable() override;

  static void describe(Schema<SixDofJoint>& s);

 private:
  friend class PhysicsWorld;
  friend class WorldJoints;

  void changed();
  void framesChanged();
  JointMotion* linearSlot(int axis);
  JointMotion* angularSlot(int axis);

  Ref<RigidBody> connectedBody_;
  Vec3 anchor_{};
  Vec3 connectedAnchor_{};
  Vec3 axis_{1, 0, 0};
  Vec3 secondaryAxis_{0, 1, 0};
  // One field per axis, so scene files can name each.
  JointMotion linearX_ = JointMotion::Free, linearY_ = JointMotion::Free, linearZ_ = JointMotion::Free;
  JointMotion angularX_ = JointMotion::Free, angularY_ = JointMotion::Free, angularZ_ = JointMotion::Free;
  float linearLimit_ = 0.0f;
  Vec2 angularLimitX_{-45.0f, 45.0f};
  float angularLimitY_ = 45.0f;
  float angularLimitZ_ = 45.0f;
  float driveSpring_ = 0.0f;
  float driveDamper_ = 0.0f;
  Quat targetRotation_{};
  bool enableCollision_ = false;

  PhysicsWorld* world_ = nullptr;
};

}  // namespace qv
