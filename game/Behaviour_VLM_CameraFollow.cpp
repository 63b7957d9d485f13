/*
 * Works out a goal from the target's position and the offset each late frame, then jumps or eases
 * the object to it. The jump serves the first target seen and a smooth time of 0. The target is
 * looked up anew each time, so a change of player needs no call here.
 */
#include "game/Behaviour_VLM_CameraFollow.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_CameraFollow::describe(Schema<Behaviour_VLM_CameraFollow>& s) {
  using T = Behaviour_VLM_CameraFollow;
  s.field("_target", &T::_target).field("_offset", &T::_offset).field("_smoothTime", &T::_smoothTime);
  s.op("SnapToTarget", &T::SnapToTarget);
}

Transform* Behaviour_VLM_CameraFollow::target() const {
  if (Transform* t = _target.get()) return t;
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->playerTransform() : nullptr;
}

void Behaviour_VLM_CameraFollow::setSmoothTime(float seconds) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(seconds >= 0)) {
    Log::error("Behaviour_VLM_CameraFollow on '" + name() +
               "': the smooth time must be 0 or more seconds; the old one is kept");
    return;
  }
  _smoothTime = seconds;
}

void Behaviour_VLM_CameraFollow::onCreate() {
  // A value loaded into the field does not pass through setSmoothTime, so it is checked again
  // here.
  if (!(_smoothTime >= 0)) {
    Log::error("Behaviour_VLM_CameraFollow on '" + name() + "': the smooth time must be 0 or more seconds; 0 is used");
    _smoothTime = 0;
  }
}

bool Behaviour_VLM_CameraFollow::desiredPosition(Vec3& out) const {
  Transform* t = target();
  if (!t) return false;
  // The offset is added along the world axes and does not turn with the target: with (0, 2, -12),
  // a target at (5, 1, 0) gives (5, 3, -12).
  out = t->position() + _offset;
  return true;
}

void Behaviour_VLM_CameraFollow::SnapToTarget() {
  Vec3 goal;
  if (!desiredPosition(goal)) return;
  transform().setPosition(goal);
  _hadTarget = true;
}

void Behaviour_VLM_CameraFollow::onLateFrame() {
  Vec3 goal;
  if (!desiredPosition(goal)) return;  // keep the last place while no player is registered
  // Handling 0 here also keeps it out of the division below.
  if (!_hadTarget || _smoothTime <= 0) {
    SnapToTarget();
    return;
  }
  // Exponential easing: the share of the way covered depends only on dt, so
  // frames of any length approach the target at the same rate.
  float t = 1.0f - std::exp(-time().delta / _smoothTime);
  // With a smooth time of 0.25, a frame of 0.02 s covers about 7.7% of the way; two of them cover
  // 14.8%, as one frame of 0.04 s does.
  transform().setPosition(lerp(transform().position(), goal, t));
}

}  // namespace qv
