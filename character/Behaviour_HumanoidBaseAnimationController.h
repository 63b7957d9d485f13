#pragma once
// Feeds a character's animation state machine: "MovementAmount", how fast the
// character moves relative to its top speed (from the first source that
// applies: custom values, a joystick controller, an auto-mover, a path
// follower), and "OnAir", whether it is airborne (from a ground detector).
// While airborne the movement amount is left as it was, so a jump keeps its
// running pose.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class ClipStateMachine;
class Behaviour_GroundDetector;
class Behaviour_JoystickControllable;
class Behaviour_AutoMove;
class PathMover;

class Behaviour_HumanoidBaseAnimationController : public Component {
 public:
  static constexpr const char* kMovementAmount = "MovementAmount";
  static constexpr const char* kOnAir = "OnAir";

  static void describe(Schema<Behaviour_HumanoidBaseAnimationController>& s);

  bool useCustomInput() const { return _useCustomInput; }
  void setUseCustomInput(bool on) { _useCustomInput = on; }
  float customCurrentSpeed() const { return _customCurrentSpeed; }
  void setCustomCurrentSpeed(float v) { _customCurrentSpeed = v; }
  float customMaxSpeed() const { return _customMaxSpeed; }
  void setCustomMaxSpeed(float v) { _customMaxSpeed = v; }

  void SetCustomCurrentSpeed(float newValue) { _customCurrentSpeed = newValue; }
  void SetCustomMaxSpeed(float newValue) { _customMaxSpeed = newValue; }
  void SetOnAirAnimation(bool state);

  void onFirstFrame() override;
  void onLateFrame() override;
  void onDestroy() override;

  Ref<ClipStateMachine> _animator;
  Ref<Behaviour_GroundDetector> _groundDetector;
  Ref<Behaviour_JoystickControllable> _joystickController;
  Ref<Behaviour_AutoMove> _autoMove;
  Ref<PathMover> _pathMover;
  bool _useCustomInput = false;
  float _customCurrentSpeed = 0;
  float _customMaxSpeed = 1;

 private:
  void groundEnter() { SetOnAirAnimation(false); }
  void groundExit() { SetOnAirAnimation(true); }
  // Current over maximum speed from the first source that applies; may be NaN for 0 / 0.
  float movementAmount() const;
  ClipStateMachine* animator() const;

  Ref<Behaviour_GroundDetector> subscribed_;
};

}  // namespace qv
