/*
 * Writes two animation parameters from a character's motion. Each late frame movementAmount()
 * picks one speed source and turns it into a ratio, which onLateFrame() stores as a float.
 * Separately, the ground detector's enter and exit events set the airborne flag through
 * SetOnAirAnimation(). Both paths fetch the state machine through animator(), which logs and gives
 * null when there is none, so each caller tests the result before writing.
 */
#include "character/Behaviour_HumanoidBaseAnimationController.h"

#include <cmath>

#include "character/Behaviour_JoystickControllable.h"
#include "components/Behaviour_AutoMove.h"
#include "components/Behaviour_GroundDetector.h"
#include "platform/anim/ClipStateMachine.h"
#include "platform/events/Delegate.h"
#include "platform/log/Log.h"
#include "platform/nav/PathMover.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_HumanoidBaseAnimationController::describe(Schema<Behaviour_HumanoidBaseAnimationController>& s) {
  using T = Behaviour_HumanoidBaseAnimationController;
  s.field("_animator", &T::_animator)
      .field("_groundDetector", &T::_groundDetector)
      .field("_joystickController", &T::_joystickController)
      .field("_autoMove", &T::_autoMove)
      .field("_pathMover", &T::_pathMover)
      .field("_useCustomInput", &T::_useCustomInput)
      .field("_customCurrentSpeed", &T::_customCurrentSpeed)
      .field("_customMaxSpeed", &T::_customMaxSpeed);
  s.op("SetCustomCurrentSpeed", &T::SetCustomCurrentSpeed)
      .op("SetCustomMaxSpeed", &T::SetCustomMaxSpeed)
      .op("SetOnAirAnimation", &T::SetOnAirAnimation);
}

ClipStateMachine* Behaviour_HumanoidBaseAnimationController::animator() const {
  ClipStateMachine* a = _animator.get();
  if (!a) Log::error("Behaviour_HumanoidBaseAnimationController on '" + object().name() + "' has no animation state machine");
  return a;
}

void Behaviour_HumanoidBaseAnimationController::onFirstFrame() {
  // subscribed_ remembers the detector that was really hooked, so onDestroy() detaches from that
  // one even if _groundDetector is pointed elsewhere later. Testing it here also keeps a second
  // call from adding the handlers twice.
  if (Behaviour_GroundDetector* g = _groundDetector.get(); g && !subscribed_) {
    g->OnGroundEnter += Delegate<void()>(this, &Behaviour_HumanoidBaseAnimationController::groundEnter);
    g->OnGroundExit += Delegate<void()>(this, &Behaviour_HumanoidBaseAnimationController::groundExit);
    subscribed_ = g;
  }
}

void Behaviour_HumanoidBaseAnimationController::onDestroy() {
  if (Behaviour_GroundDetector* g = subscribed_.get()) {
    g->OnGroundEnter -= Delegate<void()>(this, &Behaviour_HumanoidBaseAnimationController::groundEnter);
    g->OnGroundExit -= Delegate<void()>(this, &Behaviour_HumanoidBaseAnimationController::groundExit);
  }
}

void Behaviour_HumanoidBaseAnimationController::SetOnAirAnimation(bool state) {
  if (ClipStateMachine* a = animator()) a->setBool(kOnAir, state);
}

namespace {
float horizontalSpeed(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
}  // namespace

// The first source present decides, even when its answer is 0: a joystick controller in Transform
// mode gives 0 and the auto-mover is not asked. The ratio is not clamped, so a custom speed of 3
// over a maximum of 2 gives 1.5.
float Behaviour_HumanoidBaseAnimationController::movementAmount() const {
  if (_useCustomInput) return _customCurrentSpeed / _customMaxSpeed;
  if (Behaviour_JoystickControllable* j = _joystickController.get()) {
    SceneObject& o = j->object();
    switch (j->movementType()) {
      case MovementType::RigidbodyVelocity:
        // Only x and z count, so a fall does not read as running: velocity (3, -9, 4) with speed
        // 10 gives 5 / 10 = 0.5.
        if (RigidBody* rb = o.getComponent<RigidBody>()) return horizontalSpeed(rb->velocity()) / j->speed();
        return 0;
      case MovementType::CharacterController:
        if (CharacterMover* m = o.getComponent<CharacterMover>()) return horizontalSpeed(m->velocity()) / j->speed();
        return 0;
      case MovementType::Transform: return 0;
    }
  }
  if (Behaviour_AutoMove* a = _autoMove.get()) return a->velocity() != Vec3{} ? 1.0f : 0.0f;
  if (PathMover* p = _pathMover.get()) return p->velocity().length() / p->maxSpeed;
  return 0;
}

void Behaviour_HumanoidBaseAnimationController::onLateFrame() {
  Behaviour_GroundDetector* g = _groundDetector.get();
  // Leaving before the write is what holds the last amount during a jump. With no detector set the
  // character is treated as grounded.
  if (g && !g->isGrounded()) return;
  ClipStateMachine* a = animator();
  if (!a) return;
  const float amount = movementAmount();
  a->setFloat(kMovementAmount, std::isnan(amount) ? 0.0f : amount);
}

}  // namespace qv
