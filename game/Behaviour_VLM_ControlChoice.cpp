/*
 * Turns one prefs string into the active state of two object lists. Creation reads the string and
 * applies it, while the two operations write it before switching, so an object that reads the
 * choice as it is switched on finds the new one.
 */
#include "game/Behaviour_VLM_ControlChoice.h"

#include "platform/prefs/Prefs.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

namespace {
constexpr const char* kTouch = "Touch";
constexpr const char* kJoystick = "Joystick";
}  // namespace

void Behaviour_VLM_ControlChoice::describe(Schema<Behaviour_VLM_ControlChoice>& s) {
  using T = Behaviour_VLM_ControlChoice;
  s.field("_prefsKey", &T::_prefsKey)
      .field("_default", &T::_default)
      .field("_joystickObjects", &T::_joystickObjects)
      .field("_touchObjects", &T::_touchObjects);
  s.op("UseJoystick", &T::UseJoystick).op("UseTouch", &T::UseTouch);
}

bool Behaviour_VLM_ControlChoice::touchChosen() const {
  std::string kept = Prefs::store().getString(_prefsKey, _default);
  // Only an exact match with the touch name selects touch, so a `_default` that is neither name
  // ends up as the joystick.
  if (kept != kTouch && kept != kJoystick) kept = _default;
  return kept == kTouch;
}

void Behaviour_VLM_ControlChoice::onCreate() { apply(touchChosen()); }

void Behaviour_VLM_ControlChoice::UseJoystick() { choose(false); }
void Behaviour_VLM_ControlChoice::UseTouch() { choose(true); }

void Behaviour_VLM_ControlChoice::choose(bool touch) {
  Prefs::store().setString(_prefsKey, touch ? kTouch : kJoystick);
  apply(touch);
}

// An entry whose object is gone is skipped. An object in both lists ends up on, since the second
// loop comes last.
void Behaviour_VLM_ControlChoice::apply(bool touch) {
  // Off first, so the rig switched on is the last to register as the player.
  for (auto& o : touch ? _joystickObjects : _touchObjects)
    if (SceneObject* obj = o.get()) obj->setActive(false);
  for (auto& o : touch ? _touchObjects : _joystickObjects)
    if (SceneObject* obj = o.get()) obj->setActive(true);
}

}  // namespace qv
