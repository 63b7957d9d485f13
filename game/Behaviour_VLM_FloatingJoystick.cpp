#include "game/Behaviour_VLM_FloatingJoystick.h"

#include "core/GameManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_FloatingJoystick::describe(Schema<Behaviour_VLM_FloatingJoystick>&) {}

bool Behaviour_VLM_FloatingJoystick::playing() {
  GameManager* gm = GameManager::instance.get();
  return !gm || gm->gameState == GameState::Play;
}

// Before play has begun (the first frame of a level) the stick already takes a press.
bool Behaviour_VLM_FloatingJoystick::isRaycastTarget() const {
  return UiJoystick::isRaycastTarget() && (playing() || !_sawPlay);
}

bool Behaviour_VLM_FloatingJoystick::shown() const {
  UiRect* b = background.get();
  return b && b->object().activeSelf();
}

void Behaviour_VLM_FloatingJoystick::show(bool on) {
  if (UiRect* b = background.get()) {
    if (!on) b->anchoredPosition = _restPosition;
    b->object().setActive(on);
  }
}

void Behaviour_VLM_FloatingJoystick::onFirstFrame() {
  UiJoystick::onFirstFrame();
  if (UiRect* b = background.get()) _restPosition = b->anchoredPosition;
  _hideAtFrame = true;
}

void Behaviour_VLM_FloatingJoystick::onFrame() {
  // Hidden at the first frame rather than at the start point, so the base's own
  // components start with the level, not on the first press in play.
  if (_hideAtFrame) {
    _hideAtFrame = false;
    if (!held()) show(false);
  }
  // The game left Play under a held stick (the win, a pause): let go and hide.
  if (playing()) {
    _sawPlay = true;
    return;
  }
  if (!_sawPlay) return;
  if (held()) {
    if (!release()) {
      endHold();
      setDeflection({});
    }
  }
  if (shown()) show(false);
}

void Behaviour_VLM_FloatingJoystick::onPointerDown(const UiPointer& p) {
  if (p.id != kScriptPointer) {
    if (UiRect* b = background.get()) b->anchoredPosition = screenToLocalInParent(p.position);
  }
  show(true);
  UiJoystick::onPointerDown(p);
}

void Behaviour_VLM_FloatingJoystick::onPointerUp(const UiPointer& p) {
  UiJoystick::onPointerUp(p);
  if (!held()) show(false);
}

}  // namespace qv
