#include "core/Behaviour_EnemyReference.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameManagerWait.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_EnemyReference::describe(Schema<Behaviour_EnemyReference>& s) {
  s.field("_removeOnDisable", &Behaviour_EnemyReference::_removeOnDisable);
}

GameManager* Behaviour_EnemyReference::_gm() const { return GameManager::instance.get(); }

void Behaviour_EnemyReference::onEnable() {
  _wait = startRoutine(waitForGameManager([this](GameManager& gm) { gm.AddEnemy(&transform()); }));
}

void Behaviour_EnemyReference::onDisable() {
  // A disabled reference must not register when the manager turns up later.
  stopRoutine(_wait);
  if (_removeOnDisable)
    if (GameManager* gm = _gm()) gm->RemoveEnemy(&transform());
}

// With _removeOnDisable the disabling before destruction already removed it;
// checking first keeps that case free of the manager's warning.
void Behaviour_EnemyReference::onDestroy() {
  GameManager* gm = _gm();
  if (!gm) return;
  const auto& enemies = gm->enemiesTransform();
  Transform* self = &transform();
  if (std::any_of(enemies.begin(), enemies.end(), [self](const Ref<Transform>& e) { return e.get() == self; }))
    gm->RemoveEnemy(self);
}

}  // namespace qv
