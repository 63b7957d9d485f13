#include "core/Behaviour_ID.h"

#include "core/GameManager.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_ID::describe(Schema<Behaviour_ID>& s) { s.field("_id", &Behaviour_ID::_id); }

GameManager* Behaviour_ID::_gameManager() const { return GameManager::instance.get(); }

// Objects created after the manager's own search join its list here; entries are never removed.
void Behaviour_ID::onFirstFrame() {
  if (GameManager* gm = _gameManager()) gm->addObjectWithID(*this);
}

}  // namespace qv
