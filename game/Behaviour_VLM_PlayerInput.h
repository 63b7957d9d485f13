#pragma once
// Turns the player's input into the hammer's motion. Touch mode: the first
// finger down spins the hammer, towards the side of the player it touched,
// and lifting it stops the spin (and starts the reset). Joystick mode: the
// joystick's direction is the hammer's target angle, read every frame.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
struct Finger;
class Camera;
class UiJoystick;
class Behaviour_VLM_HammerRotation;

class Behaviour_VLM_PlayerInput : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_PlayerInput>& s);

  // The same as the hammer's StopRotation with this component's reset choice.
  void Stop();

  bool touchInput() const { return _touchInput; }
  void setTouchInput(bool on) { _touchInput = on; }
  void setTwoDirections(bool on) { _twoDirections = on; }
  void setResetPosition(bool on) { _resetPosition = on; }
  void setJoystick(UiJoystick* joystick);
  void setHammerRotation(Behaviour_VLM_HammerRotation* hammer);

  void onFirstFrame() override;
  void onFrame() override;
  void onDisable() override;

 private:
  Camera* _camera() const;
  Behaviour_VLM_HammerRotation* hammer() const;
  void fingerDown(const Finger& finger);
  void fingerUp(const Finger& finger);
  // Only the first finger of the list counts, and only when it began off the UI.
  bool counts(const Finger& finger) const;
  int directionFor(const Finger& finger) const;

  bool _touchInput = true;
  bool _twoDirections = true;
  bool _resetPosition = true;
  Ref<UiJoystick> _joystick;
  Ref<Behaviour_VLM_HammerRotation> _hammerRotation;
};

}  // namespace qv
