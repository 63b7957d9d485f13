/*
 * Slides an object along its own right axis by the first finger's horizontal drag. onFrame() works
 * out _targetVelocity in either mode; the CharacterController mode then eases _currentVelocity
 * toward it and moves at once, while the RigidbodyAcceleration mode leaves it for onPhysicsStep()
 * to apply as a force.
 */
#include "character/Behaviour_SlideFollow.h"

#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {
namespace {

Vec3 moveToward(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 d = to - from;
  const float length = d.length();
  // Within one step of the goal the goal itself is returned, so the value never overshoots and
  // swings around it: from 0 to 5 in steps of 2 it goes 2, 4, 5.
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}

}  // namespace

void Behaviour_SlideFollow::describe(Schema<Behaviour_SlideFollow>& s) {
  using T = Behaviour_SlideFollow;
  s.field("_movementType", &T::_movementType).field("_slideSensibility", &T::_slideSensibility);
}

void Behaviour_SlideFollow::onFrame() {
  const auto& fingers = runtime().system<InputState>().touchInput().fingers();
  _targetVelocity = fingers.empty() ? Vec3{} : transform().right() * (fingers.front().scaledDelta().x * _slideSensibility);
  if (_movementType != SlideFollowMovement::CharacterController) return;
  CharacterMover* mover = object().getComponent<CharacterMover>();
  if (!mover) {
    Log::error("Behaviour_SlideFollow on '" + name() + "' needs a character mover");
    return;
  }
  // Lifting the finger sets the target to zero, and the mover glides to rest. In frames of 0.02 s
  // the step is 2, so a velocity of 5 goes 3, 1, 0.
  _currentVelocity = moveToward(_currentVelocity, _targetVelocity, 100 * time().delta);
  mover->move(_currentVelocity);  // the value itself is the frame's displacement
}

void Behaviour_SlideFollow::onPhysicsStep() {
  if (_movementType != SlideFollowMovement::RigidbodyAcceleration) return;
  RigidBody* body = object().getComponent<RigidBody>();
  if (!body) {
    Log::error("Behaviour_SlideFollow on '" + name() + "' needs a rigid body");
    return;
  }
  _currentVelocity = _targetVelocity;
  body->addForce(_currentVelocity * time().physicsStep, ForceMode::Acceleration);
}

}  // namespace qv
