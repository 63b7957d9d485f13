/*
 * Changes the vertical velocity of the body on the same object directly, so the effect does not
 * depend on its mass.
 */
#include "game/Behaviour_VLM_CustomGravity.h"

#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_CustomGravity::describe(Schema<Behaviour_VLM_CustomGravity>& s) {
  s.field("_gravity", &Behaviour_VLM_CustomGravity::_gravity);
}

RigidBody* Behaviour_VLM_CustomGravity::_rb() const {
  RigidBody* rb = getComponent<RigidBody>();
  if (!rb) Log::error("Behaviour_VLM_CustomGravity on '" + name() + "' needs a RigidBody on the same object");
  return rb;
}

void Behaviour_VLM_CustomGravity::onPhysicsStep() {
  // Scaling by the step length keeps the pull the same at other step rates: -6 with a step of 0.02
  // adds -0.12.
  if (RigidBody* rb = _rb()) rb->setVelocity(rb->velocity() + Vec3::up() * (_gravity * time().physicsStep));
}

}  // namespace qv
