/*
 * Polls the two raw axes each frame and passes them to one of two receivers: a joystick that is
 * active and enabled, or else the hammer's spin direction. _holding records that keys are driving
 * the receiver, so letGo ends the input once per hold and does not interrupt a touch when no key
 * was held. Leaving play and disabling the component both go through letGo.
 */
#include "game/Behaviour_VLM_KeyboardInput.h"

#include "core/GameManager.h"
#include "game/Behaviour_VLM_HammerRotation.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyInput.h"
#include "platform/input/UiJoystick.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_KeyboardInput::describe(Schema<Behaviour_VLM_KeyboardInput>& s) {
  s.field("_joystick", &Behaviour_VLM_KeyboardInput::_joystick)
      .field("_hammerRotation", &Behaviour_VLM_KeyboardInput::_hammerRotation);
}

void Behaviour_VLM_KeyboardInput::onFrame() {
  // Keys drive the hammer only in play; over the win or pause panel they let go.
  if (GameManager* gm = GameManager::instance.get(); gm && gm->gameState != GameState::Play) return letGo();
  KeyInput& keys = runtime().system<InputState>().keyInput();
  Vec2 d{keys.axisRaw("Horizontal"), keys.axisRaw("Vertical")};
  bool pressed = d.x != 0 || d.y != 0;
  UiJoystick* joystick = _joystick.get();
  if (joystick && joystick->object().activeInHierarchy() && joystick->enabled()) {
    if (pressed) {
      joystick->hold(d);
      _holding = true;
    } else {
      letGo();
    }
    // A usable joystick takes the whole frame, pressed or not, so the keys do not also set the
    // hammer's direction.
    return;
  }
  Behaviour_VLM_HammerRotation* hammer = _hammerRotation.get();
  if (!hammer) return;
  // Only the horizontal axis counts here: up or down alone is treated as no input and lets go.
  if (d.x != 0) {
    // Right is the clockwise spin, as a finger held right of the player.
    hammer->setAutoRotationDirection(d.x > 0 ? -1 : 1);
    _holding = true;
  } else {
    letGo();
  }
}

void Behaviour_VLM_KeyboardInput::letGo() {
  if (!_holding) return;
  _holding = false;
  UiJoystick* joystick = _joystick.get();
  if (joystick) {
    joystick->release();
  } else if (Behaviour_VLM_HammerRotation* hammer = _hammerRotation.get()) {
    hammer->StopRotation(true);
  }
}

void Behaviour_VLM_KeyboardInput::onDisable() { letGo(); }

}  // namespace qv
