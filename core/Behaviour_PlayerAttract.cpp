/*
 * Splits the pull into a periodic range check and a per-frame move, linked by _isMoving. The check
 * sets the flag, and nothing here clears it. The player is fetched from the manager each time, so
 * following pauses while none is registered.
 */
#include "core/Behaviour_PlayerAttract.h"

#include "core/GameManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_PlayerAttract::describe(Schema<Behaviour_PlayerAttract>& s) {
  s.field("_range", &Behaviour_PlayerAttract::_range)
      .field("_speed", &Behaviour_PlayerAttract::_speed)
      .field("_isMoving", &Behaviour_PlayerAttract::_isMoving);
  s.op("CheckDistance", &Behaviour_PlayerAttract::CheckDistance);
}

GameManager* Behaviour_PlayerAttract::gm() const { return GameManager::instance.get(); }

Transform* Behaviour_PlayerAttract::player() const {
  GameManager* manager = gm();
  return manager ? manager->playerTransform() : nullptr;
}

void Behaviour_PlayerAttract::onFirstFrame() { myTransform = &transform(); }

// The first check comes one period after enabling, not at once.
void Behaviour_PlayerAttract::onEnable() { callRepeating("CheckDistance", kCheckPeriod, kCheckPeriod); }

// Cancelled here because onEnable starts a new repetition each time.
void Behaviour_PlayerAttract::onDisable() { cancelCalls("CheckDistance"); }

void Behaviour_PlayerAttract::CheckDistance() {
  Transform* target = player();
  if (_isMoving || !target || !myTransform) return;
  if (distance(myTransform->position(), target->position()) <= _range) _isMoving = true;
}

void Behaviour_PlayerAttract::onFrame() {
  Transform* target = player();
  if (!_isMoving || !target || !myTransform) return;
  // Scaling by the frame time makes speed units per second: 5 at a 0.02 s frame gives a step of
  // 0.1.
  myTransform->setPosition(moveTowards(myTransform->position(), target->position(), _speed * time().delta));
}

}  // namespace qv
