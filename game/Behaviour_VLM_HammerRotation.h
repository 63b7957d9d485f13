#pragma once
// Turns the hammer every physics step by setting its rigid body's angular
// velocity: a constant spin while a finger is held (touch mode), a
// proportional steer towards a target angle about world z (joystick mode), or
// back to the start rotation after the input stops (the reset). Resetting is a
// flag on top of those states; its begin and end are announced once each.
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;
class RigidBody;

class Behaviour_VLM_HammerRotation : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_HammerRotation>& s);

  EventHook<> OnResetingPosition;
  EventHook<> OnResetingFinished;

  // +1 (counter-clockwise) for false, -1 (clockwise) for true.
  void AutoRotateDirection(bool rotateClockwise);
  // Stops turning; begins a reset unless one is already running.
  void StopRotation(bool resetPosition);
  // The joystick target, degrees clockwise from straight up.
  void SetRotationAngle(float angle);

  bool autoRotate() const { return _autoRotate; }
  void setAutoRotate(bool on) { _autoRotate = on; }
  int autoRotationDirection() const { return _autoRotationDirection; }
  void setAutoRotationDirection(int direction) { _autoRotationDirection = direction; }
  float rotAngle() const { return _rotAngle; }
  bool reseting() const { return _reseting; }
  bool resetPosition() const { return _resetPosition; }
  Quat startRotation() const { return _startRotation; }
  float speed() const { return _speed; }
  void setSpeed(float speed) { _speed = speed; }
  float resetSpeed() const { return _resetSpeed; }

  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  RigidBody* _rb() const;
  void spin(RigidBody& rb);
  // The proportional controller: angular velocity = -gain × remaining angle.
  void steerTowards(RigidBody& rb, Quat target);
  void endReset();

  float _speed = 2;
  float _maxAngularVelocity = 10;
  float _resetSpeed = 20;
  bool _resetPosition = false;
  Quat _startRotation{};
  bool _autoRotate = false;
  bool _reseting = false;
  int32_t _autoRotationDirection = 0;
  float _rotAngle = 0;
};

}  // namespace qv
