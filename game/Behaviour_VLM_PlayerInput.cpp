/*
 * Steers one hammer along two separate paths, chosen by `_touchInput`. In touch mode onFirstFrame
 * turns on the hammer's auto rotation and adds the finger listeners; from then on the finger
 * events set the direction or stop it, and onFrame returns at once. In joystick mode onFrame sends
 * a target angle instead. Touch mode has to be chosen before the first frame, because the
 * listeners are added nowhere else. Both paths reach the hammer through hammer(), which logs an
 * error when none is set.
 */
#include "game/Behaviour_VLM_PlayerInput.h"

#include <cmath>

#include "game/Behaviour_VLM_HammerRotation.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/input/UiJoystick.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_PlayerInput::describe(Schema<Behaviour_VLM_PlayerInput>& s) {
  using T = Behaviour_VLM_PlayerInput;
  s.field("_touchInput", &T::_touchInput)
      .field("_twoDirections", &T::_twoDirections)
      .field("_resetPosition", &T::_resetPosition)
      .field("_joystick", &T::_joystick)
      .field("_hammerRotation", &T::_hammerRotation);
  s.op("Stop", &T::Stop);
}

void Behaviour_VLM_PlayerInput::setJoystick(UiJoystick* joystick) { _joystick = joystick; }

void Behaviour_VLM_PlayerInput::setHammerRotation(Behaviour_VLM_HammerRotation* hammer) { _hammerRotation = hammer; }

Camera* Behaviour_VLM_PlayerInput::_camera() const { return Camera::main(); }

Behaviour_VLM_HammerRotation* Behaviour_VLM_PlayerInput::hammer() const {
  Behaviour_VLM_HammerRotation* h = _hammerRotation.get();
  if (!h) Log::error("Behaviour_VLM_PlayerInput on '" + name() + "' has no _hammerRotation set");
  return h;
}

void Behaviour_VLM_PlayerInput::onFirstFrame() {
  if (!_touchInput) return;
  if (Behaviour_VLM_HammerRotation* h = hammer()) h->setAutoRotate(true);
  TouchInput& touch = runtime().system<InputState>().touchInput();
  touch.onFingerDown += Delegate<void(const Finger&)>(this, &Behaviour_VLM_PlayerInput::fingerDown);
  touch.onFingerUp += Delegate<void(const Finger&)>(this, &Behaviour_VLM_PlayerInput::fingerUp);
}

void Behaviour_VLM_PlayerInput::onFrame() {
  if (_touchInput) return;
  UiJoystick* joystick = _joystick.get();
  if (!joystick) {
    Log::error("Behaviour_VLM_PlayerInput on '" + name() + "' is in joystick mode without a _joystick");
    return;
  }
  Behaviour_VLM_HammerRotation* h = hammer();
  if (!h) return;
  // Up is 0 and right 90; a joystick at rest gives 0, so the hammer turns upright.
  Vec2 d = joystick->direction();
  // With x as the first argument the angle runs clockwise from up: (1, 0) gives 90, (-1, 0) gives
  // -90 and (0, -1) gives 180.
  h->SetRotationAngle(std::atan2(d.x, d.y) * kRadToDeg);
}

void Behaviour_VLM_PlayerInput::onDisable() {
  TouchInput& touch = runtime().system<InputState>().touchInput();
  touch.onFingerDown -= Delegate<void(const Finger&)>(this, &Behaviour_VLM_PlayerInput::fingerDown);
  touch.onFingerUp -= Delegate<void(const Finger&)>(this, &Behaviour_VLM_PlayerInput::fingerUp);
  // With the listeners gone, the lift of a finger still down is no longer heard here, so the spin
  // has to be ended now.
  Stop();
}

void Behaviour_VLM_PlayerInput::Stop() {
  if (Behaviour_VLM_HammerRotation* h = hammer()) h->StopRotation(_resetPosition);
}

bool Behaviour_VLM_PlayerInput::counts(const Finger& finger) const {
  const auto& fingers = runtime().system<InputState>().touchInput().fingers();
  // fingerUp asks this too, so a lifted finger must still head the list while onFingerUp is
  // raised, or its lift would not stop the hammer.
  return !fingers.empty() && fingers.front().index == finger.index && !finger.startedOverUi;
}

int Behaviour_VLM_PlayerInput::directionFor(const Finger& finger) const {
  if (!_twoDirections) return -1;
  Camera* camera = _camera();
  if (!camera) return -1;
  float playerX = camera->worldToScreen(transform().position()).x;
  // With the player at screen x 400, a touch at 250 gives 1 and one at 400 or 600 gives -1.
  return finger.screenPosition.x < playerX ? 1 : -1;
}

void Behaviour_VLM_PlayerInput::fingerDown(const Finger& finger) {
  if (!counts(finger)) return;
  if (Behaviour_VLM_HammerRotation* h = hammer()) h->setAutoRotationDirection(directionFor(finger));
}

void Behaviour_VLM_PlayerInput::fingerUp(const Finger& finger) {
  if (counts(finger)) Stop();
}

}  // namespace qv
