#include "core/Behaviour_PlayerReference.h"

#include "core/GameManager.h"
#include "core/GameManagerWait.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_PlayerReference::describe(Schema<Behaviour_PlayerReference>& s) {
  s.field("_removeOnDisable", &Behaviour_PlayerReference::_removeOnDisable);
}

GameManager* Behaviour_PlayerReference::_gm() const { return GameManager::instance.get(); }

void Behaviour_PlayerReference::onEnable() {
  _wait = startRoutine(waitForGameManager([this](GameManager& gm) { gm.SetPlayer(&transform()); }));
}

// Clearing ignores which transform the slot holds: the manager keeps one player.
void Behaviour_PlayerReference::onDisable() {
  // A disabled reference must not register when the manager turns up later.
  stopRoutine(_wait);
  if (_removeOnDisable)
    if (GameManager* gm = _gm()) gm->SetPlayer(nullptr);
}

void Behaviour_PlayerReference::onDestroy() {
  if (GameManager* gm = _gm()) gm->SetPlayer(nullptr);
}

}  // namespace qv
