/*
 * Reads a direction once per frame and applies it in one of three ways. onFrame() runs
 * InputUpdate(), which stores the direction and velocity, then moves the object at once in the
 * Transform and CharacterController modes; in the RigidbodyVelocity mode onPhysicsStep() uses the
 * stored values on the physics clock instead. Each mode's update method calls GravityUpdate()
 * before its own horizontal motion. UpdateComponents() stands apart: it adds and removes physics
 * components for the current mode, and changing the mode does not call it.
 */
#include "character/Behaviour_JoystickControllable.h"

#include "core/GameManager.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyInput.h"
#include "platform/input/UiJoystick.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_JoystickControllable::describe(Schema<Behaviour_JoystickControllable>& s) {
  using T = Behaviour_JoystickControllable;
  s.field("_joystick", &T::_joystick)
      .field("_movementType", &T::_movementType)
      .field("_speed", &T::_speed)
      .field("_customGravity", &T::_customGravity)
      .field("_isSmooth", &T::_isSmooth)
      .field("_rotateTowardInput", &T::_rotateTowardInput)
      .field("_cameraBasedMovement", &T::_cameraBasedMovement)
      .field("_movementDirection", &T::_movementDirection)
      .field("_movementVelocity", &T::_movementVelocity);
  s.op("ChangeSpeed", &T::ChangeSpeed)
      .op("UpdateComponents", &T::UpdateComponents)
      .op("SetControlMode", static_cast<void (T::*)(int)>(&T::SetControlMode))
      .op("SetNewJoystick", static_cast<void (T::*)(SceneObject*)>(&T::SetNewJoystick));
}

void Behaviour_JoystickControllable::SetControlMode(int newControlMode) {
  // The number is checked before the cast because a value outside 0 to 2 would match no branch in
  // the update methods, and the object would simply stop moving. A rejected number leaves the old
  // mode in force.
  if (newControlMode < 0 || newControlMode > int(MovementType::CharacterController)) {
    Log::error("Behaviour_JoystickControllable on '" + object().name() + "': " + std::to_string(newControlMode) +
               " is not a movement type (0 to 2)");
    return;
  }
  _movementType = MovementType(newControlMode);
}

UiJoystick* Behaviour_JoystickControllable::joystick() const { return _joystick.get(); }

void Behaviour_JoystickControllable::SetNewJoystick(UiJoystick* newJoystick) { _joystick = newJoystick; }

void Behaviour_JoystickControllable::SetNewJoystick(SceneObject* newJoystick) {
  // A null object clears the joystick silently; an object without one clears it too, but logs
  // first. Either way InputUpdate() then reports the lack of a joystick on each frame.
  UiJoystick* stick = newJoystick ? newJoystick->getComponent<UiJoystick>() : nullptr;
  if (newJoystick && !stick) Log::error("'" + newJoystick->name() + "' has no joystick to control '" + object().name() + "' with");
  _joystick = stick;
}

void Behaviour_JoystickControllable::onFrame() {
  // Input comes first so that the move below uses this frame's direction and, when turning is on,
  // this frame's facing.
  InputUpdate();
  const float dt = time().delta;
  if (_movementType == MovementType::Transform) TransformUpdate(dt);
  else if (_movementType == MovementType::CharacterController) CharacterControllerUpdate(dt);
}

void Behaviour_JoystickControllable::onPhysicsStep() {
  if (_movementType == MovementType::RigidbodyVelocity) RbVelocityUpdate(time().physicsStep);
}

void Behaviour_JoystickControllable::onDisable() { _movementDirection = {}; }

// Needs _joystick to be set; InputUpdate() checks that before calling. The stick wins whenever it
// is deflected at all, so the keyboard is read only while the stick rests at exactly zero.
Vec3 Behaviour_JoystickControllable::rawInput() const {
  Vec2 stick = _joystick->direction();
  Vec3 d{stick.x, 0, stick.y};
  if (d != Vec3{}) return d;
  KeyInput& keys = runtime().system<InputState>().keyInput();
  d = {keys.axis("Horizontal"), 0, keys.axis("Vertical")};
  // Two keys held together give (1, 0, 1), of length 1.41, which would walk faster than one key;
  // it becomes about (0.71, 0, 0.71). Shorter vectors such as (0.5, 0, 0) are kept, so a partly
  // ramped axis still means a slower walk.
  return d.length() > 1 ? d.normalized() : d;
}

Vec3 Behaviour_JoystickControllable::cameraRelative(Vec3 d) const {
  Camera* camera = Camera::main();
  if (!camera) {
    Log::error("Behaviour_JoystickControllable on '" + object().name() + "' moves relative to the main camera, but there is none");
    return d;
  }
  const Transform& t = camera->transform();
  Vec3 right = t.right();
  Vec3 forward = t.forward();
  // Dropping y keeps a tilted camera from steering the object into the ground or off it. It also
  // shortens the axes, which is why both are normalised again in the result.
  right.y = forward.y = 0;
  // A camera looking straight down has no horizontal forward; the top of its picture is "up".
  if (forward.length() < 1e-4f) {
    forward = t.up();
    forward.y = 0;
  }
  return right.normalized() * d.x + forward.normalized() * d.z;
}

