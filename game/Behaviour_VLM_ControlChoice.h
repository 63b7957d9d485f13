#pragma once
// The player's choice of controls, kept in the prefs store as the string
// "Joystick" or "Touch" under `_prefsKey`. On creation it switches on the
// objects of the kept choice and off those of the other: in a level the two
// player rigs, on the menu the marks that show which button is chosen. The
// menu's buttons call UseJoystick and UseTouch, which keep the new choice.
// Nothing kept yet (or an unknown text) reads as `_default`.
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;

class Behaviour_VLM_ControlChoice : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_ControlChoice>& s);

  void UseJoystick();
  void UseTouch();
  // True when the kept choice is the touch controls.
  bool touchChosen() const;

  void onCreate() override;

 private:
  void choose(bool touch);
  void apply(bool touch);

  std::string _prefsKey = "hammerControl";
  std::string _default = "Joystick";
  std::vector<Ref<SceneObject>> _joystickObjects;
  std::vector<Ref<SceneObject>> _touchObjects;
};

}  // namespace qv
