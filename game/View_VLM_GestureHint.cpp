/*
 * Adds up the time without input each frame and shows the hint once that reaches _idleSeconds;
 * input sets it back to zero. After a win or a loss the hint is hidden before the counter is
 * touched, so idle time stands still.
 */
#include "game/View_VLM_GestureHint.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "platform/input/UiJoystick.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiRect.h"

namespace qv {

void View_VLM_GestureHint::describe(Schema<View_VLM_GestureHint>& s) {
  using T = View_VLM_GestureHint;
  s.field("_hint", &T::_hint)
      .field("_hand", &T::_hand)
      .field("_idleSeconds", &T::_idleSeconds)
      .field("_joystick", &T::_joystick)
      .field("_swingWidth", &T::_swingWidth)
      .field("_swingPeriod", &T::_swingPeriod);
}

bool View_VLM_GestureHint::hintShown() const {
  SceneObject* hint = _hint.get();
  return hint && hint->activeSelf();
}

void View_VLM_GestureHint::show(bool on) {
  SceneObject* hint = _hint.get();
  if (hint && hint->activeSelf() != on) hint->setActive(on);
}

bool View_VLM_GestureHint::playerActs() const {
  for (const Finger& f : runtime().system<InputState>().touchInput().fingers())
    if (f.set) return true;
  if (UiJoystick* stick = _joystick.get(); stick && stick->held()) return true;
  KeyInput& keys = runtime().system<InputState>().keyInput();
  return keys.axisRaw("Horizontal") != 0 || keys.axisRaw("Vertical") != 0;
}

void View_VLM_GestureHint::onFirstFrame() {
  // Taken once, before the swing moves the hand; offsets are added to this place and so cannot
  // pile up.
  if (UiRect* hand = _hand.get()) _handHome = hand->anchoredPosition;
  _idle = _idleSeconds;  // a new player sees the hint at once
  show(true);
}

void View_VLM_GestureHint::onFrame() {
  GameManager* gm = GameManager::instance.get();
  if (gm && (gm->gameState == GameState::Win || gm->gameState == GameState::Lose)) return show(false);
  _idle = playerActs() ? 0 : _idle + time().delta;
  show(_idle >= _idleSeconds);
  if (!hintShown()) return;
  // Advances only while the hint shows, so the slide resumes where it stopped.
  _phase += time().delta;
  if (UiRect* hand = _hand.get()) {
    // With a period of 1.2 s, a phase of 0.3 gives t = 0.25 and a sine of 1, the full _swingWidth.
    // A period of zero or less keeps the hand at home.
    float t = _swingPeriod > 0 ? _phase / _swingPeriod : 0;
    hand->anchoredPosition = _handHome + Vec2{_swingWidth * std::sin(t * 6.2831853f), 0};
  }
}

}  // namespace qv
