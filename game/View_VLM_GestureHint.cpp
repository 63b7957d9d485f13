#include "game/View_VLM_GestureHint.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiRect.h"

namespace qv {

void View_VLM_GestureHint::describe(Schema<View_VLM_GestureHint>& s) {
  using T = View_VLM_GestureHint;
  s.field("_hint", &T::_hint)
      .field("_hand", &T::_hand)
      .field("_idleSeconds", &T::_idleSeconds)
      .field("_moveDistance", &T::_moveDistance)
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

void View_VLM_GestureHint::onFirstFrame() {
  if (UiRect* hand = _hand.get()) _handHome = hand->anchoredPosition;
  _idle = _idleSeconds;  // a new player sees the hint at once
  show(true);
}

void View_VLM_GestureHint::onFrame() {
  GameManager* gm = GameManager::instance.get();
  if (gm && (gm->gameState == GameState::Win || gm->gameState == GameState::Lose)) return show(false);
  Transform* player = gm ? gm->playerTransform() : nullptr;
  if (player) {
    Vec3 at = player->position();
    if (!_hasRest || (at - _rest).length() > _moveDistance) {
      // The first sighting only marks where the player rests; it is not a move.
      if (_hasRest) _idle = 0;
      _rest = at;
      _hasRest = true;
    }
  }
  _idle += time().delta;
  show(_idle >= _idleSeconds);
  if (!hintShown()) return;
  _phase += time().delta;
  if (UiRect* hand = _hand.get()) {
    float t = _swingPeriod > 0 ? _phase / _swingPeriod : 0;
    hand->anchoredPosition = _handHome + Vec2{_swingWidth * std::sin(t * 6.2831853f), 0};
  }
}

}  // namespace qv
