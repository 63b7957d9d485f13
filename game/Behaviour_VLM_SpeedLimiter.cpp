/*
 * Reads the body's velocity on each physics step, passes it through limited() and writes it back,
 * so speed gained in between is cut at the next step.
 */
#include "game/Behaviour_VLM_SpeedLimiter.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_SpeedLimiter::describe(Schema<Behaviour_VLM_SpeedLimiter>& s) {
  s.field("_maxUpSpeed", &Behaviour_VLM_SpeedLimiter::_maxUpSpeed)
      .field("_limitX", &Behaviour_VLM_SpeedLimiter::_limitX)
      .field("_maxSideSpeed", &Behaviour_VLM_SpeedLimiter::_maxSideSpeed);
}

RigidBody* Behaviour_VLM_SpeedLimiter::_rb() const {
  RigidBody* rb = getComponent<RigidBody>();
  if (!rb) Log::error("Behaviour_VLM_SpeedLimiter on '" + name() + "' needs a RigidBody on the same object");
  return rb;
}

Vec3 Behaviour_VLM_SpeedLimiter::limited(Vec3 v) const {
  // copysign keeps the direction: with a limit of 5, -8 becomes -5. Upwards 9 becomes 5, while -20
  // stays.
  float x = _limitX && std::fabs(v.x) > _maxSideSpeed ? std::copysign(_maxSideSpeed, v.x) : v.x;
  return {x, std::min(v.y, _maxUpSpeed), v.z};
}

void Behaviour_VLM_SpeedLimiter::onPhysicsStep() {
  if (RigidBody* rb = _rb()) rb->setVelocity(limited(rb->velocity()));
}

}  // namespace qv
