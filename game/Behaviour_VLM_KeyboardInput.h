#pragma once
// The arrow keys and A/D (W/S) on a desktop. With a joystick they hold it as
// a thumb would, so the hammer points and reaches the same way; without one
// (the touch rig) left and right spin the hammer as a finger held on that
// side of the player would, and letting go swings it back upright.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiJoystick;
class Behaviour_VLM_HammerRotation;

class Behaviour_VLM_KeyboardInput : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_KeyboardInput>& s);

  void onFrame() override;
  void onDisable() override;

 private:
  void letGo();

  Ref<UiJoystick> _joystick;
  Ref<Behaviour_VLM_HammerRotation> _hammerRotation;
  bool _holding = false;
};

}  // namespace qv
