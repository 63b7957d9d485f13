#include "platform/input/ScriptJoystick.h"

#include "platform/input/UiJoystick.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

std::optional<std::string> moveScriptJoystick(Runtime& runtime, const ScriptEvent& e) {
  // Built only for a refusal, so a joystick move allocates nothing.
  auto where = [&] { return "\"" + e.object + "\""; };
  SceneObject* object = runtime.findObject(e.object);
  if (!object || object->destroyPending()) return "no object at " + where();
  UiJoystick* joystick = object->getComponent<UiJoystick>();
  if (!joystick) return where() + " has no joystick";
  if (e.kind == ScriptEventKind::JoystickRelease) {
    if (!joystick->release()) return "the joystick at " + where() + " is not held by the script";
    return std::nullopt;
  }
  // As with a finger, a joystick that is hidden, switched off or not interactable cannot be held.
  if (!joystick->isActiveAndEnabled()) return "the joystick at " + where() + " is not active and enabled";
  if (!joystick->isInteractable()) return "the joystick at " + where() + " is not interactable";
  joystick->hold(e.deflection);
  return std::nullopt;
}

}  // namespace qv
