/*
 * Turns the hammer by setting its body's angular velocity on each physics step. Without
 * `_autoRotate` it steers towards `_rotAngle`; with it, it spins in the chosen direction or, once
 * that is cleared, returns to the start rotation or holds still. StopRotation opens a reset and
 * raises its event; steerTowards closes the reset near the target, and spin closes it when turning
 * starts again.
 */
#include "game/Behaviour_VLM_HammerRotation.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/schema/Schema.h"

namespace qv {
namespace {

constexpr float kDegToRadFactor = 0.017453292f;

// The rotation as an angle in degrees (0 to 360) and a unit axis; false when
// the axis is undefined, which is what a rotation of nothing left gives.
bool toAngleAxis(Quat q, float& degrees, Vec3& axis) {
  q = q.normalized();
  // Rounding can push w just past 1, which would make the square root and acos below return NaN.
  float w = std::clamp(q.w, -1.0f, 1.0f);
  float s = std::sqrt(1.0f - w * w);
  // Written as a negated comparison so that NaN is refused along with zero.
  if (!(s > 0.0f)) return false;
  // w is the cosine of half the angle, hence the doubling: w = 0 gives 180 degrees and w = -0.7071
  // about 270.
  degrees = 2.0f * std::acos(w) * kRadToDeg;
  axis = Vec3{q.x, q.y, q.z} / s;
  return std::isfinite(axis.x) && std::isfinite(axis.y) && std::isfinite(axis.z);
}

}  // namespace

void Behaviour_VLM_HammerRotation::describe(Schema<Behaviour_VLM_HammerRotation>& s) {
  using T = Behaviour_VLM_HammerRotation;
  s.field("_speed", &T::_speed)
      .field("_maxAngularVelocity", &T::_maxAngularVelocity)
      .field("_resetSpeed", &T::_resetSpeed)
      .field("_resetPosition", &T::_resetPosition)
      .field("_startRotation", &T::_startRotation)
      .field("_autoRotate", &T::_autoRotate)
      .field("_reseting", &T::_reseting)
      .field("_autoRotationDirection", &T::_autoRotationDirection)
      .field("_rotAngle", &T::_rotAngle);
  s.hook("OnResetingPosition", &T::OnResetingPosition).hook("OnResetingFinished", &T::OnResetingFinished);
  s.op("AutoRotateDirection", &T::AutoRotateDirection)
      .op("StopRotation", &T::StopRotation)
      .op("SetRotationAngle", &T::SetRotationAngle);
}

RigidBody* Behaviour_VLM_HammerRotation::_rb() const {
  RigidBody* rb = getComponent<RigidBody>();
  if (!rb) Log::error("Behaviour_VLM_HammerRotation on '" + name() + "' needs a RigidBody on the same object");
  return rb;
}

void Behaviour_VLM_HammerRotation::AutoRotateDirection(bool rotateClockwise) {
  _autoRotationDirection = rotateClockwise ? -1 : 1;
}

void Behaviour_VLM_HammerRotation::StopRotation(bool resetPosition) {
  _autoRotationDirection = 0;
  _resetPosition = resetPosition;
  // A repeated stop during a reset can still change `_resetPosition`, but does not raise the event
  // again.
  if (_reseting) return;
  _reseting = true;
  OnResetingPosition.raise();
}

void Behaviour_VLM_HammerRotation::SetRotationAngle(float angle) { _rotAngle = angle; }

void Behaviour_VLM_HammerRotation::onFirstFrame() {
  if (RigidBody* rb = _rb()) {
    rb->setMaxAngularVelocity(_maxAngularVelocity);
    // Spinning about the origin keeps the grip on the joint while the head swings.
    rb->setCenterOfMass({0, 0, 0});
  }
  _startRotation = transform().rotation();
}

void Behaviour_VLM_HammerRotation::onPhysicsStep() {
  RigidBody* rb = _rb();
  if (!rb) return;
  if (!_autoRotate) {
    // The sign is flipped, so a `_rotAngle` of 30 aims at -30 degrees about the forward axis.
    steerTowards(*rb, Quat::angleAxis(-_rotAngle, Vec3::forward()));
    return;
  }
  if (_autoRotationDirection != 0) spin(*rb);
  else if (_resetPosition) steerTowards(*rb, _startRotation);
  else rb->setAngularVelocity({0, 0, 0});
}

void Behaviour_VLM_HammerRotation::spin(RigidBody& rb) {
  // A spin that starts before the reset is over ends it here, so listeners still hear it finish.
  if (_reseting) endReset();
  transform().setLocalScale({1, 1, 1});
  rb.setAngularVelocity({0, 0, _speed * float(_autoRotationDirection)});
}

void Behaviour_VLM_HammerRotation::steerTowards(RigidBody& rb, Quat target) {
  // This is the turn from the target to the current rotation, so it points away from the goal; the
  // velocity is negated at the end for that reason.
  Quat remaining = transform().rotation() * target.inverse();
  float angle = 0;
  Vec3 axis;
  if (!toAngleAxis(remaining, angle, axis)) {
    rb.setAngularVelocity({0, 0, 0});
    if (_reseting) endReset();
    transform().setLocalScale({1, 1, 1});
    return;
  }
  // For example, 270 becomes -90, which reverses the turn.
  if (angle > 180) angle -= 360;  // the shorter way round
  float gain = _reseting ? _resetSpeed : _speed;
  // The speed is proportional to the angle left, so the body slows as it closes in: a gain of 10
  // gives about 15.7 radians per second at 90 degrees and 1.75 at 10.
  Vec3 w = axis.normalized() * (gain * kDegToRadFactor * angle);
  // A reset counts as finished once the wanted speed drops below 1, not at the exact angle. With a
  // `_resetSpeed` of 10 that is within about 5.7 degrees; later steps cover the rest using
  // `_speed`.
  if (w.length() < 1.0f && _reseting) endReset();
  rb.setAngularVelocity(-w);
}

void Behaviour_VLM_HammerRotation::endReset() {
  // Cleared before the event, so a listener that calls StopRotation can open a new reset.
  _reseting = false;
  OnResetingFinished.raise();
}

}  // namespace qv
