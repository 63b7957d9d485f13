/*
 * Each physics step clears the recorded velocity, checks whether movement is allowed, and then
 * applies direction times speed times step length by the selected means. The record is filled only
 * once the needed component is found, so it stays zero when the mover is gated or lacks that
 * component. Speed changes made between steps take effect at the next one.
 */
#include "components/Behaviour_AutoMove.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_AutoMove::describe(Schema<Behaviour_AutoMove>& s) {
  using T = Behaviour_AutoMove;
  s.field("moveType", &T::moveType)
      .field("requiredGameState", &T::requiredGameState)
      .field("dontRequideGameState", &T::dontRequideGameState)
      .field("moveDirection", &T::moveDirection)
      .field("moveSpeed", &T::moveSpeed)
      .field("_velocity", &T::_velocity);
  s.op("SetMoveSpeed", &T::SetMoveSpeed).op("UpdateSpeed", &T::UpdateSpeed).op("StopMoving", &T::StopMoving);
}

RigidBody* Behaviour_AutoMove::body() const {
  RigidBody* rb = getComponent<RigidBody>();
  if (!rb) Log::error("Behaviour_AutoMove on '" + name() + "' needs a RigidBody on the same object");
  return rb;
}

void Behaviour_AutoMove::StopMoving() {
  // The body is looked up directly, not through body(), because a mover that works without a rigid
  // body may be stopped too and that is no error.
  if (RigidBody* rb = getComponent<RigidBody>()) rb->setVelocity({0, 0, 0});
  // The zero speed lasts until SetMoveSpeed or UpdateSpeed changes it.
  moveSpeed = 0;
}

// Without a game manager there is no state to be in, so a gated mover stays put.
bool Behaviour_AutoMove::mayMove() const {
  // The flag is tested first, so an ungated mover needs no game manager.
  if (dontRequideGameState) return true;
  GameManager* gm = GameManager::instance.get();
  return gm && gm->gameState == requiredGameState;
}

void Behaviour_AutoMove::onPhysicsStep() {
  _velocity = {};
  if (mayMove()) move(time().physicsStep);
}

void Behaviour_AutoMove::move(float dt) {
  // Direction is not normalized, so its length scales the step too: (0, 0, 2) at speed 5 over 0.02
  // s gives 0.2 along z.
  const Vec3 step = moveDirection * moveSpeed * dt;
  switch (moveType) {
    case MoveType::RigidbodyForce:
      if (RigidBody* rb = body()) {
        _velocity = step;
        rb->addForce(_velocity, ForceMode::Acceleration);
      }
      return;
    case MoveType::RigidbodyVelocity:
      if (RigidBody* rb = body()) {
        Vec3 v = rb->velocity();
        // Axes with no direction keep the body's own velocity, so a fall along y goes on under a
        // sideways mover. With direction (0, 0, 1), a step of 0.1 and a body at (2, -3, 7), the
        // result is (2, -3, 0.1).
        for (int axis = 0; axis < 3; ++axis)
          if (moveDirection[axis] != 0) v[axis] = step[axis];
        // In this mode the record holds the body's whole velocity, including the axes left alone.
        _velocity = v;
        rb->setVelocity(v);
      }
      return;
    case MoveType::RigidbodyMovePosition:
      if (RigidBody* rb = body()) {
        _velocity = step;
        // The step is an offset, while movePosition takes a target, so the current position is
        // added.
        rb->movePosition(rb->position() + _velocity);
      }
      return;
    case MoveType::DirectTranslate:
      _velocity = step;
      transform().translate(_velocity);
      return;
    case MoveType::CharacterController:
      if (auto* mover = getComponent<CharacterMover>()) {
        _velocity = step;
        mover->move(_velocity);
      } else {
        Log::error("Behaviour_AutoMove on '" + name() + "' needs a CharacterMover on the same object");
      }
      return;
  }
}

}  // namespace qv
