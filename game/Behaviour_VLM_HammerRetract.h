#pragma once
// Slides the hammer's joint anchor so that the hammer reaches out in
// proportion to how far the joystick is pushed: full deflection is the
// authored reach, and a released joystick keeps the last reach.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class SixDofJoint;
class UiJoystick;

class Behaviour_VLM_HammerRetract : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_HammerRetract>& s);

  float startLimit() const { return _startLimit; }
  void setJoystick(UiJoystick* joystick);

  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  SixDofJoint* _joint() const;

  Ref<UiJoystick> _joystick;
  float _startLimit = 0;
};

}  // namespace qv
