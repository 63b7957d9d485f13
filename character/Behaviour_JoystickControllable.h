#pragma once
// Turns an on-screen joystick's deflection (or, while it rests, the keyboard
// axes) into movement of its object: through a rigid body's velocity, by
// translating the object, or through a character mover. Each mode applies
// this component's own constant gravity; only the character-mover mode waits
// for the game to be in Play before it walks, and it still falls meanwhile.
#include "character/MovementType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiJoystick;

class Behaviour_JoystickControllable : public Component {
 public:
  static void describe(Schema<Behaviour_JoystickControllable>& s);

  UiJoystick* joystick() const;
  MovementType movementType() const { return _movementType; }
  float speed() const { return _speed; }
  Vec3 customGravity() const { return _customGravity; }
  void setCustomGravity(Vec3 g) { _customGravity = g; }
  Vec3 movementDirection() const { return _movementDirection; }
  Vec3 movementVelocity() const { return _movementVelocity; }

  void SetNewJoystick(UiJoystick* newJoystick);
  void SetControlMode(MovementType newControlMode) { _movementType = newControlMode; }
  // The forms hooks and buttons call: the mode by its number, the joystick by its object.
  void SetControlMode(int newControlMode);
  void SetNewJoystick(SceneObject* newJoystick);
  void ChangeSpeed(float newSpeed) { _speed = newSpeed; }
  // Fits the object's physics components to the chosen mode; a designer's tool.
  void UpdateComponents();

  void InputUpdate();
  void GravityUpdate(float dt);
  void RbVelocityUpdate(float dt);
  void TransformUpdate(float dt);
  void CharacterControllerUpdate(float dt);

  void onFrame() override;
  void onPhysicsStep() override;
  void onDisable() override;

  Ref<UiJoystick> _joystick;
  MovementType _movementType = MovementType::RigidbodyVelocity;
  float _speed = 1;
  Vec3 _customGravity{0, -9.8f, 0};
  bool _isSmooth = true;
  bool _rotateTowardInput = true;
  bool _cameraBasedMovement = true;
  Vec3 _movementDirection{};
  Vec3 _movementVelocity{};

 private:
  Vec3 rawInput() const;
  Vec3 cameraRelative(Vec3 d) const;
  // The horizontal step of one update: along the facing, or the input's velocity.
  Vec3 walk(float dt) const;
};

}  // namespace qv
