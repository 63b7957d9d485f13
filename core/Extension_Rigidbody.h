#pragma once
#include "platform/runtime/Math.h"

namespace qv {

class RigidBody;

class Extension_Rigidbody {
 public:
  // Adds the torque cross(forward, lookDirection) × angle × speed, the angle
  // being the unsigned angle in degrees between the body's forward direction
  // and lookDirection; the cross product is left unnormalised.
  static void RotateTowardWithTorque(RigidBody& rb, Vec3 lookDirection, float speed);
};

}  // namespace qv