void Behaviour_JoystickControllable::InputUpdate() {
  if (!_joystick) {
    Log::error("You must set a joystick reference at " + object().name() + "...");
    return;
  }
  Vec3 d = rawInput();
  if (_cameraBasedMovement) d = cameraRelative(d);
  // The factor keeps a tiny deflection from normalising to zero.
  if (!_isSmooth && d != Vec3{}) d = (d * 10000.0f).normalized();
  _movementDirection = d;
  _movementVelocity = d * _speed;
  // A direction of almost no length has no facing to turn to, so the object keeps its last
  // rotation when the input stops.
  if (_rotateTowardInput && d.length() > 1e-4f) transform().setRotation(Quat::lookRotation(d));
}

void Behaviour_JoystickControllable::GravityUpdate(float dt) {
  // The same product means different things per mode. Added to a rigid body's velocity it builds
  // up: with -9.8 and a step of 0.02 the fall gains 0.196 in speed each step. In the other two
  // modes it is a displacement, so the object sinks 0.196 per such frame, a steady 9.8 units per
  // second.
  const Vec3 fall = _customGravity * dt;
  switch (_movementType) {
    case MovementType::RigidbodyVelocity:
      if (RigidBody* rb = getComponent<RigidBody>()) rb->setVelocity(rb->velocity() + fall);
      return;
    case MovementType::Transform: transform().translate(fall); return;
    case MovementType::CharacterController:
      if (CharacterMover* mover = getComponent<CharacterMover>()) mover->move(fall);
      return;
  }
}

Vec3 Behaviour_JoystickControllable::walk(float dt) const {
  if (!_rotateTowardInput) return _movementVelocity * dt;
  // The facing gives the heading and the input's length the pace: a half deflection (0.5) at speed
  // 4 over 0.02 s covers 0.04 units.
  return transform().forward() * (_movementDirection.length() * _speed * dt);
}

void Behaviour_JoystickControllable::RbVelocityUpdate(float dt) {
  RigidBody* rb = getComponent<RigidBody>();
  if (!rb) {
    Log::error("Joystick mode is rigidbody but no one has been found in `" + object().name() + "`.");
    return;
  }
  GravityUpdate(dt);
  // Read after GravityUpdate() so that it contains this step's fall. The setVelocity() call below
  // replaces all three components, and a value taken earlier would throw the gravity away.
  const float vy = rb->velocity().y;
  Vec3 horizontal = _movementVelocity;
  if (_rotateTowardInput) horizontal = transform().forward() * (_movementDirection.length() * _speed);
  rb->setVelocity({horizontal.x, vy, horizontal.z});
}

void Behaviour_JoystickControllable::TransformUpdate(float dt) {
  GravityUpdate(dt);
  transform().translate(walk(dt));
}

void Behaviour_JoystickControllable::CharacterControllerUpdate(float dt) {
  CharacterMover* mover = getComponent<CharacterMover>();
  if (!mover) {
    Log::error("Joystick mode is `Character Controller` but no one has been found on `" + object().name() + "`");
    return;
  }
  GravityUpdate(dt);
  GameManager* gm = GameManager::instance.get();
  // Only the walk is held back here: input has already been read and the object turned. A missing
  // GameManager counts as not playing.
  if (!gm || gm->gameState != GameState::Play) return;
  mover->move(walk(dt));
}

void Behaviour_JoystickControllable::UpdateComponents() {
  auto removeNow = [this](Component* c) {
    if (c) runtime().destroy(*c);
  };
  switch (_movementType) {
    case MovementType::RigidbodyVelocity: {
      removeNow(getComponent<CharacterMover>());
      RigidBody* rb = getComponent<RigidBody>();
      if (!rb) rb = &object().addComponent<RigidBody>();
      // The lock is added to the constraints already set, not put in their place. It keeps physics
      // from turning a body whose rotation InputUpdate() sets.
      if (_rotateTowardInput) rb->setConstraints(rb->constraints() | AxisLocks::Rotation);
      if (!getComponent<Collider>()) object().addComponent<CapsuleCollider>();
      return;
    }
    case MovementType::CharacterController: {
      removeNow(getComponent<RigidBody>());
      // A CharacterMover is itself found as a Collider, so the cast spares it. The loop ends after
      // the first removal, so one call removes at most one other collider.
      for (Collider* c : object().getComponents<Collider>())
        if (!dynamic_cast<CharacterMover*>(c)) {
          removeNow(c);
          break;
        }
      if (!getComponent<CharacterMover>()) object().addComponent<CharacterMover>();
      return;
    }
    case MovementType::Transform: return;
  }
}

}  // namespace qv
