/*
 * Steers a body by torque about the cross product's axis; the torque vanishes when the two
 * directions are parallel or opposite.
 */
#include "core/Extension_Rigidbody.h"

#include "platform/physics/RigidBody.h"

namespace qv {

void Extension_Rigidbody::RotateTowardWithTorque(RigidBody& rb, Vec3 lookDirection, float speed) {
  Vec3 forward = rb.transform().forward();
  float angle = angleBetween(forward, lookDirection);
  rb.addTorque(cross(forward, lookDirection) * angle * speed);
}

}  // namespace qv
